// The launcher's platform on Windows: plain Win32 behind the seam.
//
// One object implements both parts of platform/platform.h, the system and
// the desktop, with kernel32, user32 and gdi32 (comctl32 is loaded only when
// the first tooltip is needed). It turns seam calls into system calls and
// window messages into calls of the event sink; it decides nothing about
// controls, versions or files. One file a concern, named as on Linux:
//   main.cpp                  the program's entry point
//   win32_system.cpp          program end, and this object's own end
//   win32_screen.cpp          the screen's size and pixel density (dpi)
//   win32_process_start.cpp   process start
//   win32_files.cpp           plain files
//   win32_system_text.cpp     UTF-8 and UTF-16, the system's error texts
//   win32_dialogs.cpp         message boxes
//   win32_window.cpp          the window: frame, mouse, cursors, tooltip,
//                             event pump and message loop
//   win32_text.cpp            caption text
// Not here: the launcher's behaviour (the core); the program file's icon,
// manifest and version text (launcher.rc.in, launcher.manifest).
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>
#include <vector>

#include "platform/platform.h"

namespace launcher::win32 {

// UTF-8 (the core's strings) to UTF-16 (the system's) and back.
std::wstring widen(const std::string& utf8);
std::string narrow(const std::wstring& utf16);
// The Failure for a system error number, with the system's own text; its
// inserts (the file or program the text speaks of) name the subject.
Failure system_failure(DWORD number, const std::wstring& subject = {});
// The Failure for GetLastError().
[[noreturn]] void throw_last_error();

class Win32Platform final : public System, public Desktop {
public:
    explicit Win32Platform(HINSTANCE instance) : instance_(instance) {}
    ~Win32Platform() override;

    ScreenSize screen_size() override;
    float twips_per_pixel() override;
    void process_start(const std::string& command_line, int window_state) override;
    // Nothing to start late: the desktop is this same object, always
    // started, so a hand-off's event pump runs here too.
    Desktop* desktop() override { return this; }
    Desktop* started_desktop() override { return this; }

    int do_message_box(const std::string& text, int style, const std::string& title) override;
    void do_event_pump() override;
    void do_run() override;

    FileHandle file_open(const std::string& name) override;
    std::size_t file_read(FileHandle file, std::uint64_t offset, void* out, std::size_t size) override;
    void file_write(FileHandle file, std::uint64_t offset, const void* data, std::size_t size) override;
    void file_close(FileHandle file) override;

    void do_window_create(PixelRect place, const std::string& title, EventSink& sink) override;
    Frame do_window_frame() override;
    void do_window_present() override;
    void do_window_set_cursor(CursorKind cursor) override;
    void do_window_set_tooltip(const std::string& text, PixelRect area) override;
    TextExtent do_text_measure(const std::string& text, const Font& font) override;
    void do_text_draw(Frame frame, PixelRect clip, int x, int y, const std::string& text, const Font& font,
                   Rgb colour) override;

protected:
    void end_program(int status) override;

private:
    static LRESULT CALLBACK window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
    void paint();
    HCURSOR cursor_for(CursorKind kind);
    HFONT font_for(const Font& font);
    int dpi();
    // The owner of message boxes: the window once it is on screen.
    HWND box_owner() const { return shown_ ? hwnd_ : nullptr; }

    HINSTANCE instance_;
    int dpi_ = 0;

    std::vector<HANDLE> files_;  // a FileHandle is an index here

    HWND hwnd_ = nullptr;
    EventSink* sink_ = nullptr;
    bool shown_ = false;
    HICON icon_ = nullptr;
    // The window's frame: a top-down 32-bit DIB section, where the core
    // composes and GDI draws the caption text.
    BITMAPINFO frame_info_{};
    HBITMAP frame_bitmap_ = nullptr;
    Frame frame_;

    HCURSOR cursor_ = nullptr;  // what WM_SETCURSOR shows
    HCURSOR hand_ = nullptr;
    HCURSOR coloured_hand_ = nullptr;

    HWND tooltip_ = nullptr;
    bool tool_added_ = false;
    std::wstring tip_text_;

    HFONT font_ = nullptr;
    Font font_key_;
    HDC text_dc_ = nullptr;
};

}  // namespace launcher::win32
