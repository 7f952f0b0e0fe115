// The handlers of the window `Vista`, bound to their events by the window
// description.
#pragma once

#include <string>

namespace launcher {

class Launcher;

// Start-up decision.
void on_load(Launcher& app);
// The resolution text of the notice: "(W x H)" from the screen in twips.
std::string resolution_text(float width_twips, float height_twips);
// A number as the resolution text writes it: plain digits when whole, else
// at most seven significant digits, "." as separator whatever the locale.
std::string format_number(float value);

// Version confirmations.
void confirm_windows_xp(Launcher& app);
void confirm_windows_vista(Launcher& app);
void confirm_windows_7(Launcher& app);
void confirm_windows_8(Launcher& app);
void confirm_windows_10(Launcher& app);

// Overlays and exits.
void open_display_help(Launcher& app);
void open_vista_panel(Launcher& app);
void open_seven_panel(Launcher& app);
void go_back(Launcher& app);
void quit(Launcher& app);

// Control panel links.
void link_user_accounts(Launcher& app);
void link_security_center(Launcher& app);

// Hover feedback.
void hover_start_panel(Launcher& app);
void hover_seven_panel(Launcher& app);
void hover_vista_panel(Launcher& app);
void hover_display_help(Launcher& app);
void hover_back_button(Launcher& app);
void hover_vista_validate(Launcher& app);
void hover_seven_validate(Launcher& app);
void hover_windows_xp(Launcher& app);
void hover_windows_vista(Launcher& app);
void hover_windows_7(Launcher& app);
void hover_windows_8(Launcher& app);
void hover_windows_10(Launcher& app);
void hover_seven_link(Launcher& app);
void hover_vista_link_1(Launcher& app);
void hover_vista_link_2(Launcher& app);
void hover_quit_zone(Launcher& app);

}  // namespace launcher
