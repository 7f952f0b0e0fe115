// The launcher: the window `Vista` with its handlers, run on a platform.
//
// The platform creates a Launcher, calls start() once, and then feeds it the
// user's mouse moves and clicks at window pixels. Every handler runs through
// dispatch(), where a failure that no handler caught ends in the fatal error
// box.
#pragma once

#include <string>

#include "record_files.h"
#include "toolkit.h"
#include "window_description.h"

namespace launcher {

class Launcher {
public:
    explicit Launcher(Platform& platform);

    // Runs the load handler, then shows the window with its first frame,
    // unless the load handler ended the program.
    void start();
    void mouse_move(int x, int y);
    // The left button going down and coming up: a click on the control under
    // the pointer when it comes up over the control it went down on.
    void press(int x, int y);
    void release(int x, int y);
    void click(int x, int y) {
        press(x, y);
        release(x, y);
    }

    Platform& platform() { return platform_; }
    Window& window() { return window_; }
    const Window& window() const { return window_; }
    FileSlot& file_slot() { return slot_; }
    std::string& launch_command() { return launch_command_; }

private:
    void dispatch(int control, Event event);
    void after_event(int x, int y);
    void repaint();

    Platform& platform_;
    Window window_;
    FileSlot slot_;
    std::string launch_command_;
    float tpp_ = 15;
    int cursor_control_ = -2;
    int pressed_ = -1;
    std::string tooltip_;
    PixelRect tooltip_area_;
};

}  // namespace launcher
