// The seam between the launcher and the system it runs on, in two parts:
//
// - System: what every start needs, the hand-off's included: the screen,
//   process start, plain file access and the end of the program;
// - Desktop: what only a start that shows something needs: the native
//   window showing the frames the launcher composes, message boxes, the
//   event pump and caption text. A platform may start it late (Linux loads
//   GTK only then); the System hands it out.
//
// Input goes the other way through one EventSink, which the core implements:
// a platform turns the system's events into its calls and decides nothing.
// Each platform folder implements both parts; the tests implement them with
// a scripted platform.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <new>
#include <stdexcept>
#include <string>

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
constexpr int icon_error = 16;
constexpr int icon_exclamation = 48;
constexpr int icon_information = 64;
constexpr int default_button2 = 256;
constexpr int set_foreground = 0x10000;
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

// The platforms' own pixel form: 0x00RRGGBB in 32 bits, as cairo's RGB24
// and a 32-bit Windows DIB hold it.
constexpr std::uint32_t pixel_of(Rgb c) {
    return std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | std::uint32_t{c.b};
}
constexpr Rgb rgb_of(std::uint32_t pixel) {
    return {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
            static_cast<std::uint8_t>(pixel)};
}

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool contains(int px, int py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The window's frame as the user sees it: `width` pixels a row, rows top
// down, in memory that the desktop owns (a cairo image surface, a DIB
// section), so that it shows and takes text where it lies.
struct Frame {
    int width = 0;
    int height = 0;
    std::uint32_t* pixels = nullptr;

    std::uint32_t* row(int y) const { return pixels + static_cast<std::size_t>(y) * width; }
    Rgb at(int x, int y) const { return rgb_of(row(y)[x]); }
    void set(int x, int y, Rgb c) { row(y)[x] = pixel_of(c); }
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

// What the desktop reports of the user, at window pixels. Only the left
// button counts; the core decides what makes a click.
class EventSink {
public:
    virtual void mouse_move(int x, int y) = 0;
    virtual void press(int x, int y) = 0;
    virtual void release(int x, int y) = 0;
    // Another window took the mouse while the button was down.
    virtual void capture_lost() = 0;
    // The desktop asks the window to close (its close button, Alt+F4, a window list).
    virtual void close_requested() = 0;

protected:
    ~EventSink() = default;
};

// The desktop's calls as the core makes them: each runs the platform's own
// (do_...) and then throws, on the caller's side, what the platform
// recorded rather than threw.
class Desktop {
public:
    virtual ~Desktop() = default;

    // Modal box; returns the pressed button (answer::...). Throws Failure.
    int message_box(const std::string& text, int style, const std::string& title) {
        return checked(do_message_box(text, style, title));
    }
    // Runs the handlers of the window events already waiting, once.
    void event_pump() { do_event_pump(), throw_recorded(); }
    // Runs the window's events; returns only once the window is gone.
    void run() { do_run(), throw_recorded(); }

    // Creates the window, undecorated and titled, at a screen pixel place
    // and size with the launcher's window icon (pictures.h), and its frame
    // of that size. It appears with its first present. Input goes to `sink`.
    void window_create(PixelRect place, const std::string& title, EventSink& sink) {
        do_window_create(place, title, sink), throw_recorded();
    }
    Frame window_frame() { return checked(do_window_frame()); }
    // Shows what the frame holds now.
    void window_present() { do_window_present(), throw_recorded(); }
    // The hand cursors are the launcher's own images (pictures.h), hot spot
    // at their centre; the arrow is the system's.
    void window_set_cursor(CursorKind cursor) { do_window_set_cursor(cursor), throw_recorded(); }
    // The tooltip of the control under the pointer, over its area in window
    // pixels; an empty text means none.
    void window_set_tooltip(const std::string& text, PixelRect area) {
        do_window_set_tooltip(text, area), throw_recorded();
    }
    // Caption text, measured and drawn in the platform's fonts, in pixels;
    // drawn into the frame in place, within the clip.
    TextExtent text_measure(const std::string& text, const Font& font) {
        return checked(do_text_measure(text, font));
    }
    void text_draw(Frame frame, PixelRect clip, int x, int y, const std::string& text, const Font& font,
                   Rgb colour) {
        do_text_draw(frame, clip, x, y, text, font, colour), throw_recorded();
    }

protected:
    virtual int do_message_box(const std::string& text, int style, const std::string& title) = 0;
    virtual void do_event_pump() = 0;
    virtual void do_run() = 0;
    virtual void do_window_create(PixelRect place, const std::string& title, EventSink& sink) = 0;
    virtual Frame do_window_frame() = 0;
    virtual void do_window_present() = 0;
    virtual void do_window_set_cursor(CursorKind cursor) = 0;
    virtual void do_window_set_tooltip(const std::string& text, PixelRect area) = 0;
    virtual TextExtent do_text_measure(const std::string& text, const Font& font) = 0;
    virtual void do_text_draw(Frame frame, PixelRect clip, int x, int y, const std::string& text,
                              const Font& font, Rgb colour) = 0;

    // For a desktop that must not let an exception out (a module with a C++
    // runtime of its own, whose exception would cross into the other runtime,
    // or end the program if it unwound through C frames): runs a call's
    // body, records what it throws, and the call throws its like on the
    // caller's side. Recording allocates nothing, so running out of memory
    // can be recorded too.
    template <class Body>
    auto without_exceptions(Body&& body) noexcept -> decltype(body()) {
        try {
            return body();
        } catch (const Failure& failure) {
            record(Fault::failure, failure.number(), failure.text().c_str());
        } catch (const std::bad_alloc&) {
            record(Fault::out_of_memory, 0, "");
        } catch (const std::exception& e) {
            record(Fault::other, 0, e.what());
        } catch (...) {
            record(Fault::other, 0, "");
        }
        return decltype(body())();
    }

private:
    enum class Fault { none, failure, out_of_memory, other };
    void record(Fault fault, int number, const char* text) noexcept {
        fault_ = fault;
        fault_number_ = number;
        std::size_t n = 0;
        for (; text[n] && n + 1 < sizeof fault_text_; ++n) fault_text_[n] = text[n];
        fault_text_[n] = '\0';
    }
    void throw_recorded() {
        const Fault fault = fault_;
        fault_ = Fault::none;
        switch (fault) {
            case Fault::none: return;
            case Fault::failure: throw Failure(fault_number_, fault_text_);
            case Fault::out_of_memory: throw std::bad_alloc();
            case Fault::other: throw std::runtime_error(fault_text_);
        }
    }
    template <class T>
    T checked(T result) {
        throw_recorded();
        return result;
    }

    Fault fault_ = Fault::none;
    int fault_number_ = 0;
    char fault_text_[256] = {};
};

class System {
public:
    virtual ~System() = default;

    virtual ScreenSize screen_size() = 0;  // the primary screen, in twips
    virtual float twips_per_pixel() = 0;   // 1440 / dpi
    // Starts the program named by the first word of the command line, the
    // rest being its arguments, without waiting. Throws Failure.
    virtual void process_start(const std::string& command_line, int window_state) = 0;

    // Plain file access. Every call throws Failure when the system refuses.
    using FileHandle = int;
    // Opens for reading and writing; a missing file is created with length 0;
    // an existing file is never truncated.
    virtual FileHandle file_open(const std::string& name) = 0;
    // Reads up to `size` bytes at `offset`; fewer only at the end of the file.
    virtual std::size_t file_read(FileHandle file, std::uint64_t offset, void* out, std::size_t size) = 0;
    virtual void file_write(FileHandle file, std::uint64_t offset, const void* data, std::size_t size) = 0;
    virtual void file_close(FileHandle file) = 0;

    // The desktop, started the first time it is asked for; null when it
    // cannot start here, the platform having said why on standard error.
    virtual Desktop* desktop() = 0;
    // The desktop if it has started; a start that only hands off never does.
    virtual Desktop* started_desktop() = 0;

    // Ends the program at once with an exit status: nothing after it runs,
    // open files are closed, the window vanishes.
    [[noreturn]] void program_end(int status = 0) {
        end_program(status);
        std::abort();
    }

protected:
    // Never returns to its caller.
    virtual void end_program(int status) = 0;
};

}  // namespace launcher
