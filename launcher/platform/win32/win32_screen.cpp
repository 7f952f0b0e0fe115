// The screen on Windows: the primary monitor's size (GetSystemMetrics) and
// the pixel density the user set (the screen's LOGPIXELSY), read once, in
// twips as the seam gives them. It runs on every start, the hand-off's
// included, and costs a screen DC and nothing of the window.
// Not here: several monitors (only the primary one counts), a density that
// changes while the program runs (the manifest asks for the system's).
#include "platform/win32/win32_platform.h"

namespace launcher::win32 {

int Win32Platform::dpi() {
    if (!dpi_) {
        // The manifest makes the program system-DPI-aware, so this is the
        // user's real setting, not a virtualised 96.
        HDC screen = GetDC(nullptr);
        dpi_ = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
        if (screen) ReleaseDC(nullptr, screen);
        if (dpi_ <= 0) dpi_ = 96;
    }
    return dpi_;
}

float Win32Platform::twips_per_pixel() { return 1440.0f / static_cast<float>(dpi()); }

ScreenSize Win32Platform::screen_size() {
    const float tpp = twips_per_pixel();
    return {static_cast<float>(GetSystemMetrics(SM_CXSCREEN)) * tpp,
            static_cast<float>(GetSystemMetrics(SM_CYSCREEN)) * tpp};
}

}  // namespace launcher::win32
