// The Windows program's entry point: a GUI-subsystem program (no console)
// that runs the launcher on the Win32 platform. The launcher hands off,
// shows the chooser or the notice, and ends the program itself: run() does
// not return.
// Not here: arguments (the launcher reads none from its command line).
#include "launcher.h"
#include "platform/win32/win32_platform.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    launcher::win32::Win32Platform platform(instance);
    launcher::Launcher app(platform);
    app.run();
}
