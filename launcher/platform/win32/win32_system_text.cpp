// The system's texts on Windows: the conversion between the core's UTF-8
// and the system's UTF-16 at the seam, and the system's own text for an
// error number (FormatMessageW, in the user's language), its inserts filled
// with what failed.
// Not here: the launcher's own texts (texts.h), which error a call reports
// (each call's file).
#include "platform/win32/win32_platform.h"
#include "texts.h"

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
    if (message.empty()) return Failure(static_cast<int>(number), texts::unknown_system_error(static_cast<int>(number)));
    return Failure(static_cast<int>(number), narrow(message));
}

void throw_last_error() { throw system_failure(GetLastError()); }

}  // namespace launcher::win32
