// Caption text on Windows: measured and drawn with GDI in the label's font
// at the screen's pixel density, straight into the window's frame (a DIB
// section) within the clip.
// Not here: which label shows which text where (the core).
#include <cmath>
#include <stdexcept>

#include "platform/win32/win32_platform.h"

namespace launcher::win32 {

// The one font kept is made anew only when a caption asks for another.
HFONT Win32Platform::font_for(const Font& font) {
    if (font_ && font_key_.face == font.face && font_key_.points == font.points && font_key_.weight == font.weight &&
        font_key_.charset == font.charset)
        return font_;
    if (font_) DeleteObject(font_);
    const int height = -static_cast<int>(std::lround(static_cast<double>(font.points) * dpi() / 72.0));
    font_ = CreateFontW(height, 0, 0, 0, font.weight, FALSE, FALSE, FALSE, static_cast<DWORD>(font.charset),
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                        widen(font.face).c_str());
    if (!font_) throw_last_error();
    font_key_ = font;
    return font_;
}

TextExtent Win32Platform::do_text_measure(const std::string& text, const Font& font) {
    if (!text_dc_) text_dc_ = CreateCompatibleDC(nullptr);
    if (!text_dc_) throw_last_error();
    HGDIOBJ old = SelectObject(text_dc_, font_for(font));
    const std::wstring wide = widen(text);
    SIZE size{};
    const BOOL ok = GetTextExtentPoint32W(text_dc_, wide.c_str(), static_cast<int>(wide.size()), &size);
    SelectObject(text_dc_, old);
    if (!ok) throw_last_error();
    return {static_cast<int>(size.cx), static_cast<int>(size.cy)};
}

// The frame is the window's DIB section, so the text lands in it where it
// lies and its smoothed edges blend with what the label lies on.
void Win32Platform::do_text_draw(Frame frame, PixelRect clip, int x, int y, const std::string& text, const Font& font,
                              Rgb colour) {
    if (clip.width <= 0 || clip.height <= 0) return;
    if (frame.pixels != frame_.pixels) throw std::logic_error("text drawn outside the window's frame");
    if (!text_dc_) text_dc_ = CreateCompatibleDC(nullptr);
    if (!text_dc_) throw_last_error();
    // What can throw comes first, so the DC is never left holding the frame.
    HFONT hfont = font_for(font);
    const std::wstring wide = widen(text);
    HGDIOBJ old_bitmap = SelectObject(text_dc_, frame_bitmap_);
    HGDIOBJ old_font = SelectObject(text_dc_, hfont);
    const int saved = SaveDC(text_dc_);
    IntersectClipRect(text_dc_, clip.x, clip.y, clip.x + clip.width, clip.y + clip.height);
    SetBkMode(text_dc_, TRANSPARENT);
    SetTextColor(text_dc_, RGB(colour.r, colour.g, colour.b));
    TextOutW(text_dc_, x, y, wide.c_str(), static_cast<int>(wide.size()));
    RestoreDC(text_dc_, saved);
    SelectObject(text_dc_, old_font);
    SelectObject(text_dc_, old_bitmap);
    GdiFlush();
}

}  // namespace launcher::win32
