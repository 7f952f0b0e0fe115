// What both floors do once they have read the screen: 10 bytes of the
// launch marker, Lancement.exe from PATH with posix_spawnp, the end. The
// screen's figures only decide the exit status, so that nothing is left out.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

extern char** environ;

[[noreturn]] inline void floor_hand_off(bool screen_read) {
    char marker[10];
    const int fd = open("LanceProgramme.tmp", O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0 || pread(fd, marker, sizeof marker, 0) < 3) _exit(1);
    close(fd);

    char program[] = "Lancement.exe";
    char* argv[] = {program, nullptr};
    pid_t pid;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) _exit(1);
    _exit(screen_read && marker[2] == '1' ? 0 : 1);
}
