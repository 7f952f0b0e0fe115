#include "launcher.h"

#include <cstdio>
#include <new>

#include "texts.h"

namespace launcher {

namespace {

void print_fatal_line(int number, const char* system_text) {
    std::fprintf(stderr, "launcher: %s%d : %s\n", texts::fatal_error_head, number, system_text);
}

}  // namespace

// Out of memory before the launcher exists: no box can show.
Launcher::Launcher(System& system) try
    : system_(system), window_(window_description()), slot_(system), tpp_(system.twips_per_pixel()) {
} catch (const std::exception&) {
    print_fatal_line(texts::out_of_memory_number, texts::out_of_memory);
    system.program_end(1);
}

template <class Body>
void Launcher::entry(Body&& body) {
    try {
        body();
    } catch (const Failure& failure) {
        fatal_error_box(failure.number(), failure.text().c_str());
    } catch (const std::bad_alloc&) {
        fatal_error_box(texts::out_of_memory_number, texts::out_of_memory);
    } catch (const std::exception& e) {
        fatal_error_box(texts::internal_error_number, e.what());
    }
}

// Nothing here may throw out: the text is built inside the try, and the
// line on standard error, for when no box can show, needs no memory.
void Launcher::fatal_error_box(int number, const char* system_text) {
    try {
        const std::string text = texts::fatal_error_text(number, system_text);
        if (Desktop* desktop = system_.desktop()) {
            input_shut_ = true;
            desktop->message_box(text, texts::fatal_error_style, texts::fatal_error_title);
            system_.program_end(1);
        }
    } catch (const std::exception&) {
    }
    print_fatal_line(number, system_text);
    system_.program_end(1);
}

Desktop& Launcher::desktop() {
    if (Desktop* d = system_.desktop()) return *d;
    system_.program_end(1);
}

int Launcher::message_box(const std::string& text, int style, const std::string& title) {
    Desktop& d = desktop();
    struct Open {
        bool& flag;
        const bool before;
        explicit Open(bool& f) : flag(f), before(f) { flag = true; }
        ~Open() { flag = before; }
    } open(input_shut_);
    return d.message_box(text, style, title);
}

void Launcher::end_input() { input_shut_ = true; }

void Launcher::hand_off() {
    system_.process_start(std::string(launch_command()), window_state::show_normal);
    // Only a desktop that has started can have events waiting.
    if (Desktop* d = system_.started_desktop()) d->event_pump();
    system_.program_end();
}

void Launcher::dispatch(int control, Event event) {
    const std::string& name = window_.at(control).name;
    for (const Binding& b : event_bindings()) {
        if (b.event != event || b.control != name) continue;
        b.handler(*this);
        return;
    }
}

void Launcher::start() {
    entry([&] {
        dispatch(0, Event::load);
        // The window is realised only now: a hand-off never gets here.
        desktop().window_create(window_.screen_place(tpp_), window_.at(0).caption, *this);
        repaint();
    });
}

void Launcher::run() {
    start();
    entry([&] { desktop().run(); });
    system_.program_end(0);
}

void Launcher::repaint() {
    window_.clear_dirty();
    Desktop& d = desktop();
    window_.compose(d.window_frame(), d, tpp_);
    d.window_present();
}

void Launcher::after_event(int x, int y) {
    if (window_.dirty()) repaint();
    // The cursor and tooltip belong to the control under the pointer once
    // the handler has run.
    const int under = window_.hit_test(x, y, tpp_);
    if (under != cursor_control_) {
        cursor_control_ = under;
        desktop().window_set_cursor(under < 0 ? CursorKind::arrow : window_.at(under).cursor);
    }
    const std::string tip = under < 0 ? std::string() : window_.at(under).tooltip;
    const PixelRect area = tip.empty() ? PixelRect{} : window_.visible_rect(under, tpp_);
    if (tip != tooltip_ || area != tooltip_area_) {
        tooltip_ = tip;
        tooltip_area_ = area;
        desktop().window_set_tooltip(tooltip_, tooltip_area_);
    }
}

void Launcher::mouse_move(int x, int y) {
    if (input_shut_) return;
    entry([&] {
        const int target = window_.hit_test(x, y, tpp_);
        if (target >= 0) dispatch(target, Event::mouse_move);
        after_event(x, y);
    });
}

void Launcher::press(int x, int y) {
    if (input_shut_) return;
    entry([&] { pressed_ = window_.hit_test(x, y, tpp_); });
}

void Launcher::release(int x, int y) {
    if (input_shut_) return;
    entry([&] {
        const int target = window_.hit_test(x, y, tpp_);
        const bool clicked = target >= 0 && target == pressed_;
        pressed_ = -1;
        if (clicked) dispatch(target, Event::click);
        after_event(x, y);
    });
}

void Launcher::capture_lost() { pressed_ = -1; }

void Launcher::close_requested() {
    if (input_shut_) return;
    system_.program_end(0);
}

}  // namespace launcher
