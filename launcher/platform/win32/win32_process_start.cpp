// Process start on Windows: CreateProcessW of the command line as it is,
// with no application name, so that Windows' own program search finds its
// first word; shown in the window state the launcher gives
// (STARTF_USESHOWWINDOW). The started program is not waited for and its
// handles are closed at once. A failure's text names the program.
// Not here: which command line and window state (the core), the search
// order (Windows').
#include "platform/win32/win32_platform.h"

namespace launcher::win32 {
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

}  // namespace

void Win32Platform::process_start(const std::string& command_line, int window_state) {
    // CreateProcessW may write into the command line, so it gets a copy of
    // its own.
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

}  // namespace launcher::win32
