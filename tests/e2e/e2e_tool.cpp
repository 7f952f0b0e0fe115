// The end-to-end suite's eyes on the X display, and its copy of what the
// launcher should show:
//   e2e_tool text NAME                 prints one of the launcher's message texts
//   e2e_tool grab X Y W H OUT.ppm      saves a part of the screen
//   e2e_tool compare SHOT.ppm SX SY PICTURE [PX PY W H]
//                                      the shot at (SX, SY) against the picture
//                                      (or its part at PX, PY, W x H), pixel for pixel;
//                                      a trailing "except EX EY EW EH" leaves out
//                                      that area of the shot
//   e2e_tool colour SHOT.ppm X Y W H R G B TOLERANCE
//                                      counts the pixels near that colour
//   e2e_tool watch                     prints "ready", then one line for every
//                                      window created or mapped on the screen
//   e2e_tool cursor                    prints which of the launcher's cursors shows
//                                      (hand, coloured_hand, or other) and its hot spot
//   e2e_tool close WINDOW              asks the window to close, as a desktop's
//                                      close button does (WM_DELETE_WINDOW)
//   e2e_tool resources TEXT            sets the screen's resource database (the
//                                      root window's RESOURCE_MANAGER), as a
//                                      desktop does with its Xft.dpi
//   e2e_tool hints WINDOW              prints what the window asks of a desktop:
//                                      "undecorated", "fixed_size", "skip_taskbar",
//                                      "icon" (the launcher's window icon), in that order
//   e2e_tool monitors [*]WxH+X+Y...  splits the screen into these monitors (RandR
//                                      1.5, as `xrandr --setmonitor` does), the one
//                                      marked * the primary one, in place of those
//                                      it split it into before
//   e2e_tool run IGNORED BLOCKED PROGRAM [ARG...]
//                                      runs the program with the signal numbered
//                                      IGNORED ignored and BLOCKED blocked
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/Xrandr.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "pictures.h"
#include "texts.h"

namespace {

using launcher::PictureId;

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* at(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
};

int usage() {
    std::fprintf(stderr, "usage: see the head of e2e_tool.cpp\n");
    return 2;
}

launcher::Rgb picture_pixel(const launcher::Picture& pic, int x, int y) {
    return launcher::rgb_of(pic.pixels[static_cast<std::size_t>(y) * pic.width + x]);
}

bool read_ppm(const char* path, Image& image) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxval = 0;
    in >> magic >> image.width >> image.height >> maxval;
    in.get();
    if (magic != "P6" || maxval != 255) return false;
    image.rgb.resize(static_cast<std::size_t>(image.width) * image.height * 3);
    in.read(reinterpret_cast<char*>(image.rgb.data()), static_cast<std::streamsize>(image.rgb.size()));
    return static_cast<bool>(in);
}

int grab(int x, int y, int w, int h, const char* out) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return std::fprintf(stderr, "grab: no display\n"), 1;
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(w),
                              static_cast<unsigned>(h), AllPlanes, ZPixmap);
    if (!image) return std::fprintf(stderr, "grab: XGetImage failed\n"), 1;
    std::ofstream file(out, std::ios::binary);
    file << "P6\n" << w << " " << h << "\n255\n";
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            const unsigned long p = XGetPixel(image, px, py);
            const char rgb[3] = {static_cast<char>((p >> 16) & 0xFF), static_cast<char>((p >> 8) & 0xFF),
                                 static_cast<char>(p & 0xFF)};
            file.write(rgb, 3);
        }
    XDestroyImage(image);
    XCloseDisplay(display);
    return file ? 0 : 1;
}

const std::map<std::string, PictureId>& picture_names() {
    static const std::map<std::string, PictureId> names{
        {"start", PictureId::start},         {"seven_steps", PictureId::seven_steps},
        {"vista_steps", PictureId::vista_steps}, {"help_steps", PictureId::help_steps},
        {"notice", PictureId::notice},       {"validate", PictureId::validate},
        {"validate_hover", PictureId::validate_hover}, {"back", PictureId::back},
        {"back_hover", PictureId::back_hover}, {"marker", PictureId::marker},
    };
    return names;
}

