// The Linux desktop platform of the launcher: the system part of the seam.
//
// The screen (x11_screen), process start and plain files (posix/) and
// program end are here; the desktop part is the GTK module (gtk/), loaded
// the first time the launcher asks for it. Not here: keyboard input (the
// window takes none), several monitors (only the primary one counts), and
// Wayland without XWayland (positions and the screen come from X).
#pragma once

#include <string>

#include "platform/linux/x11_screen.h"
#include "platform/platform.h"

namespace launcher::linux_program {

class LinuxSystem final : public System {
public:
    // Reads the screen; false, with a sentence for the user, without a display.
    bool connect(std::string& error);

    ScreenSize screen_size() override;
    float twips_per_pixel() override;
    void process_start(const std::string& command_line, int window_state) override;

    FileHandle file_open(const std::string& name) override;
    std::size_t file_read(FileHandle file, std::uint64_t offset, void* out, std::size_t size) override;
    void file_write(FileHandle file, std::uint64_t offset, const void* data, std::size_t size) override;
    void file_close(FileHandle file) override;

    Desktop* desktop() override;
    Desktop* started_desktop() override { return desktop_; }

protected:
    void end_program(int status) override;

private:
    ScreenInfo screen_;
    Desktop* desktop_ = nullptr;
    bool desktop_failed_ = false;
};

}  // namespace launcher::linux_program
