#include "launcher.h"

namespace launcher {

Launcher::Launcher(Platform& platform)
    : platform_(platform), window_(window_description()), slot_(platform) {}

void Launcher::dispatch(int control, Event event) {
    const std::string& name = window_.at(control).name;
    for (const Binding& b : event_bindings()) {
        if (b.event != event || b.control != name) continue;
        try {
            b.handler(*this);
        } catch (const Failure& failure) {
            platform_.fatal_error_box(failure);
        }
        return;
    }
}

void Launcher::start() {
    dispatch(0, Event::load);
    // The window is realised only now: a hand-off never gets here.
    tpp_ = platform_.twips_per_pixel();
    platform_.window_show(window_.screen_place(tpp_));
    repaint();
}

void Launcher::repaint() {
    window_.clear_dirty();
    platform_.window_present(window_.compose(platform_, tpp_));
}

void Launcher::after_event(int x, int y) {
    if (window_.dirty()) repaint();
    // The cursor and tooltip belong to the control under the pointer once
    // the handler has run.
    const int under = window_.hit_test(x, y, tpp_);
    if (under != cursor_control_) {
        cursor_control_ = under;
        platform_.window_set_cursor(under < 0 ? CursorKind::arrow : window_.at(under).cursor);
    }
    const std::string tip = under < 0 ? std::string() : window_.at(under).tooltip;
    const PixelRect area = tip.empty() ? PixelRect{} : window_.visible_rect(under, tpp_);
    if (tip != tooltip_ || area != tooltip_area_) {
        tooltip_ = tip;
        tooltip_area_ = area;
        platform_.window_set_tooltip(tooltip_, tooltip_area_);
    }
}

void Launcher::mouse_move(int x, int y) {
    const int target = window_.hit_test(x, y, tpp_);
    if (target >= 0) dispatch(target, Event::mouse_move);
    after_event(x, y);
}

void Launcher::press(int x, int y) { pressed_ = window_.hit_test(x, y, tpp_); }

void Launcher::release(int x, int y) {
    const int target = window_.hit_test(x, y, tpp_);
    const bool clicked = target >= 0 && target == pressed_;
    pressed_ = -1;
    if (clicked) dispatch(target, Event::click);
    after_event(x, y);
}

}  // namespace launcher
