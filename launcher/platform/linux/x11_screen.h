// The screen part of the Linux platform, on xcb and its RandR part: the
// primary monitor's place and size in pixels and the pixel density the
// desktop asks for (Xft.dpi). It runs on every start, the hand-off's
// included, so it costs one X connection and a few requests and nothing of
// GTK.
#pragma once

#include <string>

namespace launcher::linux_program {

struct ScreenInfo {
    // The primary monitor's top left in the X screen: the origin of the
    // launcher's screen places, as the primary monitor's is on Windows.
    int x = 0;
    int y = 0;
    int width = 0;   // pixels
    int height = 0;  // pixels
    float dpi = 96;
};

// Connects to the display named by DISPLAY, reads the primary monitor and
// keeps the connection open.
// False, with a sentence for the user in `error`, when there is no display.
bool x11_screen_query(ScreenInfo& info, std::string& error);

}  // namespace launcher::linux_program
