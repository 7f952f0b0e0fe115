// The Linux desktop program: reads the screen, then runs the launcher, which
// hands off, shows the chooser or the notice, and ends the program itself.
#include <clocale>
#include <csignal>
#include <cstdio>

#include "launcher.h"
#include "platform/linux/linux_system.h"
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
    launcher::linux_program::LinuxSystem system;
    std::string error;
    if (!system.connect(error)) {
        std::fprintf(stderr, "launcher: %s\n", error.c_str());
        return 1;
    }
    launcher::Launcher app(system);
    app.run();
}
