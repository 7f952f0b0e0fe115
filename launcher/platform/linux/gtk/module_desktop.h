// The one boundary of the desktop module. The module has a C++ runtime of
// its own (the program links its own in), so no exception may leave it:
// ModuleDesktop implements every call of the seam by running the module's
// desktop's plain method, which throws like the rest of the code base,
// inside without_exceptions; the program's side then throws its like.
//
// The module's desktop is made by the first call, inside that call's
// without_exceptions: when it cannot be made (out of memory), that call
// fails as any other would, and the next call tries again.
#pragma once

#include <memory>

#include "platform/linux/gtk/module.h"

namespace launcher::gtk {

// `Impl` has the seam's calls without their do_ and a constructor from the
// DesktopHost.
template <class Impl>
class ModuleDesktop final : public Desktop {
public:
    explicit ModuleDesktop(const DesktopHost& host) : host_(host) {}

protected:
    int do_message_box(const std::string& text, int style, const std::string& title) override {
        return without_exceptions([&] { return desktop().message_box(text, style, title); });
    }
    void do_event_pump() override {
        without_exceptions([&] { desktop().event_pump(); });
    }
    void do_run() override {
        without_exceptions([&] { desktop().run(); });
    }
    void do_window_create(PixelRect place, const std::string& title, EventSink& sink) override {
        without_exceptions([&] { desktop().window_create(place, title, sink); });
    }
    Frame do_window_frame() override {
        return without_exceptions([&] { return desktop().window_frame(); });
    }
    void do_window_present() override {
        without_exceptions([&] { desktop().window_present(); });
    }
    void do_window_set_cursor(CursorKind cursor) override {
        without_exceptions([&] { desktop().window_set_cursor(cursor); });
    }
    void do_window_set_tooltip(const std::string& text, PixelRect area) override {
        without_exceptions([&] { desktop().window_set_tooltip(text, area); });
    }
    TextExtent do_text_measure(const std::string& text, const Font& font) override {
        return without_exceptions([&] { return desktop().text_measure(text, font); });
    }
    void do_text_draw(Frame frame, PixelRect clip, int x, int y, const std::string& text, const Font& font,
                      Rgb colour) override {
        without_exceptions([&] { desktop().text_draw(frame, clip, x, y, text, font, colour); });
    }

private:
    Impl& desktop() {
        if (!impl_) impl_ = std::make_unique<Impl>(host_);
        return *impl_;
    }

    const DesktopHost host_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace launcher::gtk
