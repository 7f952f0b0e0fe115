// Process start of the Linux program: which file a bare program name finds
// on PATH, how the command line becomes arguments, the failures it reports,
// and the signal state a started program gets. Each case runs in a fresh
// directory that holds a program of the same name, "cwd", which only a
// PATH that names the current directory may start.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

#include "platform/posix/process_start.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

class ProcessStart : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("launcher-spawn-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "cwd");
        old_cwd_ = fs::current_path();
        fs::current_path(root_ / "cwd");
        old_path_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        // The current directory's copy would say so.
        program(root_ / "cwd", "cwd", true);
    }
    void TearDown() override {
        fs::current_path(old_cwd_);
        ::setenv("PATH", old_path_.c_str(), 1);
        fs::remove_all(root_);
    }

    // A program `tool` in `dir` that records its name tag and arguments.
    void program(const fs::path& dir, const std::string& tag, bool executable) {
        fs::create_directories(dir);
        const fs::path file = dir / "tool";
        std::ofstream(file) << "#!/bin/sh\necho \"" << tag << " $# $*\" >> '" << (root_ / "record").string() << "'\n";
        fs::permissions(file, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
    }

    // What the started program recorded, waiting for it a little.
    std::string record() {
        for (int i = 0; i < 200; ++i) {
            std::ifstream in(root_ / "record");
            std::stringstream text;
            text << in.rdbuf();
            if (!text.str().empty()) return text.str();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return {};
    }

    fs::path root_, old_cwd_;
    std::string old_path_;
};

// PATH as execvp reads it: an empty entry and "." are the current
// directory, a relative entry is taken from it.
TEST_F(ProcessStart, FindsTheFirstExecutableOnPathAsExecvpReadsIt) {
    struct Case {
        const char* path;  // with @ for the test's root
        const char* started;
    };
    const Case cases[] = {
        {"@/a:@/b", "a"},
        {"@/missing:@/a/", "a"},    // a trailing slash is fine
        {"@/noexec:@/b", "b"},      // a file that cannot run is passed over
        {".:@/b", "cwd"},
        {":@/b", "cwd"},            // an empty entry, first,
        {"@/missing::@/b", "cwd"},  // between two others,
        {"@/missing:", "cwd"},      // last,
        {"", "cwd"},                // or alone
        {"@/b:.", "b"},             // the current directory only where PATH has it
        {"../cwd:@/b", "cwd"},      // a relative entry
        {"cwd:@/b", "b"},           // (there is no cwd/cwd)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        fs::remove(root_ / "record");
        program(root_ / "a", "a", true);
        program(root_ / "b", "b", true);
        program(root_ / "noexec", "noexec", false);
        std::string path = c.path;
        for (std::size_t at; (at = path.find('@')) != std::string::npos;) path.replace(at, 1, root_.string());
        ::setenv("PATH", path.c_str(), 1);
        launcher::posix::spawn_command_line("tool");
        EXPECT_EQ(record(), std::string(c.started) + " 0 \n");
    }
}

TEST_F(ProcessStart, SplitsTheRestOfTheLineOnBlanks) {
    program(root_ / "a", "a", true);
    ::setenv("PATH", (root_ / "a").c_str(), 1);
    launcher::posix::spawn_command_line("  tool shell32.dll,Control_RunDLL \t nusrmgr.cpl  ");
    EXPECT_EQ(record(), "a 2 shell32.dll,Control_RunDLL nusrmgr.cpl\n");
}

TEST_F(ProcessStart, ReportsWhatKeptTheProgramFromStarting) {
    struct Case {
        const char* path;
        const char* line;
        int number;
    };
    program(root_ / "noexec", "noexec", false);
    const std::string noexec = (root_ / "noexec").string();
    fs::create_directories(root_ / "text");
    std::ofstream(root_ / "text" / "tool") << "not a program\n";
    fs::permissions(root_ / "text" / "tool", fs::perms::owner_all);
    const std::string text = (root_ / "text").string() + ":/usr/bin";
    const Case cases[] = {
        {"/nonexistent", "tool", ENOENT},    // only the current directory has it
        {"/nonexistent:/usr/bin", "tool", ENOENT},
        {noexec.c_str(), "tool", EACCES},    // found, but it cannot run
        {text.c_str(), "tool", ENOEXEC},     // it runs, but it is no program
        {"/usr/bin:/bin", "", ENOENT},       // nothing to start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " / " + c.line);
        ::setenv("PATH", c.path, 1);
        try {
            launcher::posix::spawn_command_line(c.line);
            ADD_FAILURE() << "started";
        } catch (const launcher::Failure& failure) {
            EXPECT_EQ(failure.number(), c.number);
            EXPECT_EQ(failure.text(), std::strerror(c.number));
        }
    }
    EXPECT_FALSE(fs::exists(root_ / "record")) << "something was started";
}

// The ignored and blocked sets of /proc/PID/status, as one line.
std::string signal_sets(const std::string& status_file) {
    std::ifstream in(status_file);
    std::string line, sets;
    while (std::getline(in, line))
        if (line.rfind("SigIgn:", 0) == 0 || line.rfind("SigBlk:", 0) == 0) sets += line + " ";
    return sets;
}

// The launcher ignores SIGCHLD and GTK ignores SIGPIPE after the start; the
// program it starts must not inherit either, nor a mask set since, while
// what the launcher was started with (SIGHUP ignored, SIGUSR1 blocked) is
// passed on.
TEST_F(ProcessStart, GivesTheProgramTheSignalStateTheLauncherWasStartedWith) {
    const int touched[] = {SIGHUP, SIGPIPE, SIGCHLD, SIGTERM};
    struct sigaction saved[std::size(touched)];
    for (std::size_t i = 0; i < std::size(touched); ++i) ::sigaction(touched[i], nullptr, &saved[i]);
    sigset_t saved_mask, one;
    ::sigprocmask(SIG_BLOCK, nullptr, &saved_mask);

    std::signal(SIGHUP, SIG_IGN);
    for (int number : {SIGPIPE, SIGCHLD, SIGTERM}) std::signal(number, SIG_DFL);
    sigemptyset(&one);
    sigaddset(&one, SIGUSR1);
    ::sigprocmask(SIG_SETMASK, &one, nullptr);
    launcher::posix::remember_start_signals();
    const std::string at_start = signal_sets("/proc/self/status");

    for (int number : {SIGPIPE, SIGCHLD, SIGTERM}) std::signal(number, SIG_IGN);
    sigemptyset(&one);
    sigaddset(&one, SIGUSR2);
    ::sigprocmask(SIG_SETMASK, &one, nullptr);
    fs::create_directories(root_ / "a");
    // grep reads its own state, which exec kept: the shell's own, read while
    // it waits for a child, shows the mask of its wait.
    std::ofstream(root_ / "a" / "tool") << "#!/bin/sh\necho >> '" << (root_ / "record").string()
                                        << "'\nexec grep -E '^Sig(Ign|Blk):' /proc/self/status > '"
                                        << (root_ / "status").string() << "'\n";
    fs::permissions(root_ / "a" / "tool", fs::perms::owner_all);
    ::setenv("PATH", ((root_ / "a").string() + ":/usr/bin:/bin").c_str(), 1);
    launcher::posix::spawn_command_line("tool");
    record();
    std::string started;
    for (int i = 0; i < 200 && started.size() < at_start.size(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        started = signal_sets((root_ / "status").string());
    }

    ::sigprocmask(SIG_SETMASK, &saved_mask, nullptr);
    for (std::size_t i = 0; i < std::size(touched); ++i) ::sigaction(touched[i], &saved[i], nullptr);
    EXPECT_EQ(started, at_start);
}

}  // namespace
