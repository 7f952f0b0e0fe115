// The rest of the system part on Windows: the end of the program, and the
// platform object's own end. The desktop is this same object, so it has
// nothing to start late (win32_platform.h).
// Not here: the screen (win32_screen.cpp), process start
// (win32_process_start.cpp), files (win32_files.cpp), the system's texts
// (win32_system_text.cpp).
#include "platform/win32/win32_platform.h"

namespace launcher::win32 {

void Win32Platform::end_program(int status) {
    // The system closes every handle, the open record file included, and
    // takes the window with the process.
    ExitProcess(static_cast<UINT>(status));
}

Win32Platform::~Win32Platform() {
    for (HANDLE h : files_)
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    if (text_dc_) DeleteDC(text_dc_);
    if (font_) DeleteObject(font_);
    if (frame_bitmap_) DeleteObject(frame_bitmap_);
}

}  // namespace launcher::win32
