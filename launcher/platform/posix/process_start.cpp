// The program is found by posix_spawnp, which reads PATH as execvp does: an
// empty entry or "." is the current directory, a relative entry is taken
// from it, a name with a slash is not searched for, and without PATH the
// system's default path counts. A started program gets the signal state the
// launcher was started with, not the one the launcher and its libraries
// made since (main ignores SIGCHLD so that the system reaps the children,
// GTK ignores SIGPIPE): each signal that was not ignored then goes back to
// its default, and the mask is the one of then. A signal that was ignored
// then keeps what it has now, as posix_spawn can only set defaults: ignored,
// unless something gave it a handler since, and then its default.
#include "platform/posix/process_start.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <vector>

#include "platform/posix/system_text.h"

extern char** environ;

namespace launcher::posix {
namespace {

std::vector<std::string> split_on_blanks(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    for (char ch : line) {
        if (ch == ' ' || ch == '\t') {
            if (!word.empty()) words.push_back(std::move(word)), word.clear();
        } else {
            word += ch;
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

struct StartSignals {
    sigset_t defaults;  // the signals that were not ignored
    sigset_t mask;
    // Every signal, the C library's own included: glibc's sigfillset and
    // sigaddset leave out the two it keeps for itself (32 and 33), and its
    // posix_spawn leaves those ignored in the child unless they are named.
    StartSignals() {
        std::memset(&defaults, 0xff, sizeof defaults);
        sigemptyset(&mask);
    }
};

StartSignals start_signals;

}  // namespace

void remember_start_signals() {
    StartSignals now;
    for (int number = 1; number <= SIGRTMAX; ++number) {
        struct sigaction action {};
        if (::sigaction(number, nullptr, &action) == 0 && action.sa_handler == SIG_IGN)
            sigdelset(&now.defaults, number);
    }
    ::sigprocmask(SIG_BLOCK, nullptr, &now.mask);
    start_signals = now;
}

void spawn_command_line(const std::string& command_line) {
    std::vector<std::string> words = split_on_blanks(command_line);
    if (words.empty()) throw failure(ENOENT);

    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setsigdefault(&attributes, &start_signals.defaults);
    posix_spawnattr_setsigmask(&attributes, &start_signals.mask);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    pid_t pid = 0;
    const int result = ::posix_spawnp(&pid, argv[0], nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (result != 0) throw failure(result);
}

}  // namespace launcher::posix
