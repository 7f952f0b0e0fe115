// The five version confirmations: a Yes/No question, then on Yes the choice
// write and the hand-off.
#include "handlers.h"
#include "launcher.h"
#include "texts.h"

namespace launcher {
namespace {

constexpr int warning_style = mb::yes_no + mb::icon_exclamation + mb::default_button2;        // 308
constexpr int information_style = mb::yes_no + mb::icon_information + mb::default_button2;  // 324

void confirm(Launcher& app, const char* prompt, int style, const char* title, const char* display_name,
             const char* os_code) {
    if (app.message_box(prompt, style, title) != answer::yes) return;
    app.end_input();
    choice_write(app.file_slot(), display_name, os_code);
    app.hand_off();
}

}  // namespace

void confirm_windows_xp(Launcher& app) {
    confirm(app, texts::prompt_windows_xp, warning_style, texts::warning_title, "Windows XP", "XP");
}
void confirm_windows_vista(Launcher& app) {
    confirm(app, texts::prompt_windows_vista, warning_style, texts::warning_title, "Windows Vista", "Vista");
}
void confirm_windows_7(Launcher& app) {
    confirm(app, texts::prompt_windows_7, warning_style, texts::warning_title, "Windows 7", "W7");
}
void confirm_windows_8(Launcher& app) {
    confirm(app, texts::prompt_windows_8, information_style, texts::information_title, "Windows 8", "W8");
}
void confirm_windows_10(Launcher& app) {
    confirm(app, texts::prompt_windows_10, information_style, texts::information_title, "Windows 10", "W10");
}

}  // namespace launcher
