// The contract between the Linux program and its GTK module.
//
// GTK and its many libraries live in a module of their own (launcher-gtk.so)
// that the program loads the first time it needs the window, a message box
// or a font. A start that only hands off to the main program therefore never
// pays for loading, relocating or initialising GTK. The module implements the
// desktop part of the seam (platform.h) itself; this header adds only what it
// is started with: plain data, no GTK types.
#pragma once

#include "pictures.h"
#include "platform/platform.h"

namespace launcher::gtk {

// What the module needs from the program: the embedded icon images, the
// pixel density and where the primary monitor's top left lies in the X
// screen (the launcher places its window relative to it).
struct DesktopHost {
    const IconImage* window_icon = nullptr;
    const IconImage* hand_cursor = nullptr;
    const IconImage* coloured_hand_cursor = nullptr;
    float dpi = 96;
    int origin_x = 0;
    int origin_y = 0;
};

// The module's one exported function: starts GTK on the display the
// program already uses; null when GTK cannot start there.
using CreateDesktop = Desktop* (*)(const DesktopHost& host);
inline constexpr const char* create_desktop_symbol = "launcher_create_desktop";

}  // namespace launcher::gtk
