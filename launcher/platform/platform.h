// The seam between the launcher and the system it runs on.
//
// Everything the launcher needs of the outside world goes through this one
// interface: the screen, message boxes, process start, the event pump, the
// end of the program, plain file access and a native window that shows the
// frames the launcher composes. Each platform folder implements it; the tests
// implement it with a scripted platform.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

namespace launcher {

// A failing platform call. It carries the system's error number and text and
// ends in the fatal error box unless a caller catches it on purpose.
class Failure : public std::exception {
public:
    Failure(int number, std::string text) : number_(number), text_(std::move(text)) {}
    int number() const { return number_; }
    const std::string& text() const { return text_; }
    const char* what() const noexcept override { return text_.c_str(); }

private:
    int number_;
    std::string text_;
};

// Screen size in twips, single precision.
struct ScreenSize {
    float width = 0;
    float height = 0;
};

// Windows message-box style bits and answers; the style is their sum.
namespace mb {
constexpr int ok = 0;
constexpr int yes_no = 4;
constexpr int icon_exclamation = 48;
constexpr int icon_information = 64;
constexpr int default_button2 = 256;
constexpr int buttons_mask = 0x0F;
constexpr int icon_mask = 0xF0;
constexpr int default_mask = 0xF00;
}  // namespace mb

namespace answer {
constexpr int ok = 1;
constexpr int yes = 6;
constexpr int no = 7;
}  // namespace answer

// Window state of a process start.
namespace window_state {
constexpr int show_normal = 1;
constexpr int show_minimized = 2;
}  // namespace window_state

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool contains(int px, int py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// A picture of the whole window as the user sees it: rows top down,
// three bytes (red, green, blue) a pixel.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    Frame() = default;
    Frame(int w, int h) : width(w), height(h), rgb(static_cast<std::size_t>(w) * h * 3) {}
    Rgb at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
    void set(int x, int y, Rgb c) {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        rgb[i] = c.r;
        rgb[i + 1] = c.g;
        rgb[i + 2] = c.b;
    }
};

enum class CursorKind { arrow, hand, coloured_hand };

// The font of a label's caption.
struct Font {
    std::string face;
    float points = 0;
    int weight = 400;
    int charset = 0;
};

struct TextExtent {
    int width = 0;
    int height = 0;
};

class Platform {
public:
    virtual ~Platform() = default;

    // Dialog and process services.
    virtual ScreenSize screen_size() = 0;  // the primary screen, in twips
    virtual float twips_per_pixel() = 0;   // 1440 / dpi
    // Modal box; returns the pressed button (answer::...). Throws Failure.
    virtual int message_box(const std::string& text, int style, const std::string& title) = 0;
    // Starts the program named by the first word of the command line, the
    // rest being its arguments, without waiting. Throws Failure.
    virtual void process_start(const std::string& command_line, int window_state) = 0;
    // Runs the handlers of the window events already waiting, once.
    virtual void event_pump() = 0;
    // Ends the program at once: nothing after it runs, open files are closed.
    [[noreturn]] void program_end() {
        end_program();
        std::abort();
    }
    // Shows the failure's number and text in the system's error box, then
    // ends the program as program_end does.
    [[noreturn]] void fatal_error_box(const Failure& failure) {
        show_fatal_error(failure);
        std::abort();
    }

    // Plain file access. Every call throws Failure when the system refuses.
    using FileHandle = int;
    // Opens for reading and writing; a missing file is created with length 0;
    // an existing file is never truncated.
    virtual FileHandle file_open(const std::string& name) = 0;
    // Reads up to `size` bytes at `offset`; fewer only at the end of the file.
    virtual std::size_t file_read(FileHandle file, std::uint64_t offset, void* out, std::size_t size) = 0;
    virtual void file_write(FileHandle file, std::uint64_t offset, const void* data, std::size_t size) = 0;
    virtual void file_close(FileHandle file) = 0;

    // The native window. Nothing of it exists until window_show() is called.
    // Shows the window undecorated at a screen pixel place and size, with
    // the launcher's window icon (pictures.h).
    virtual void window_show(PixelRect place) = 0;
    virtual void window_present(const Frame& frame) = 0;
    // The hand cursors are the launcher's own images (pictures.h), hot spot
    // at their centre; the arrow is the system's.
    virtual void window_set_cursor(CursorKind cursor) = 0;
    // The tooltip of the control under the pointer, over its area in window
    // pixels; an empty text means none.
    virtual void window_set_tooltip(const std::string& text, PixelRect area) = 0;
    // Caption text, measured and drawn in the platform's fonts, in pixels.
    virtual TextExtent text_measure(const std::string& text, const Font& font) = 0;
    virtual void text_draw(Frame& frame, PixelRect clip, int x, int y, const std::string& text,
                           const Font& font, Rgb colour) = 0;

protected:
    // Program end and the fatal error box; neither returns to its caller.
    virtual void end_program() = 0;
    virtual void show_fatal_error(const Failure& failure) = 0;
};

}  // namespace launcher
