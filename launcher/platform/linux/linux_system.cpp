// The Linux platform's system part, and the lazy start of the GTK module
// for everything that shows something.
#include "platform/linux/linux_system.h"

#include <cstdio>
#include <dlfcn.h>
#include <unistd.h>

#include "pictures.h"
#include "platform/linux/gtk/module.h"
#include "platform/posix/posix_files.h"
#include "platform/posix/process_start.h"
#include "platform/posix/system_text.h"

namespace launcher::linux_program {
namespace {

// The module lies beside the program.
std::string module_path() {
    std::string exe(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", exe.data(), exe.size() - 1);
    if (n <= 0) return "launcher-gtk.so";
    exe.resize(static_cast<std::size_t>(n));
    return exe.substr(0, exe.rfind('/') + 1) + "launcher-gtk.so";
}

Desktop* load_desktop(const ScreenInfo& screen, std::string& error) {
    const std::string path = module_path();
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        error = std::string("cannot load the window module: ") + ::dlerror();
        return nullptr;
    }
    auto create = reinterpret_cast<gtk::CreateDesktop>(::dlsym(module, gtk::create_desktop_symbol));
    if (!create) {
        error = "the window module " + path + " is damaged";
        return nullptr;
    }
    gtk::DesktopHost host;
    host.window_icon = &icon_image(IconId::window_icon);
    host.hand_cursor = &icon_image(IconId::hand_cursor);
    host.coloured_hand_cursor = &icon_image(IconId::coloured_hand_cursor);
    host.dpi = screen.dpi;
    host.origin_x = screen.x;
    host.origin_y = screen.y;
    Desktop* desktop = create(host);
    if (!desktop) error = "GTK cannot start on this display";
    return desktop;
}

}  // namespace

bool LinuxSystem::connect(std::string& error) { return x11_screen_query(screen_, error); }

Desktop* LinuxSystem::desktop() {
    if (desktop_ || desktop_failed_) return desktop_;
    // GTK is told to leave the locale alone: the launcher takes up the
    // user's messages and character set itself, and keeps "C" numbers.
    posix::use_user_language();
    std::string error;
    desktop_ = load_desktop(screen_, error);
    if (!desktop_) {
        desktop_failed_ = true;
        std::fprintf(stderr, "launcher: %s\n", error.c_str());
    }
    return desktop_;
}

ScreenSize LinuxSystem::screen_size() {
    const float tpp = twips_per_pixel();
    return {static_cast<float>(screen_.width) * tpp, static_cast<float>(screen_.height) * tpp};
}

float LinuxSystem::twips_per_pixel() { return 1440.0f / screen_.dpi; }

// The window state means nothing here: a Linux program places its own windows.
void LinuxSystem::process_start(const std::string& command_line, int) { posix::spawn_command_line(command_line); }

System::FileHandle LinuxSystem::file_open(const std::string& name) { return posix::file_open(name); }
std::size_t LinuxSystem::file_read(FileHandle file, std::uint64_t offset, void* out, std::size_t size) {
    return posix::file_read(file, offset, out, size);
}
void LinuxSystem::file_write(FileHandle file, std::uint64_t offset, const void* data, std::size_t size) {
    posix::file_write(file, offset, data, size);
}
void LinuxSystem::file_close(FileHandle file) { posix::file_close(file); }

// Open descriptors, the record files' included, close with the process; the
// window goes with the X connection.
void LinuxSystem::end_program(int status) { ::_exit(status); }

}  // namespace launcher::linux_program
