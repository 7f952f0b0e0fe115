// The program is looked up on PATH by hand before posix_spawnp gets its full
// path: glibc takes an empty PATH entry (and ".") for the current directory,
// and the launcher must never start a program that merely lies there. Only
// absolute PATH entries count. A started program gets the signal state the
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
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/platform.h"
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

bool executable_file(const std::string& path, int& error) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    if (!S_ISREG(st.st_mode) || ::access(path.c_str(), X_OK) != 0) {
        error = EACCES;
        return false;
    }
    return true;
}

// The full path of a bare program name, or the error execvp would give.
std::string find_on_path(const std::string& name, int& error) {
    if (name.find('/') != std::string::npos) return name;
    const char* path = std::getenv("PATH");
    std::string dirs;
    if (path) {
        dirs = path;
    } else {
        dirs.resize(::confstr(_CS_PATH, nullptr, 0));
        ::confstr(_CS_PATH, dirs.data(), dirs.size());
        dirs.resize(std::strlen(dirs.c_str()));
    }
    error = ENOENT;
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const std::string dir = dirs.substr(start, end - start);
        start = end + 1;
        if (dir.empty() || dir[0] != '/') continue;  // never the current directory
        const std::string candidate = dir + (dir.back() == '/' ? "" : "/") + name;
        if (executable_file(candidate, error)) return candidate;
    }
    return {};
}

[[noreturn]] void fail(int number) { throw Failure(number, system_text(number)); }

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
    if (words.empty()) fail(ENOENT);
    int error = 0;
    const std::string program = find_on_path(words[0], error);
    if (program.empty()) fail(error);

    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setsigdefault(&attributes, &start_signals.defaults);
    posix_spawnattr_setsigmask(&attributes, &start_signals.mask);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    pid_t pid = 0;
    const int result = ::posix_spawnp(&pid, program.c_str(), nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (result != 0) fail(result);
}

}  // namespace launcher::posix
