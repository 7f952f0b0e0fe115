// A stand-in for the main program Lancement.exe in the tests under Wine:
// it appends one line to started.txt beside itself, with the directory it
// was started in, its window state and its command line, and ends. No
// window, no console.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring log(path, n);
    log = log.substr(0, log.find_last_of(L"\\/") + 1) + L"started.txt";
    wchar_t cwd[MAX_PATH];
    const DWORD m = GetCurrentDirectoryW(MAX_PATH, cwd);
    const std::wstring line = std::wstring(cwd, m) + L"|" + std::to_wstring(show) + L"|" + GetCommandLineW() + L"\n";
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()), nullptr, 0,
                                          nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()), utf8.data(), bytes, nullptr, nullptr);
    HANDLE f = CreateFileW(log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return 1;
    DWORD put = 0;
    WriteFile(f, utf8.data(), static_cast<DWORD>(utf8.size()), &put, nullptr);
    CloseHandle(f);
    return 0;
}
