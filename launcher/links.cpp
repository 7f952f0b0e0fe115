// The control panel links of the instruction panels. These are the only
// handlers that catch a failure: a start that fails, for whatever reason,
// running out of memory included, brings an information box instead of the
// fatal error box, and a box that fails is passed over.
#include <exception>

#include "handlers.h"
#include "launcher.h"
#include "texts.h"

namespace launcher {
namespace {

constexpr int link_failure_style = mb::ok + mb::icon_information + mb::default_button2;  // 320

void open_applet(Launcher& app, const char* command_line, const char* failure_text) {
    try {
        app.system().process_start(command_line, window_state::show_minimized);
        return;
    } catch (const std::exception&) {
    }
    try {
        app.message_box(failure_text, link_failure_style, texts::link_failure_title);
    } catch (const std::exception&) {
    }
}

}  // namespace

void link_user_accounts(Launcher& app) {
    open_applet(app, "rundll32.exe shell32.dll,Control_RunDLL nusrmgr.cpl", texts::user_accounts_failure);
}

void link_security_center(Launcher& app) {
    open_applet(app, "rundll32.exe shell32.dll,Control_RunDLL wscui.cpl", texts::security_center_failure);
}

}  // namespace launcher
