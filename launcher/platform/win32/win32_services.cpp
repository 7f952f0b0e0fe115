// Dialog and process services on Windows: screen size, message boxes,
// process start, event pump, the message loop and program end, plus the
// UTF-8/UTF-16 conversion and the system's error texts.
// Not here: files (win32_files.cpp), the window (win32_window.cpp), text
// (win32_text.cpp).
#include "platform/win32/win32_platform.h"

namespace launcher::win32 {

std::wstring widen(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

std::string narrow(const std::wstring& utf16) {
    if (utf16.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), out.data(), n, nullptr,
                        nullptr);
    return out;
}

namespace {

// The program a command line starts: its first word, or the quoted text it
// opens with.
std::wstring program_of(const std::wstring& command_line) {
    if (!command_line.empty() && command_line.front() == L'"') {
        const std::size_t end = command_line.find(L'"', 1);
        return command_line.substr(1, end == std::wstring::npos ? std::wstring::npos : end - 1);
    }
    return command_line.substr(0, command_line.find_first_of(L" \t"));
}

bool is_digit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// The system's texts name what failed by inserts, %1 to %99, maybe with a
// !format! after the number: each becomes the subject.
std::wstring fill_inserts(const std::wstring& text, const std::wstring& subject) {
    std::wstring out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == L'%' && i + 1 < text.size() && is_digit(text[i + 1]) && text[i + 1] != L'0') {
            std::size_t end = i + 2;
            if (end < text.size() && is_digit(text[end])) ++end;
            if (end < text.size() && text[end] == L'!') {
                const std::size_t close = text.find(L'!', end + 1);
                if (close != std::wstring::npos) end = close + 1;
            }
            out += subject;
            i = end;
        } else {
            out += text[i++];
        }
    }
    return out;
}

}  // namespace

Failure system_failure(DWORD number, const std::wstring& subject) {
    wchar_t* text = nullptr;
    const DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        number, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = n && text ? fill_inserts(std::wstring(text, n), subject) : std::wstring();
    if (text) LocalFree(text);
    while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' || message.back() == L' '))
        message.pop_back();
    if (message.empty()) message = L"Erreur syst\u00e8me " + std::to_wstring(number);
    return Failure(static_cast<int>(number), narrow(message));
}

void throw_last_error() { throw system_failure(GetLastError()); }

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

int Win32Platform::do_message_box(const std::string& text, int style, const std::string& title) {
    const int answer = MessageBoxW(box_owner(), widen(text).c_str(), widen(title).c_str(), static_cast<UINT>(style));
    if (answer == 0) throw_last_error();
    return answer;
}

void Win32Platform::process_start(const std::string& command_line, int window_state) {
    // No application name: the first word of the command line is looked up
    // by Windows' own program search. CreateProcessW may write into the
    // command line, so it gets a copy of its own.
    std::wstring line = widen(command_line);
    std::vector<wchar_t> buffer(line.begin(), line.end());
    buffer.push_back(L'\0');
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(window_state);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        throw system_failure(GetLastError(), program_of(line));
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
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
