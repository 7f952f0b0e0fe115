// The launcher's persistent state: two record files in the current
// directory, used one at a time through a single file slot.
//
// A record file is a plain byte file of fixed-length records numbered from 1.
// A string record is a 16-bit little-endian byte count, the string in the
// Windows ANSI code page (here: Windows-1252) and filler up to the next record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/platform.h"

namespace launcher {

inline constexpr const char* choice_file_name = "Syst\xC3\xA8meStart.vrk";  // SystèmeStart.vrk
inline constexpr int choice_record_length = 100;
inline constexpr const char* marker_file_name = "LanceProgramme.tmp";
inline constexpr int marker_record_length = 10;

// At most one record file open at a time.
class FileSlot {
public:
    explicit FileSlot(System& system) : system_(system) {}
    FileSlot(const FileSlot&) = delete;
    FileSlot& operator=(const FileSlot&) = delete;

    // Closing the slot when nothing is open does nothing.
    void close();
    void open(const std::string& name, int record_length);

    // Reads record n as a string. A record wholly past the end of the file is
    // the empty string; a damaged record is read without leaving the record
    // or the file.
    std::string read_string(int record);
    // Writes the whole record n: count, string and zero filler.
    void write_string(int record, const std::string& text);

private:
    System& system_;
    std::optional<System::FileHandle> handle_;
    int record_length_ = 0;
};

// Record 1 of the launch marker, unchanged; creates an empty marker when
// there is none.
std::string marker_read(FileSlot& slot);
// Records the display name and OS code in the choice file, then "1" in the
// launch marker; both files are closed afterwards.
void choice_write(FileSlot& slot, const std::string& display_name, const std::string& os_code);

}  // namespace launcher
