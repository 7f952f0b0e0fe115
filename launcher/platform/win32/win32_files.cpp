// Plain file access on Windows: the file part of the seam on Win32 handles.
// Opening creates a missing file empty and never truncates (OPEN_ALWAYS),
// and refuses what is not a disk file (a pipe, a device), whose reads may wait
// for ever and whose writes may be lost; reads and writes go to an offset. A
// FileHandle is an index into the platform's table of open handles.
#include "platform/win32/win32_platform.h"

#include <algorithm>
#include <limits>

namespace launcher::win32 {
namespace {

OVERLAPPED at_offset(std::uint64_t offset) {
    OVERLAPPED where{};
    where.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
    where.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return where;
}

DWORD chunk(std::size_t left) {
    return static_cast<DWORD>(std::min<std::size_t>(left, std::numeric_limits<DWORD>::max()));
}

}  // namespace

System::FileHandle Win32Platform::file_open(const std::string& name) {
    const std::wstring wide = widen(name);
    const HANDLE h = CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // The file's name fills the inserts of the system's text.
    if (h == INVALID_HANDLE_VALUE) throw system_failure(GetLastError(), wide);
    if (GetFileType(h) != FILE_TYPE_DISK) {
        CloseHandle(h);
        throw system_failure(ERROR_ACCESS_DENIED, wide);
    }
    for (std::size_t i = 0; i < files_.size(); ++i)
        if (files_[i] == INVALID_HANDLE_VALUE) {
            files_[i] = h;
            return static_cast<FileHandle>(i);
        }
    files_.push_back(h);
    return static_cast<FileHandle>(files_.size() - 1);
}

std::size_t Win32Platform::file_read(FileHandle file, std::uint64_t offset, void* out, std::size_t size) {
    auto* p = static_cast<char*>(out);
    std::size_t done = 0;
    while (done < size) {
        OVERLAPPED where = at_offset(offset + done);
        DWORD got = 0;
        if (!ReadFile(files_.at(static_cast<std::size_t>(file)), p + done, chunk(size - done), &got, &where)) {
            if (GetLastError() == ERROR_HANDLE_EOF) break;
            throw_last_error();
        }
        if (got == 0) break;  // end of the file
        done += got;
    }
    return done;
}

void Win32Platform::file_write(FileHandle file, std::uint64_t offset, const void* data, std::size_t size) {
    const auto* p = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        OVERLAPPED where = at_offset(offset + done);
        DWORD put = 0;
        if (!WriteFile(files_.at(static_cast<std::size_t>(file)), p + done, chunk(size - done), &put, &where))
            throw_last_error();
        if (put == 0) throw system_failure(ERROR_DISK_FULL);
        done += put;
    }
}

void Win32Platform::file_close(FileHandle file) {
    // The slot is free again even when the close itself fails.
    HANDLE& h = files_.at(static_cast<std::size_t>(file));
    const HANDLE closing = h;
    h = INVALID_HANDLE_VALUE;
    if (!CloseHandle(closing)) throw_last_error();
}

}  // namespace launcher::win32
