// The stored description of the window `Vista`, as two tables: one row for
// the window and one for each of its 30 controls, each row holding every
// stored property of its control and the role its stored name stands for;
// and the bindings, which handler each event of a control runs.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "toolkit.h"

namespace launcher {

class Launcher;
using Handler = void (*)(Launcher&);

struct Binding {
    std::string_view control;
    Event event;
    Handler handler;
};

// The window as stored: index 0 is `Vista`, the others its controls.
std::vector<Control> window_description();
std::span<const Binding> event_bindings();

}  // namespace launcher
