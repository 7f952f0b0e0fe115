// A desktop in a module of its own, built as the GTK module is (the shared
// C++ runtime) and handed out through the same ModuleDesktop: a desktop
// whose making fails once and whose every call then fails, each in one of
// the ways a real one can.
#include <new>
#include <stdexcept>

#include "platform/linux/gtk/module_desktop.h"

namespace {

using namespace launcher;

// The first attempt to make it runs out of memory.
bool made_once = false;

// An exception the program does not know: it reaches the program only as
// what the boundary makes of it, a std::runtime_error with its text.
struct ModuleError : std::exception {
    explicit ModuleError(const char* call) : call_(call) {}
    const char* what() const noexcept override { return call_; }
    const char* call_;
};

class FailingDesktop {
public:
    explicit FailingDesktop(const gtk::DesktopHost&) {
        if (!made_once) {
            made_once = true;
            throw std::bad_alloc();
        }
    }

    int message_box(const std::string&, int, const std::string&) {
        throw Failure(12, "Impossible d'allouer de la mémoire");
    }
    void event_pump() { throw std::bad_alloc(); }
    void run() { throw std::logic_error("no window"); }
    void window_create(PixelRect, const std::string&, EventSink&) { throw ModuleError("window_create"); }
    Frame window_frame() { throw ModuleError("window_frame"); }
    void window_present() { throw ModuleError("window_present"); }
    void window_set_cursor(CursorKind) { throw ModuleError("window_set_cursor"); }
    void window_set_tooltip(const std::string&, PixelRect) { throw ModuleError("window_set_tooltip"); }
    TextExtent text_measure(const std::string& text, const Font&) {
        if (text.empty()) throw 42;  // not even an exception
        return TextExtent{static_cast<int>(text.size()), 1};
    }
    void text_draw(Frame, PixelRect, int, int, const std::string&, const Font&, Rgb) {
        throw ModuleError("text_draw");
    }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) launcher::Desktop* make_failing_desktop() {
    static gtk::ModuleDesktop<FailingDesktop> desktop{gtk::DesktopHost{}};
    return &desktop;
}
