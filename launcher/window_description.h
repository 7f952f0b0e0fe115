// The stored description of the window `Vista`: the window itself, its 30
// controls with every stored property, and which handler each event runs.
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
