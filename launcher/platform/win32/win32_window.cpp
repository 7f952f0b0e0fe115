// The native window on Windows: one borderless WS_POPUP window with no
// taskbar button (WS_EX_TOOLWINDOW) that shows the launcher's frame 1:1 from
// a DIB section, forwards mouse moves, the left button, a lost capture and
// the close request to the event sink, sets the cursor on WM_SETCURSOR and
// carries one tooltip tool over the area the launcher gives; and the event
// pump and message loop that run its messages.
// Nothing here exists before window_create(), which a hand-off never gets
// to, but the pump: a hand-off runs it too (this desktop has always
// started), when no window of the launcher's can have a message waiting.
// Not here: keys, other buttons, resizing, what is drawn, which cursor or
// tooltip shows where (the core), caption text (win32_text.cpp).
#include "platform/win32/win32_platform.h"

#include <commctrl.h>
#include <windowsx.h>

#include "pictures.h"

namespace launcher::win32 {
namespace {

constexpr wchar_t window_class[] = L"LauncherVista";

// One of the launcher's icon images (pictures.h) as a cursor or icon: colour
// with alpha, and a mask where the image is transparent. Null when the
// system refuses: the caller falls back on the system's own.
HICON make_icon(const IconImage& image, bool is_icon, int hot_x, int hot_y) {
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof header;
    header.bV5Width = image.width;
    header.bV5Height = -image.height;  // rows top down
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP colour = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits,
                                      nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (!colour) return nullptr;
    const std::size_t row_bytes = static_cast<std::size_t>((image.width + 15) / 16 * 2);
    std::vector<std::uint8_t> mask(row_bytes * static_cast<std::size_t>(image.height), 0);
    auto* out = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
            const std::size_t i = static_cast<std::size_t>(y) * image.width + x;
            if (p[3] == 0) {
                out[i] = 0;  // black under a set mask bit leaves the screen as it is
                mask[static_cast<std::size_t>(y) * row_bytes + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            } else {
                out[i] = 0xFF000000u | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
            }
        }
    HBITMAP mono = CreateBitmap(image.width, image.height, 1, 1, mask.data());
    ICONINFO info{};
    info.fIcon = is_icon ? TRUE : FALSE;
    info.xHotspot = static_cast<DWORD>(hot_x);
    info.yHotspot = static_cast<DWORD>(hot_y);
    info.hbmMask = mono;
    info.hbmColor = colour;
    HICON made = CreateIconIndirect(&info);
    DeleteObject(colour);
    if (mono) DeleteObject(mono);
    return made;
}

RECT to_rect(PixelRect r) { return {r.x, r.y, r.x + r.width, r.y + r.height}; }

// A 32-bit bitmap of rows top down, blue, green, red and one unused byte a pixel.
BITMAPINFO top_down_bitmap(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

}  // namespace

void Win32Platform::do_window_create(PixelRect place, const std::string& title, EventSink& sink) {
    sink_ = &sink;
    frame_info_ = top_down_bitmap(place.width, place.height);
    void* bits = nullptr;
    frame_bitmap_ = CreateDIBSection(nullptr, &frame_info_, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!frame_bitmap_) throw_last_error();
    frame_ = {place.width, place.height, static_cast<std::uint32_t*>(bits)};

    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = window_proc;
    wc.hInstance = instance_;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = nullptr;  // every pixel comes from the frame
    wc.lpszClassName = window_class;
    icon_ = make_icon(icon_image(IconId::window_icon), true, 0, 0);
    wc.hIcon = icon_;
    wc.hIconSm = icon_;
    if (!RegisterClassExW(&wc)) throw_last_error();
    hwnd_ = CreateWindowExW(WS_EX_TOOLWINDOW, window_class, widen(title).c_str(), WS_POPUP, place.x, place.y,
                            place.width, place.height, nullptr, nullptr, instance_, this);
    if (!hwnd_) throw_last_error();
    cursor_ = LoadCursorW(nullptr, IDC_ARROW);
    // Shown with its first frame, so no empty window ever flashes.
}

// A 32-bit DIB holds blue, green, red and an unused byte: 0x00RRGGBB, the
// frame's own form.
Frame Win32Platform::do_window_frame() {
    GdiFlush();  // GDI has finished with the bits before the core writes them
    return frame_;
}

void Win32Platform::do_window_present() {
    GdiFlush();
    if (!shown_) {
        shown_ = true;
        ShowWindow(hwnd_, SW_SHOWNORMAL);
        SetForegroundWindow(hwnd_);
    } else {
        InvalidateRect(hwnd_, nullptr, FALSE);
    }
    UpdateWindow(hwnd_);
}

void Win32Platform::paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    if (frame_.pixels)
        SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(frame_.width), static_cast<DWORD>(frame_.height), 0, 0, 0,
                          static_cast<UINT>(frame_.height), frame_.pixels, &frame_info_, DIB_RGB_COLORS);
    EndPaint(hwnd_, &ps);
}