int compare(int argc, char** argv) {
    int ex = 0, ey = 0, ew = 0, eh = 0;
    if (argc >= 11 && std::strcmp(argv[argc - 5], "except") == 0) {
        ex = std::atoi(argv[argc - 4]), ey = std::atoi(argv[argc - 3]);
        ew = std::atoi(argv[argc - 2]), eh = std::atoi(argv[argc - 1]);
        argc -= 5;
    }
    if (argc != 6 && argc != 10) return usage();
    Image shot;
    if (!read_ppm(argv[2], shot)) return std::fprintf(stderr, "compare: cannot read %s\n", argv[2]), 2;
    const int sx = std::atoi(argv[3]), sy = std::atoi(argv[4]);
    const auto found = picture_names().find(argv[5]);
    if (found == picture_names().end()) return std::fprintf(stderr, "compare: no picture %s\n", argv[5]), 2;
    const launcher::Picture& pic = launcher::picture(found->second);
    int px = 0, py = 0, w = pic.width, h = pic.height;
    if (argc == 10) px = std::atoi(argv[6]), py = std::atoi(argv[7]), w = std::atoi(argv[8]), h = std::atoi(argv[9]);
    if (sx < 0 || sy < 0 || sx + w > shot.width || sy + h > shot.height || px + w > pic.width || py + h > pic.height)
        return std::fprintf(stderr, "compare: the area does not fit\n"), 2;
    long wrong = 0;
    int first_x = -1, first_y = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (sx + x >= ex && sx + x < ex + ew && sy + y >= ey && sy + y < ey + eh) continue;
            const unsigned char* a = shot.at(sx + x, sy + y);
            const launcher::Rgb b = picture_pixel(pic, px + x, py + y);
            if ((a[0] != b.r || a[1] != b.g || a[2] != b.b) && wrong++ == 0) first_x = x, first_y = y;
        }
    if (wrong == 0) return 0;
    const unsigned char* a = shot.at(sx + first_x, sy + first_y);
    const launcher::Rgb b = picture_pixel(pic, px + first_x, py + first_y);
    std::fprintf(stderr, "compare: %ld of %d pixels differ from %s; first at (%d, %d): %d,%d,%d instead of %d,%d,%d\n",
                 wrong, w * h, argv[5], px + first_x, py + first_y, a[0], a[1], a[2], b.r, b.g, b.b);
    return 1;
}

int colour(int argc, char** argv) {
    if (argc != 11) return usage();
    Image shot;
    if (!read_ppm(argv[2], shot)) return 2;
    const int x0 = std::atoi(argv[3]), y0 = std::atoi(argv[4]), w = std::atoi(argv[5]), h = std::atoi(argv[6]);
    const int r = std::atoi(argv[7]), g = std::atoi(argv[8]), b = std::atoi(argv[9]), tol = std::atoi(argv[10]);
    long count = 0;
    for (int y = y0; y < y0 + h && y < shot.height; ++y)
        for (int x = x0; x < x0 + w && x < shot.width; ++x) {
            const unsigned char* p = shot.at(x, y);
            if (std::abs(p[0] - r) <= tol && std::abs(p[1] - g) <= tol && std::abs(p[2] - b) <= tol) ++count;
        }
    std::printf("%ld\n", count);
    return 0;
}

int watch() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return std::fprintf(stderr, "watch: no display\n"), 1;
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify) std::printf("create 0x%lx\n", event.xcreatewindow.window);
        if (event.type == MapNotify) std::printf("map 0x%lx\n", event.xmap.window);
        std::fflush(stdout);
    }
}

bool same_cursor(const XFixesCursorImage* c, launcher::IconId id) {
    const launcher::IconImage& icon = launcher::icon_image(id);
    if (c->width != icon.width || c->height != icon.height) return false;
    for (int i = 0; i < icon.width * icon.height; ++i) {
        const unsigned long argb = c->pixels[i];
        const unsigned char* p = &icon.rgba[static_cast<std::size_t>(i) * 4];
        const unsigned alpha = (argb >> 24) & 0xFF;
        if (alpha != p[3]) return false;
        if (alpha == 0) continue;
        if (((argb >> 16) & 0xFF) != p[0] || ((argb >> 8) & 0xFF) != p[1] || (argb & 0xFF) != p[2]) return false;
    }
    return true;
}

int cursor() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return std::fprintf(stderr, "cursor: no display\n"), 1;
    XFixesCursorImage* c = XFixesGetCursorImage(display);
    if (!c) return std::fprintf(stderr, "cursor: no XFixes\n"), 1;
    const char* name = same_cursor(c, launcher::IconId::hand_cursor)            ? "hand"
                       : same_cursor(c, launcher::IconId::coloured_hand_cursor) ? "coloured_hand"
                                                                                 : "other";
    std::printf("%s %d %d\n", name, c->xhot, c->yhot);
    XFree(c);
    XCloseDisplay(display);
    return 0;
}

int close_window(const char* id) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return std::fprintf(stderr, "close: no display\n"), 1;
    const Window window = std::strtoul(id, nullptr, 0);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}

// A window property as 32-bit items (longs, as Xlib hands them out).
std::vector<unsigned long> property(Display* display, Window window, const char* name, Atom type) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1 << 20, False, type, &actual,
                           &format, &count, &after, &data) == Success &&
        data && format == 32) {
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        items.assign(longs, longs + count);
    }
    if (data) XFree(data);
    return items;
}

int resources(const char* text) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return std::fprintf(stderr, "resources: no display\n"), 1;
    XChangeProperty(display, DefaultRootWindow(display), XInternAtom(display, "RESOURCE_MANAGER", False),
                    XA_STRING, 8, PropModeReplace, reinterpret_cast<const unsigned char*>(text),
                    static_cast<int>(std::strlen(text)));
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}

