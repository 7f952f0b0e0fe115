// A desktop in a module of its own, built as the GTK module is (the shared
// C++ runtime), whose calls fail in each of the ways a real one can.
#include <new>
#include <stdexcept>

#include "platform/platform.h"

namespace {

class FailingDesktop final : public launcher::Desktop {
protected:
    int do_message_box(const std::string&, int, const std::string&) override {
        return without_exceptions([]() -> int { throw launcher::Failure(12, "Impossible d'allouer de la mémoire"); });
    }
    void do_event_pump() override {
        without_exceptions([] { throw std::bad_alloc(); });
    }
    void do_run() override {
        without_exceptions([] { throw std::logic_error("no window"); });
    }
    void do_window_create(launcher::PixelRect, const std::string&, launcher::EventSink&) override {}
    launcher::Frame do_window_frame() override { return {}; }
    void do_window_present() override {}
    void do_window_set_cursor(launcher::CursorKind) override {}
    void do_window_set_tooltip(const std::string&, launcher::PixelRect) override {}
    launcher::TextExtent do_text_measure(const std::string& text, const launcher::Font&) override {
        return without_exceptions([&] { return launcher::TextExtent{static_cast<int>(text.size()), 1}; });
    }
    void do_text_draw(launcher::Frame, launcher::PixelRect, int, int, const std::string&, const launcher::Font&,
                      launcher::Rgb) override {}
};

}  // namespace

extern "C" __attribute__((visibility("default"))) launcher::Desktop* make_failing_desktop() {
    return new FailingDesktop;
}
