#include "scripted_platform.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix/posix_files.h"
#include "texts.h"

#include <gtest/gtest.h>

namespace launcher::testing {

Desktop* ScriptedPlatform::desktop() {
    if (no_desktop) return nullptr;
    desktop_started = true;
    return this;
}

int ScriptedPlatform::do_message_box(const std::string& text, int style, const std::string& box_title) {
    desktop_call("message_box");
    if (on_box) on_box();
    fallible(Call::box, box_title);
    boxes.push_back({text, style, box_title});
    if (box_title == texts::fatal_error_title) {
        // "Erreur d'exécution N :" and the failure's text after an empty line;
        // a box of another form shows as number -1, which no test expects.
        const std::string head = "Erreur d'ex\xC3\xA9" "cution ";
        const std::size_t colon = text.find(" :\n\n");
        if (style != texts::fatal_error_style || text.rfind(head, 0) != 0 || colon == std::string::npos)
            fatal = Failure(-1, "a fatal error box of another form: " + text);
        else
            fatal = Failure(std::stoi(text.substr(head.size(), colon - head.size())), text.substr(colon + 4));
    }
    if ((style & mb::buttons_mask) == mb::ok) return answer::ok;
    if (answers.empty()) return answer::no;
    const int a = answers.front();
    answers.pop_front();
    return a;
}

void ScriptedPlatform::process_start(const std::string& command_line, int window_state) {
    const std::string program = command_line.substr(0, command_line.find(' '));
    fallible(Call::start, program);
    starts.push_back({command_line, window_state});
}

void ScriptedPlatform::do_event_pump() {
    desktop_call("event_pump");
    ++pumps;
    if (on_pump) on_pump();
}

void ScriptedPlatform::end_program(int status) {
    ended = true;
    exit_status = status;
    open_at_end = static_cast<int>(names_.size());
    for (const auto& [fd, name] : names_) ::close(fd);
    names_.clear();
    throw ProgramEnded{};
}

namespace {

int failure_number_of(Call kind) {
    switch (kind) {
        case Call::box: return ScriptedPlatform::box_failure_number;
        case Call::start: return ENOENT;
        default: return EIO;
    }
}

}  // namespace

std::string to_string(const PlatformCall& call) {
    const char* kinds[] = {"open", "read", "write", "close", "box", "start"};
    return std::string(kinds[static_cast<int>(call.kind)]) + " " + call.on;
}

void ScriptedPlatform::fallible(Call kind, const std::string& on) {
    calls.push_back({kind, on});
    if (!failing_calls.count(calls.size())) return;
    if (failing_with == Fault::out_of_memory) throw std::bad_alloc();
    if (failing_with == Fault::other) throw std::logic_error("a fault of the program (injected)");
    const int number = failure_number_of(kind);
    throw Failure(number, kind == Call::box     ? std::string("message box failed (injected)")
                          : kind == Call::start ? std::string("No such file or directory (injected)")
                                                : std::string("Input/output error (injected)"));
}

System::FileHandle ScriptedPlatform::file_open(const std::string& name) {
    fallible(Call::open, name);
    const int fd = posix::file_open(name);
    names_[fd] = name;
    return fd;
}

std::size_t ScriptedPlatform::file_read(FileHandle file, std::uint64_t offset, void* out, std::size_t size) {
    fallible(Call::read, names_.at(file));
    return posix::file_read(file, offset, out, size);
}

void ScriptedPlatform::file_write(FileHandle file, std::uint64_t offset, const void* data, std::size_t size) {
    fallible(Call::write, names_.at(file));
    posix::file_write(file, offset, data, size);
}

void ScriptedPlatform::file_close(FileHandle file) {
    const std::string name = names_.at(file);
    names_.erase(file);
    try {
        fallible(Call::close, name);
    } catch (...) {
        ::close(file);  // as a real close that fails: the descriptor is gone all the same
        throw;
    }
    posix::file_close(file);
}

std::set<int> ScriptedPlatform::open_files() const {
    std::set<int> fds;
    for (const auto& [fd, name] : names_) fds.insert(fd);
    return fds;
}

void ScriptedPlatform::do_window_create(PixelRect place, const std::string& window_title, EventSink&) {
    desktop_call("window_create");
    if (shown_at) throw std::logic_error("window created twice");
    shown_at = place;
    title = window_title;
    // Filled with a colour no picture holds, so that a pixel the core leaves
    // unpainted shows.
    frame_.assign(static_cast<std::size_t>(place.width) * place.height, 0x00FF00FFu);
}

Frame ScriptedPlatform::do_window_frame() {
    desktop_call("window_frame");
    if (!shown_at) throw std::logic_error("frame asked for before the window exists");
    return {shown_at->width, shown_at->height, frame_.data()};
}

void ScriptedPlatform::do_window_present() {
    desktop_call("window_present");
    if (!shown_at) throw std::logic_error("frame presented before the window exists");
    ++presents;
    presented = {shown_at->width, shown_at->height, frame_};
}

TextExtent ScriptedPlatform::do_text_measure(const std::string& text, const Font&) {
    desktop_call("text_measure");
    return {static_cast<int>(text.size()) * 8, 18};
}

void ScriptedPlatform::do_text_draw(Frame frame, PixelRect clip, int x, int y, const std::string& text, const Font&,
                                 Rgb colour) {
    desktop_call("text_draw");
    const TextExtent e{static_cast<int>(text.size()) * 8, 18};
    for (int py = y + 4; py < y + e.height - 4; ++py)
        for (int px = x; px < x + e.width; ++px)
            if (clip.contains(px, py) && (px - x) % 8 < 6) frame.set(px, py, colour);
}

bool runs_to_end(const std::function<void()>& body) {
    try {
        body();
    } catch (const ProgramEnded&) {
        return true;
    }
    return false;
}

void click(Launcher& app, int x, int y) {
    app.press(x, y);
    app.release(x, y);
}

TempDir::TempDir() {
    char cwd[4096];
    if (!::getcwd(cwd, sizeof cwd)) throw std::runtime_error("getcwd");
    previous_ = cwd;
    char tmpl[] = "/tmp/launcher-test-XXXXXX";
    if (!::mkdtemp(tmpl)) throw std::runtime_error("mkdtemp");
    path_ = tmpl;
    if (::chdir(path_.c_str()) != 0) throw std::runtime_error("chdir");
}

TempDir::~TempDir() {
    if (::chdir(previous_.c_str()) != 0) return;
    const std::string cmd = "rm -rf '" + path_ + "'";
    if (std::system(cmd.c_str()) != 0) return;
}

std::string read_file(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string string_record(const std::string& text, std::size_t length) {
    std::string r;
    r += static_cast<char>(text.size() & 0xFF);
    r += static_cast<char>(text.size() >> 8);
    r += text;
    r.resize(length, '\0');
    return r;
}

bool file_exists(const std::string& name) {
    struct stat st;
    return ::lstat(name.c_str(), &st) == 0;
}

void write_file(const std::string& name, const std::string& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << bytes;
}

bool Harness::start() {
    app.emplace(platform);
    return runs_to_end([&] { app->start(); });
}

bool Harness::move(int x, int y) {
    return runs_to_end([&] { app->mouse_move(x, y); });
}

bool Harness::click(int x, int y) {
    return runs_to_end([&] { testing::click(*app, x, y); });
}

std::string Harness::at(int x, int y) {
    const int i = app->window().hit_test(x, y, platform.tpp);
    return i < 0 ? std::string("<outside>") : app->window().at(i).name;
}

std::size_t call_number(const std::vector<PlatformCall>& log, const PlatformCall& call) {
    for (std::size_t i = 0; i < log.size(); ++i)
        if (log[i] == call) return i + 1;
    return 0;
}

int FaultRun::failure_number() const { return failing == 0 ? 0 : failure_number_of(clean[failing - 1].kind); }

void each_call_failing(const std::function<void(Harness&)>& setup, const std::function<bool(Harness&)>& scenario,
                       const std::function<void(const FaultRun&)>& check, const std::set<std::size_t>& also_failing) {
    std::vector<PlatformCall> clean;
    for (std::size_t failing = 0; failing == 0 || failing <= clean.size(); ++failing) {
        if (also_failing.count(failing)) continue;
        std::string trace = "clean run";
        if (failing > 0) trace = "call " + std::to_string(failing) + " failing: " + to_string(clean[failing - 1]);
        SCOPED_TRACE(trace);
        Harness h;
        setup(h);
        h.platform.calls.clear();
        h.platform.failing_calls = also_failing;
        if (failing > 0) h.platform.failing_calls.insert(failing);
        const bool ended = scenario(h);
        if (failing == 0) clean = h.platform.calls;
        check({h, failing, clean, ended});
    }
}

}  // namespace launcher::testing
