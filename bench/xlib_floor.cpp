// The floor of a hand-off on Xlib: the least a program can do for it with
// Xlib and XRandR. It reads the first monitor and the resource string, reads
// 10 bytes of the launch marker, starts Lancement.exe from PATH with
// posix_spawnp and ends.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

extern char** environ;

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

    char marker[10];
    const int fd = open("LanceProgramme.tmp", O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0 || pread(fd, marker, sizeof marker, 0) < 3) return 1;
    close(fd);

    char program[] = "Lancement.exe";
    char* argv[] = {program, nullptr};
    pid_t pid;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return 1;
    _exit(width + height + (dpi != nullptr) > 0 && marker[2] == '1' ? 0 : 1);
}