int hints(const char* id) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return std::fprintf(stderr, "hints: no display\n"), 1;
    const Window window = std::strtoul(id, nullptr, 0);
    std::vector<std::string> found;
    const Atom motif = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    const auto mwm = property(display, window, "_MOTIF_WM_HINTS", motif);
    if (mwm.size() >= 3 && (mwm[0] & 2) && mwm[2] == 0) found.push_back("undecorated");
    XSizeHints size{};
    long supplied = 0;
    if (XGetWMNormalHints(display, window, &size, &supplied) && (size.flags & PMinSize) && (size.flags & PMaxSize) &&
        size.min_width == size.max_width && size.min_height == size.max_height)
        found.push_back("fixed_size");
    const Atom skip = XInternAtom(display, "_NET_WM_STATE_SKIP_TASKBAR", False);
    for (unsigned long a : property(display, window, "_NET_WM_STATE", XA_ATOM))
        if (a == skip) found.push_back("skip_taskbar");
    // _NET_WM_ICON: width, height, then ARGB pixels, for each size offered.
    const auto icons = property(display, window, "_NET_WM_ICON", XA_CARDINAL);
    const launcher::IconImage& icon = launcher::icon_image(launcher::IconId::window_icon);
    for (std::size_t at = 0; at + 2 <= icons.size();) {
        const std::size_t w = icons[at], h = icons[at + 1];
        if (at + 2 + w * h > icons.size()) break;
        if (static_cast<int>(w) == icon.width && static_cast<int>(h) == icon.height) {
            bool same = true;
            for (std::size_t i = 0; i < w * h && same; ++i) {
                const unsigned long argb = icons[at + 2 + i];
                const unsigned char* p = &icon.rgba[i * 4];
                same = ((argb >> 24) & 0xFF) == p[3] &&
                       (p[3] == 0 || (((argb >> 16) & 0xFF) == p[0] && ((argb >> 8) & 0xFF) == p[1] && (argb & 0xFF) == p[2]));
            }
            if (same) {
                found.push_back("icon");
                break;
            }
        }
        at += 2 + w * h;
    }
    for (std::size_t i = 0; i < found.size(); ++i) std::printf("%s%s", i ? " " : "", found[i].c_str());
    std::printf("\n");
    XCloseDisplay(display);
    return 0;
}

int monitors(int count, char** places) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return std::fprintf(stderr, "monitors: no display\n"), 1;
    const Window root = DefaultRootWindow(display);
    int before = 0;
    XRRMonitorInfo* old = XRRGetMonitors(display, root, False, &before);
    for (int i = 0; i < before; ++i)
        if (!old[i].automatic) XRRDeleteMonitor(display, root, old[i].name);
    XRRFreeMonitors(old);
    for (int i = 0; i < count; ++i) {
        const char* place = places[i];
        XRRMonitorInfo* m = XRRAllocateMonitor(display, 0);
        m->primary = *place == '*';
        if (m->primary) ++place;
        if (std::sscanf(place, "%dx%d+%d+%d", &m->width, &m->height, &m->x, &m->y) != 4)
            return std::fprintf(stderr, "monitors: not a place: %s\n", places[i]), 2;
        m->mwidth = m->width / 4;
        m->mheight = m->height / 4;
        m->name = XInternAtom(display, ("E2E-" + std::to_string(i)).c_str(), False);
        XRRSetMonitor(display, root, m);
        XRRFreeMonitors(m);
    }
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}

int text(const char* name) {
    namespace t = launcher::texts;
    const std::map<std::string, const char*> texts{
        {"prompt_windows_xp", t::prompt_windows_xp},       {"prompt_windows_vista", t::prompt_windows_vista},
        {"prompt_windows_7", t::prompt_windows_7},         {"prompt_windows_8", t::prompt_windows_8},
        {"prompt_windows_10", t::prompt_windows_10},       {"user_accounts_failure", t::user_accounts_failure},
        {"security_center_failure", t::security_center_failure},
    };
    const auto found = texts.find(name);
    if (found == texts.end()) return std::fprintf(stderr, "text: no text %s\n", name), 2;
    std::fputs(found->second, stdout);
    return 0;
}

int run(int ignored, int blocked, char** program) {
    std::signal(ignored, SIG_IGN);
    sigset_t mask;
    sigemptyset(&mask);
    sigaddset(&mask, blocked);
    sigprocmask(SIG_BLOCK, &mask, nullptr);
    ::execv(program[0], program);
    std::perror(program[0]);
    return 127;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string command = argv[1];
    if (command == "text" && argc == 3) return text(argv[2]);
    if (command == "grab" && argc == 7)
        return grab(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), argv[6]);
    if (command == "compare") return compare(argc, argv);
    if (command == "colour") return colour(argc, argv);
    if (command == "watch" && argc == 2) return watch();
    if (command == "cursor" && argc == 2) return cursor();
    if (command == "close" && argc == 3) return close_window(argv[2]);
    if (command == "hints" && argc == 3) return hints(argv[2]);
    if (command == "resources" && argc == 3) return resources(argv[2]);
    if (command == "monitors") return monitors(argc - 2, argv + 2);
    if (command == "run" && argc >= 5) return run(std::atoi(argv[2]), std::atoi(argv[3]), argv + 4);
    return usage();
}
