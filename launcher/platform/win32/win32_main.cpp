// The Windows program's entry point: a GUI-subsystem program (no console)
// that runs the launcher on the Win32 platform and then the message loop.
#include "launcher.h"
#include "platform/win32/win32_platform.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    launcher::win32::Win32Platform platform(instance);
    launcher::Launcher app(platform);
    platform.on_mouse_move = [&app](int x, int y) { app.mouse_move(x, y); };
    platform.on_press = [&app](int x, int y) { app.press(x, y); };
    platform.on_release = [&app](int x, int y) { app.release(x, y); };
    try {
        app.start();
    } catch (const launcher::Failure& failure) {
        // Handlers' failures end in the fatal box inside the core; this is
        // the window itself failing to come up.
        platform.fatal_error_box(failure);
    } catch (const std::exception& e) {
        platform.fatal_error_box(launcher::Failure(0, e.what()));
    }
    return platform.run();
}
