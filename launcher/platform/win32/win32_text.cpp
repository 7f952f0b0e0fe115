// Caption text on Windows: measured and drawn with GDI in the label's font,
// drawn into a DIB that holds the frame's pixels under the clip, then copied
// back into the frame within the clip.
// Not here: which label shows which text where (the core).
#include <cmath>

#include "platform/win32/win32_platform.h"

namespace launcher::win32 {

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

TextExtent Win32Platform::text_measure(const std::string& text, const Font& font) {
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

void Win32Platform::text_draw(Frame& frame, PixelRect clip, int x, int y, const std::string& text,
                              const Font& font, Rgb colour) {
    if (clip.width <= 0 || clip.height <= 0) return;
    if (!text_dc_) text_dc_ = CreateCompatibleDC(nullptr);
    if (!text_dc_) throw_last_error();
    BITMAPINFO info = top_down_bitmap(clip.width, clip.height);
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(text_dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dib) throw_last_error();
    auto* px = static_cast<std::uint32_t*>(bits);
    const auto index = [&](int cx, int cy) { return static_cast<std::size_t>(cy) * clip.width + cx; };
    // The background under the text is the frame itself, so smoothed edges
    // blend with what the label lies on.
    for (int cy = 0; cy < clip.height; ++cy)
        for (int cx = 0; cx < clip.width; ++cx) {
            const Rgb c = frame.at(clip.x + cx, clip.y + cy);
            px[index(cx, cy)] = std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
        }
    HGDIOBJ old_bitmap = SelectObject(text_dc_, dib);
    HGDIOBJ old_font = SelectObject(text_dc_, font_for(font));
    SetBkMode(text_dc_, TRANSPARENT);
    SetTextColor(text_dc_, RGB(colour.r, colour.g, colour.b));
    const std::wstring wide = widen(text);
    TextOutW(text_dc_, x - clip.x, y - clip.y, wide.c_str(), static_cast<int>(wide.size()));
    GdiFlush();
    SelectObject(text_dc_, old_font);
    SelectObject(text_dc_, old_bitmap);
    for (int cy = 0; cy < clip.height; ++cy)
        for (int cx = 0; cx < clip.width; ++cx) {
            const std::uint32_t v = px[index(cx, cy)];
            frame.set(clip.x + cx, clip.y + cy,
                      {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)});
        }
    DeleteObject(dib);
}

}  // namespace launcher::win32
