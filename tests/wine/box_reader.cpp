// Reads a message box on the Windows desktop, for the tests under Wine: the
// box titled TITLE is found, and its buttons, default button and text are
// written to OUT in UTF-8:
//   buttons: 6 7
//   default: 7
//   <the text, line breaks as they are>
// usage: box_reader.exe TITLE OUT
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdlib>
#include <string>

namespace {

std::string utf8(const std::wstring& s) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, s.c_str(), static_cast<int>(s.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, s.c_str(), static_cast<int>(s.size()), out.data(), n, nullptr, nullptr);
    return out;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    if (__argc != 3) return 2;
    HWND box = FindWindowW(L"#32770", __wargv[1]);
    if (!box) return 1;
    std::string report = "buttons:";
    int default_id = 0;
    for (int id : {IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO}) {
        HWND b = GetDlgItem(box, id);
        if (!b || !IsWindowVisible(b)) continue;
        report += ' ';
        report += std::to_string(id);
        // The default button is the one drawn as default, which Enter presses.
        if ((GetWindowLongW(b, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON) default_id = id;
    }
    report += "\ndefault: ";
    report += std::to_string(default_id);
    report += '\n';
    // The text of a message box is its static control 0xFFFF.
    HWND text = GetDlgItem(box, 0xFFFF);
    const int length = text ? GetWindowTextLengthW(text) : 0;
    std::wstring buffer(static_cast<std::size_t>(length) + 1, L'\0');
    if (text) GetWindowTextW(text, buffer.data(), length + 1);
    buffer.resize(static_cast<std::size_t>(length));
    report += utf8(buffer);
    HANDLE f = CreateFileW(__wargv[2], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return 1;
    DWORD put = 0;
    WriteFile(f, report.data(), static_cast<DWORD>(report.size()), &put, nullptr);
    CloseHandle(f);
    return 0;
}
