// Message boxes on Windows: MessageBoxW with the launcher's text, title and
// Windows style bits as they are (buttons, icon, default button, foreground),
// owned by the window once it is on screen and by no window before. The
// answer is the button pressed.
// Not here: the boxes' texts and what an answer does, keeping input from the
// window while a box is open (the core).
#include "platform/win32/win32_platform.h"

namespace launcher::win32 {

int Win32Platform::do_message_box(const std::string& text, int style, const std::string& title) {
    const int answer = MessageBoxW(box_owner(), widen(text).c_str(), widen(title).c_str(), static_cast<UINT>(style));
    if (answer == 0) throw_last_error();
    return answer;
}

}  // namespace launcher::win32
