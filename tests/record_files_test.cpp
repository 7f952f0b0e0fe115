// The record files: their bytes, the file slot, and what each failure leaves.
#include <gtest/gtest.h>

#include "record_files.h"
#include "scripted_platform.h"

using namespace launcher;
using namespace launcher::testing;

namespace {

std::string bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}

std::string record(const std::string& text, std::size_t length) {
    std::string r = bytes({static_cast<int>(text.size()), 0}) + text;
    r.resize(length, '\0');
    return r;
}

const std::string choice = choice_file_name;
const std::string marker = marker_file_name;

}  // namespace

TEST(RecordFiles, ChoiceInEmptyDirectoryWritesBothFilesExactly) {
    TempDir dir;
    ScriptedPlatform p;
    FileSlot slot(p);
    choice_write(slot, "Windows 7", "W7");
    EXPECT_EQ(read_file(choice), record("Windows 7", 100) + record("W7", 100));
    EXPECT_EQ(read_file(marker), record("1", 10));
    EXPECT_EQ(read_file(marker).substr(0, 3), bytes({0x01, 0x00, 0x31}));
    EXPECT_FALSE(slot.is_open());
    EXPECT_TRUE(p.open_files().empty());
}
