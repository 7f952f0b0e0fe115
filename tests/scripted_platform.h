// A scripted platform for driving the real core without a screen: both parts
// of the seam in one object. A given screen size, message boxes answered from
// a queue, process starts recorded, real files in the current directory, a
// log of every call that can fail with any of them failing on demand, and a
// frame buffer for what the window shows.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "launcher.h"
#include "platform/platform.h"

namespace launcher::testing {

// Thrown by program_end: only the harness catches it, so nothing after a
// program end runs.
struct ProgramEnded {};

struct ShownBox {
    std::string text;
    int style;
    std::string title;
};

struct Started {
    std::string command_line;
    int window_state;
};

// The platform calls that can fail.
enum class Call { open, read, write, close, box, start };

struct PlatformCall {
    Call kind;
    std::string on;  // the file name, the box title or the program started
    bool operator==(const PlatformCall& o) const { return kind == o.kind && on == o.on; }
};
std::string to_string(const PlatformCall& call);

// A copy of a frame as the window showed it.
struct ShownFrame {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    Rgb at(int x, int y) const { return rgb_of(pixels[static_cast<std::size_t>(y) * width + x]); }
};

class ScriptedPlatform : public System, public Desktop {
public:
    ScreenSize screen{19200, 11520};
    float tpp = 15;

    // Answers for the message boxes, in order; an empty queue answers No.
    std::deque<int> answers;
    std::vector<ShownBox> boxes;
    std::vector<Started> starts;

    // Every fallible call so far, in order; the calls whose number (from 1 in
    // this log) is in `failing_calls` fail: a file call with EIO, a message box
    // with box_failure_number, a process start with ENOENT. They throw
    // Failure, or what `failing_with` says a call may throw besides.
    std::vector<PlatformCall> calls;
    std::set<std::size_t> failing_calls;
    static constexpr int box_failure_number = 1400;
    enum class Fault { failure, out_of_memory, other };
    Fault failing_with = Fault::failure;

    int pumps = 0;
    bool ended = false;
    int exit_status = -1;
    int open_at_end = 0;  // files still open when the program ended
    std::optional<Failure> fatal;  // the number and text the fatal error box showed
    bool no_desktop = false;  // the desktop cannot start
    bool desktop_started = false;

    std::optional<PixelRect> shown_at;
    std::string title;
    int presents = 0;
    ShownFrame presented;  // what the window showed at its last present
    CursorKind cursor = CursorKind::arrow;
    std::string tooltip;
    PixelRect tooltip_area;
    // Events to deliver from inside the event pump, and while a box is open.
    std::function<void()> on_pump;
    std::function<void()> on_box;
    // Called with the name of each desktop call as it begins ("window_create",
    // "window_frame", "window_present", "text_measure", "text_draw", ...), so
    // that a test can make one fail.
    std::function<void(const std::string& call)> on_desktop_call;

    ScreenSize screen_size() override { return screen; }
    float twips_per_pixel() override { return tpp; }
    void process_start(const std::string& command_line, int window_state) override;
    void end_program(int status) override;
    Desktop* desktop() override;
    Desktop* started_desktop() override { return desktop_started ? this : nullptr; }

    int do_message_box(const std::string& text, int style, const std::string& title) override;
    void do_event_pump() override;
    void do_run() override {}

    FileHandle file_open(const std::string& name) override;
    std::size_t file_read(FileHandle file, std::uint64_t offset, void* out, std::size_t size) override;
    void file_write(FileHandle file, std::uint64_t offset, const void* data, std::size_t size) override;
    void file_close(FileHandle file) override;
    std::set<int> open_files() const;

    void do_window_create(PixelRect place, const std::string& title, EventSink& sink) override;
    Frame do_window_frame() override;
    void do_window_present() override;
    void do_window_set_cursor(CursorKind c) override {
        desktop_call("window_set_cursor");
        cursor = c;
    }
    void do_window_set_tooltip(const std::string& text, PixelRect area) override {
        desktop_call("window_set_tooltip");
        tooltip = text;
        tooltip_area = area;
    }
    // Text in a plain block font: 8 px a character, 18 px high.
    TextExtent do_text_measure(const std::string& text, const Font& font) override;
    void do_text_draw(Frame frame, PixelRect clip, int x, int y, const std::string& text, const Font& font,
                   Rgb colour) override;

private:
    void fallible(Call kind, const std::string& on);
    void desktop_call(const std::string& call) {
        if (on_desktop_call) on_desktop_call(call);
    }
    std::map<int, std::string> names_;
    std::vector<std::uint32_t> frame_;
};

// Runs `body` until the program ends; returns whether it ended.
bool runs_to_end(const std::function<void()>& body);

// A press and a release at one window pixel, as the desktop delivers a click.
void click(Launcher& app, int x, int y);

// A fresh temporary directory as the current directory for one test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::string previous_;
};

std::string read_file(const std::string& name);  // "" when missing
// A string record as the launcher writes it: count, text and zero filler.
std::string string_record(const std::string& text, std::size_t length);
bool file_exists(const std::string& name);
void write_file(const std::string& name, const std::string& bytes);

// A started launcher on a scripted platform, in a fresh directory.
struct Harness {
    TempDir dir;
    ScriptedPlatform platform;
    std::optional<Launcher> app;

    // Builds the launcher and runs start(); returns whether the program ended.
    bool start();
    bool move(int x, int y);
    bool click(int x, int y);
    // The control that takes the mouse at a window pixel.
    std::string at(int x, int y);
    LauncherWindow& window() { return app->window(); }
};

// The number (from 1) of the first call of a log that matches; 0 when none does.
std::size_t call_number(const std::vector<PlatformCall>& log, const PlatformCall& call);

// One run of a scenario under the fault driver.
struct FaultRun {
    Harness& h;
    std::size_t failing;  // the number of the failing call; 0 on the clean run
    const std::vector<PlatformCall>& clean;  // the calls of the clean run
    bool ended;  // whether the program ended
    // The failing call; empty on the clean run.
    std::optional<PlatformCall> failed() const {
        return failing == 0 ? std::nullopt : std::optional<PlatformCall>(clean[failing - 1]);
    }
    // The number the failure of the failing call carries.
    int failure_number() const;
};

// Runs a scenario once clean to count its fallible calls, then once for each
// of those calls with that call failing, each time in a fresh harness: `setup`
// prepares it (files, start, clicks), then the call log starts afresh and
// `scenario` runs, returning whether the program ended; `check` looks at the
// outcome of every run, the clean one included. The calls numbered in
// `also_failing` fail in every run, the clean one too.
void each_call_failing(const std::function<void(Harness&)>& setup, const std::function<bool(Harness&)>& scenario,
                       const std::function<void(const FaultRun&)>& check, const std::set<std::size_t>& also_failing = {});

}  // namespace launcher::testing
