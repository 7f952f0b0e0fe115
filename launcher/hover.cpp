// The hover feedback: markers beside the version lines, hover pictures of the
// back and validate buttons, and the tooltips. Each handler only writes
// state; the surfaces around a control undo its hover state.
#include "handlers.h"
#include "launcher.h"
#include "texts.h"

namespace launcher {
namespace {

void copy_picture(LauncherWindow& w, const char* from, const char* to) { w.set_picture(to, w.picture_of(from)); }

void show_marker(LauncherWindow& w, int shown) {
    const char* markers[] = {"Image1", "Image2", "Image3", "Image4", "Image5"};
    for (int i = 0; i < 5; ++i) w.set_visible(markers[i], i + 1 == shown);
}

}  // namespace

void hover_start_panel(Launcher& app) {
    LauncherWindow& w = app.window();
    copy_picture(w, "Image8", "Image6");
    show_marker(w, 0);
    copy_picture(w, "Image12", "Image10");
    copy_picture(w, "Image12", "Image13");
}

void hover_seven_panel(Launcher& app) {
    LauncherWindow& w = app.window();
    copy_picture(w, "Image12", "Image13");
    copy_picture(w, "Image8", "Image6");
}

void hover_vista_panel(Launcher& app) {
    LauncherWindow& w = app.window();
    copy_picture(w, "Image12", "Image10");
    copy_picture(w, "Image8", "Image6");
}

void hover_display_help(Launcher& app) { copy_picture(app.window(), "Image8", "Image6"); }
void hover_back_button(Launcher& app) { copy_picture(app.window(), "Image9", "Image6"); }
void hover_vista_validate(Launcher& app) { copy_picture(app.window(), "Image11", "Image10"); }
void hover_seven_validate(Launcher& app) { copy_picture(app.window(), "Image11", "Image13"); }

void hover_windows_xp(Launcher& app) { show_marker(app.window(), 1); }
void hover_windows_vista(Launcher& app) { show_marker(app.window(), 2); }
void hover_windows_7(Launcher& app) { show_marker(app.window(), 3); }
void hover_windows_8(Launcher& app) { show_marker(app.window(), 4); }
void hover_windows_10(Launcher& app) { show_marker(app.window(), 5); }

void hover_seven_link(Launcher& app) { app.window().set_tooltip("Label7", texts::link_tooltip); }
void hover_vista_link_1(Launcher& app) { app.window().set_tooltip("Label1", texts::link_tooltip); }
void hover_vista_link_2(Launcher& app) { app.window().set_tooltip("Label2", texts::link_tooltip); }
void hover_quit_zone(Launcher& app) { app.window().set_tooltip("Label5", texts::quit_tooltip); }

}  // namespace launcher
