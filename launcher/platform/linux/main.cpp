// The Linux desktop program: reads the screen, runs the launcher's load
// handler and, unless that handed off or ended, the window's events.
#include <clocale>
#include <csignal>
#include <cstdio>

#include "launcher.h"
#include "platform/linux/linux_platform.h"
#include "platform/posix/process_start.h"

int main() {
    launcher::posix::remember_start_signals();
    // The system's texts in the error boxes are in the user's language and
    // encoding on every path, the hand-off's included, which never starts
    // GTK; numbers keep their "C" form (GTK is told to leave all this alone).
    std::setlocale(LC_CTYPE, "");
    std::setlocale(LC_MESSAGES, "");
    // Started programs are not waited for; the system reaps them.
    std::signal(SIGCHLD, SIG_IGN);
    launcher::gtk::LinuxPlatform platform;
    std::string error;
    if (!platform.connect(error)) {
        std::fprintf(stderr, "launcher: %s\n", error.c_str());
        return 1;
    }
    launcher::Launcher app(platform);
    platform.attach(app);
    app.start();
    platform.run();
}
