// The primary monitor and Xft.dpi with plain Xlib and XRandR. Without a
// primary output (Xvfb, some single-head setups) the first lit monitor
// counts, and without RandR the whole X screen.
#include "platform/linux/x11_screen.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/extensions/Xrandr.h>

#include <cstdlib>
#include <cmath>
#include <cstring>

namespace launcher::linux_program {
namespace {

bool crtc_size(Display* display, XRRScreenResources* resources, RRCrtc crtc, ScreenInfo& info) {
    if (crtc == None) return false;
    XRRCrtcInfo* c = XRRGetCrtcInfo(display, resources, crtc);
    if (!c) return false;
    const bool lit = c->mode != None && c->width > 0 && c->height > 0;
    if (lit) {
        info.width = static_cast<int>(c->width);
        info.height = static_cast<int>(c->height);
    }
    XRRFreeCrtcInfo(c);
    return lit;
}

bool primary_monitor(Display* display, ScreenInfo& info) {
    int event_base = 0, error_base = 0;
    if (!XRRQueryExtension(display, &event_base, &error_base)) return false;
    const Window root = DefaultRootWindow(display);
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, root);
    if (!resources) return false;
    bool found = false;
    const RROutput primary = XRRGetOutputPrimary(display, root);
    if (primary != None) {
        if (XRROutputInfo* output = XRRGetOutputInfo(display, resources, primary)) {
            found = crtc_size(display, resources, output->crtc, info);
            XRRFreeOutputInfo(output);
        }
    }
    for (int i = 0; !found && i < resources->ncrtc; ++i)
        found = crtc_size(display, resources, resources->crtcs[i], info);
    XRRFreeScreenResources(resources);
    return found;
}

// Xft.dpi from the resource database the server hands out with the
// connection; the desktop's font scaling lives there.
float xft_dpi(Display* display) {
    const char* resources = XResourceManagerString(display);
    if (!resources) return 96;
    for (const char* line = resources; line && *line;) {
        if (std::strncmp(line, "Xft.dpi:", 8) == 0) {
            const float dpi = std::strtof(line + 8, nullptr);
            // A setting no screen has (zero, negative, not a number, absurd)
            // counts as unset.
            return std::isfinite(dpi) && dpi >= 24 && dpi <= 1536 ? dpi : 96;
        }
        line = std::strchr(line, '\n');
        if (line) ++line;
    }
    return 96;
}

}  // namespace

bool x11_screen_query(ScreenInfo& info, std::string& error) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        const char* name = std::getenv("DISPLAY");
        error = name && *name ? std::string("cannot open the X display \"") + name + "\""
                              : "no X display (DISPLAY is not set); start it from a graphical session";
        return false;
    }
    if (!primary_monitor(display, info)) {
        const int screen = DefaultScreen(display);
        info.width = DisplayWidth(display, screen);
        info.height = DisplayHeight(display, screen);
    }
    info.dpi = xft_dpi(display);
    // The connection stays open until the program ends: an X server may
    // answer a new connection slowly right after one closed (Xvfb takes
    // a tenth of a second or more), and GTK opens its own next.
    return true;
}

}  // namespace launcher::linux_program
