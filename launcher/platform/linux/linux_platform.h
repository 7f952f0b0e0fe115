// The Linux desktop platform of the launcher.
//
// Implements the whole seam: the screen (x11_screen), process start
// (process_start), plain files (posix_files), program end, and, through the
// GTK module loaded on first need (gui.h), the window, message boxes, the
// fatal error box, the event pump and text. It holds no behaviour of the
// launcher: it forwards calls and events. Not here: keyboard input (the
// window takes none), several monitors (only the primary one counts), and
// Wayland without XWayland (positions and the screen come from X).
#pragma once

#include <memory>

#include "launcher.h"
#include "platform/linux/gtk/gui.h"
#include "platform/linux/x11_screen.h"
#include "platform/platform.h"

namespace launcher::gtk {

class LinuxPlatform final : public Platform {
public:
    // Reads the screen; false, with a sentence for the user, without a display.
    bool connect(std::string& error);
    // Where the window's mouse events go.
    void attach(Launcher& app) { app_ = &app; }
    // The window's event loop, once the launcher has shown its window.
    [[noreturn]] void run();

    ScreenSize screen_size() override;
    float twips_per_pixel() override;
    int message_box(const std::string& text, int style, const std::string& title) override;
    void process_start(const std::string& command_line, int window_state) override;
    void event_pump() override;

    FileHandle file_open(const std::string& name) override;
    std::size_t file_read(FileHandle file, std::uint64_t offset, void* out, std::size_t size) override;
    void file_write(FileHandle file, std::uint64_t offset, const void* data, std::size_t size) override;
    void file_close(FileHandle file) override;

    void window_show(PixelRect place) override;
    void window_present(const Frame& frame) override;
    void window_set_cursor(CursorKind cursor) override;
    void window_set_tooltip(const std::string& text, PixelRect area) override;
    TextExtent text_measure(const std::string& text, const Font& font) override;
    void text_draw(Frame& frame, PixelRect clip, int x, int y, const std::string& text, const Font& font,
                   Rgb colour) override;

protected:
    void end_program() override;
    void show_fatal_error(const Failure& failure) override;

private:
    // The GTK module, loaded and started on first use; a start that cannot
    // load it says why on standard error and ends.
    Gui& gui();
    Gui* try_gui(std::string& error);

    ScreenInfo screen_;
    Launcher* app_ = nullptr;
    Gui* gui_ = nullptr;
};

}  // namespace launcher::gtk
