// The Linux platform: what runs without GTK, and the lazy start of the GTK
// module for everything that shows something.
#include "platform/linux/linux_platform.h"

#include <cstdio>
#include <dlfcn.h>
#include <unistd.h>

#include "pictures.h"
#include "platform/posix/process_start.h"
#include "platform/posix/posix_files.h"

namespace launcher::gtk {
namespace {

// The module lies beside the program.
std::string module_path() {
    std::string exe(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", exe.data(), exe.size() - 1);
    if (n <= 0) return "launcher-gtk.so";
    exe.resize(static_cast<std::size_t>(n));
    return exe.substr(0, exe.rfind('/') + 1) + "launcher-gtk.so";
}

[[noreturn]] void die(const std::string& sentence) {
    std::fprintf(stderr, "launcher: %s\n", sentence.c_str());
    ::_exit(1);
}

void forward_move(void* context, int x, int y) { static_cast<Launcher*>(context)->mouse_move(x, y); }
void forward_press(void* context, int x, int y) { static_cast<Launcher*>(context)->press(x, y); }
void forward_release(void* context, int x, int y) { static_cast<Launcher*>(context)->release(x, y); }

}  // namespace

bool LinuxPlatform::connect(std::string& error) { return x11_screen_query(screen_, error); }

Gui* LinuxPlatform::try_gui(std::string& error) {
    if (gui_) return gui_;
    const std::string path = module_path();
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        error = std::string("cannot load the window module: ") + ::dlerror();
        return nullptr;
    }
    auto create = reinterpret_cast<CreateGui>(::dlsym(module, create_gui_symbol));
    if (!create) {
        error = "the window module " + path + " is damaged";
        return nullptr;
    }
    GuiHost host;
    host.window_icon = &icon_image(IconId::window_icon);
    host.hand_cursor = &icon_image(IconId::hand_cursor);
    host.coloured_hand_cursor = &icon_image(IconId::coloured_hand_cursor);
    host.dpi = screen_.dpi;
    host.context = app_;
    host.mouse_move = forward_move;
    host.press = forward_press;
    host.release = forward_release;
    gui_ = create(host);
    if (!gui_) error = "GTK cannot start on this display";
    return gui_;
}

Gui& LinuxPlatform::gui() {
    std::string error;
    if (Gui* g = try_gui(error)) return *g;
    die(error);
}

void LinuxPlatform::run() {
    gui().run();
    ::_exit(0);
}

ScreenSize LinuxPlatform::screen_size() {
    const float tpp = twips_per_pixel();
    return {static_cast<float>(screen_.width) * tpp, static_cast<float>(screen_.height) * tpp};
}

float LinuxPlatform::twips_per_pixel() { return 1440.0f / screen_.dpi; }

int LinuxPlatform::message_box(const std::string& text, int style, const std::string& title) {
    return gui().message_box(text, style, title);
}

void LinuxPlatform::process_start(const std::string& command_line, int) { posix::spawn_command_line(command_line); }

// Nothing can be waiting before GTK runs.
void LinuxPlatform::event_pump() {
    if (gui_) gui_->event_pump();
}

Platform::FileHandle LinuxPlatform::file_open(const std::string& name) { return posix::file_open(name); }
std::size_t LinuxPlatform::file_read(FileHandle file, std::uint64_t offset, void* out, std::size_t size) {
    return posix::file_read(file, offset, out, size);
}
void LinuxPlatform::file_write(FileHandle file, std::uint64_t offset, const void* data, std::size_t size) {
    posix::file_write(file, offset, data, size);
}
void LinuxPlatform::file_close(FileHandle file) { posix::file_close(file); }

void LinuxPlatform::window_show(PixelRect place) { gui().window_show(place); }
void LinuxPlatform::window_present(const Frame& frame) { gui().window_present(frame); }
void LinuxPlatform::window_set_cursor(CursorKind cursor) { gui().window_set_cursor(cursor); }
void LinuxPlatform::window_set_tooltip(const std::string& text, PixelRect area) {
    gui().window_set_tooltip(text, area);
}
TextExtent LinuxPlatform::text_measure(const std::string& text, const Font& font) {
    return gui().text_measure(text, font);
}
void LinuxPlatform::text_draw(Frame& frame, PixelRect clip, int x, int y, const std::string& text,
                              const Font& font, Rgb colour) {
    gui().text_draw(frame, clip, x, y, text, font, colour);
}

// Open descriptors, the record files' included, close with the process; the
// window goes with the X connection.
void LinuxPlatform::end_program() { ::_exit(0); }

void LinuxPlatform::show_fatal_error(const Failure& failure) {
    std::string error;
    if (Gui* g = try_gui(error))
        g->fatal_error(failure.number(), failure.text());
    else
        std::fprintf(stderr, "launcher: error %d: %s\n", failure.number(), failure.text().c_str());
    ::_exit(1);
}

}  // namespace launcher::gtk
