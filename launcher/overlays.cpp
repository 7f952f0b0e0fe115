// The overlays (display-help picture and the two instruction panels), the
// back button and the two quit zones.
#include "handlers.h"
#include "launcher.h"

namespace launcher {
namespace {

void open_overlay(Launcher& app, const char* overlay) {
    LauncherWindow& w = app.window();
    w.set_left(overlay, 0);
    w.set_top(overlay, 2610);
    w.set_visible(overlay, true);
}

}  // namespace

void open_display_help(Launcher& app) { open_overlay(app, "Image7"); }
void open_vista_panel(Launcher& app) { open_overlay(app, "FenVista"); }
void open_seven_panel(Launcher& app) { open_overlay(app, "FenSeven"); }

void go_back(Launcher& app) {
    LauncherWindow& w = app.window();
    for (const char* overlay : {"Image7", "FenVista", "FenSeven"}) {
        if (w.visible(overlay)) {
            w.set_visible(overlay, false);
            return;
        }
    }
    app.system().program_end();
}

void quit(Launcher& app) { app.system().program_end(); }

}  // namespace launcher
