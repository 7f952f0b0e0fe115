// The Linux desktop program: reads the screen, then runs the launcher, which
// hands off, shows the chooser or the notice, and ends the program itself.
#include <csignal>
#include <cstdio>

#include "launcher.h"
#include "platform/linux/linux_system.h"
#include "platform/posix/process_start.h"

int main() {
    launcher::posix::remember_start_signals();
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
