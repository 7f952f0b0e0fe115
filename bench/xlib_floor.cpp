// The floor of a hand-off on Xlib: the least a program can do for it with
// Xlib and XRandR. It reads the first monitor and the resource string, reads
// 10 bytes of the launch marker, starts Lancement.exe from PATH with
// posix_spawnp and ends.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "floor_hand_off.h"

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 1;
    const Window root = DefaultRootWindow(display);
    int width = DisplayWidth(display, DefaultScreen(display)), height = 0;
    if (XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, root)) {
        if (resources->ncrtc > 0)
            if (XRRCrtcInfo* crtc = XRRGetCrtcInfo(display, resources, resources->crtcs[0])) {
                width = static_cast<int>(crtc->width);
                height = static_cast<int>(crtc->height);
                XRRFreeCrtcInfo(crtc);
            }
        XRRFreeScreenResources(resources);
    }
    const char* dpi = XResourceManagerString(display);
    XCloseDisplay(display);

    floor_hand_off(width + height + (dpi != nullptr) > 0);
}
