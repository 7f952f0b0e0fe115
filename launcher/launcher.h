// The launcher: the window `Vista` with its handlers, run on a platform.
//
// A platform's entry point makes a Launcher over its System and calls run().
// The Launcher is the desktop's event sink: the user's moves, presses and
// releases at window pixels come in here, and the click rule lives here.
// Every entry point (the start, each input event, each repaint) ends a
// failure that no handler caught, and anything else that escapes, in the
// fatal error box.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "record_files.h"
#include "toolkit.h"
#include "window_description.h"

namespace launcher {

// The main program, which every hand-off starts, found by the system's
// program search.
inline constexpr const char* main_program = "Lancement.exe";

// The window's two layouts, which the load handler chooses between.
enum class Layout { not_chosen, normal, notice };

class Launcher final : public EventSink {
public:
    explicit Launcher(System& system);

    // Starts, then runs the window's events until the program ends.
    [[noreturn]] void run();
    // Runs the load handler, then shows the window with its first frame,
    // unless the load handler ended the program.
    void start();

    // The user's input. A click is a press and a release over the same
    // control; a release elsewhere or a lost capture cancels it. Nothing
    // reaches the window while a message box is open, nor once input has
    // ended.
    void mouse_move(int x, int y) override;
    void press(int x, int y) override;
    void release(int x, int y) override;
    void capture_lost() override;
    // Closing the window through the desktop ends the program, as the quit
    // zone does; nothing is written.
    void close_requested() override;

    System& system() { return system_; }
    // The desktop, started on first use; where none can start the program
    // ends, the platform having said why.
    Desktop& desktop();
    // A modal box of the handlers; no input reaches the window while it is open.
    int message_box(const std::string& text, int style, const std::string& title);
    // A confirmed choice is the launcher's last action: from it on no input
    // reaches a handler, though the hand-off's event pump still lets the
    // desktop draw and take the box away.
    void end_input();
    float twips_per_pixel() const { return tpp_; }

    LauncherWindow& window() { return window_; }
    FileSlot& file_slot() { return slot_; }

    void set_layout(Layout layout) { layout_ = layout; }
    // The main program in the normal layout, the only one that reaches a
    // hand-off; empty before the load handler has chosen and in the notice
    // layout.
    std::string_view launch_command() const { return layout_ == Layout::normal ? main_program : ""; }
    // Starts the launch command with a normal window, lets the waiting
    // events run once and ends the program.
    [[noreturn]] void hand_off();

private:
    template <class Body>
    void entry(Body&& body);
    [[noreturn]] void fatal_error_box(int number, const char* text);
    void dispatch(int control, Event event);
    void after_event(int x, int y);
    void repaint();

    System& system_;
    LauncherWindow window_;
    FileSlot slot_;
    Layout layout_ = Layout::not_chosen;
    float tpp_;  // the system's, read once
    std::optional<int> cursor_control_;  // the control whose cursor shows; none before the first event
    int pressed_ = -1;                   // the control the button went down on; -1 for none
    bool input_shut_ = false;  // while a message box is open, and for good once input has ended
    std::string tooltip_;
    PixelRect tooltip_area_;
};

}  // namespace launcher