HCURSOR Win32Platform::cursor_for(CursorKind kind) {
    switch (kind) {
        case CursorKind::hand:
            if (!hand_) hand_ = make_icon(icon_image(IconId::hand_cursor), false, 16, 16);
            if (hand_) return hand_;
            break;
        case CursorKind::coloured_hand:
            if (!coloured_hand_) coloured_hand_ = make_icon(icon_image(IconId::coloured_hand_cursor), false, 16, 16);
            if (coloured_hand_) return coloured_hand_;
            break;
        case CursorKind::arrow:
            break;
    }
    return LoadCursorW(nullptr, IDC_ARROW);
}

void Win32Platform::do_window_set_cursor(CursorKind cursor) {
    cursor_ = cursor_for(cursor);
    // The pointer is over the window when the launcher asks: show it now,
    // not only at the next WM_SETCURSOR.
    SetCursor(cursor_);
}

void Win32Platform::do_window_set_tooltip(const std::string& text, PixelRect area) {
    if (!tooltip_) {
        if (text.empty()) return;
        // comctl32 is loaded here, not at start, so a hand-off never loads it.
        HMODULE comctl = LoadLibraryW(L"comctl32.dll");
        using InitFn = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
        auto init = comctl ? reinterpret_cast<InitFn>(reinterpret_cast<void*>(GetProcAddress(comctl, "InitCommonControlsEx")))
                           : nullptr;
        INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
        if (!init || !init(&icc)) return;  // no tooltips, the rest works
        tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr,
                                   instance_, nullptr);
        if (!tooltip_) return;
    }
    tip_text_ = widen(text);
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = hwnd_;
    tool.uId = 1;
    tool.rect = to_rect(area);
    tool.hinst = nullptr;
    tool.lpszText = tip_text_.data();
    if (text.empty()) {
        if (tool_added_) SendMessageW(tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        tool_added_ = false;
    } else if (!tool_added_) {
        tool_added_ = SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)) != 0;
    } else {
        SendMessageW(tooltip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
        SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

LRESULT CALLBACK Win32Platform::window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        static_cast<Win32Platform*>(create->lpCreateParams)->hwnd_ = hwnd;
    }
    auto* self = reinterpret_cast<Win32Platform*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProcW(hwnd, message, wparam, lparam);
    // The event sink catches everything itself: nothing unwinds through the
    // system's frames.
    return self->handle(message, wparam, lparam);
}

LRESULT Win32Platform::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_PAINT:
            paint();
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_SETCURSOR:
            if (LOWORD(lparam) == HTCLIENT) {
                SetCursor(cursor_);
                return TRUE;
            }
            break;
        case WM_MOUSEMOVE:
            sink_->mouse_move(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
            return 0;
        case WM_LBUTTONDOWN:
            // The release comes here even when the pointer has left the window.
            SetCapture(hwnd_);
            sink_->press(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
            return 0;
        case WM_LBUTTONUP:
            // The release first: letting the capture go reports it lost.
            sink_->release(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
            if (GetCapture() == hwnd_) ReleaseCapture();
            return 0;
        case WM_CAPTURECHANGED:
            if (reinterpret_cast<HWND>(lparam) != hwnd_) sink_->capture_lost();
            return 0;
        case WM_CLOSE:
            // The window stays until the launcher ends the program.
            sink_->close_requested();
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(hwnd_, message, wparam, lparam);
}

void Win32Platform::do_event_pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));  // left for the message loop
            return;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void Win32Platform::do_run() {
    MSG msg;
    BOOL got;
    while ((got = GetMessageW(&msg, nullptr, 0, 0)) != 0) {
        if (got == -1) throw_last_error();
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

}  // namespace launcher::win32
