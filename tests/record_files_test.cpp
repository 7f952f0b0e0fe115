// The record files: their bytes, the file slot, and what every failure
// leaves behind in the choice file and the launch marker.
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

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

std::string record(const std::string& text, std::size_t length) { return string_record(text, length); }

const std::string choice = choice_file_name;
const std::string marker = marker_file_name;

// The version line of Windows XP on the start panel, in window pixels.
constexpr int xp_x = 150, xp_y = 293;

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

TEST(RecordFiles, ChoiceFileNameIsTheAccentedNameInUtf8) {
    TempDir dir;
    ScriptedPlatform p;
    FileSlot slot(p);
    choice_write(slot, "Windows 7", "W7");
    EXPECT_TRUE(file_exists("Syst\xC3\xA8meStart.vrk"));
}

TEST(RecordFiles, LongerFilesKeepTheirBytesPastWhatIsWritten) {
    TempDir dir;
    std::string old_choice(300, '\0');
    for (std::size_t i = 0; i < old_choice.size(); ++i) old_choice[i] = static_cast<char>('a' + i % 26);
    const std::string old_marker = std::string("\x05\x00", 2) + "XXXXXXXXtail-bytes";
    write_file(choice, old_choice);
    write_file(marker, old_marker);
    ScriptedPlatform p;
    FileSlot slot(p);
    choice_write(slot, "Windows 7", "W7");
    const std::string now = read_file(choice);
    ASSERT_EQ(now.size(), 300u);
    EXPECT_EQ(now.substr(0, 200), record("Windows 7", 100) + record("W7", 100));
    EXPECT_EQ(now.substr(200), old_choice.substr(200));
    EXPECT_EQ(read_file(marker), record("1", 10) + old_marker.substr(10));
}

TEST(RecordFiles, ShorterChoiceOverALongerOneIsReadBackAtItsOwnCount) {
    TempDir dir;
    ScriptedPlatform p;
    FileSlot slot(p);
    choice_write(slot, "Windows Vista", "Vista");
    choice_write(slot, "Windows 7", "W7");
    const std::string now = read_file(choice);
    EXPECT_EQ(now.substr(0, 2), bytes({9, 0}));
    slot.open(choice, choice_record_length);
    EXPECT_EQ(slot.read_string(1), "Windows 7");
    EXPECT_EQ(slot.read_string(2), "W7");
    slot.close();
}

TEST(RecordFiles, MarkerReadReturnsRecordOneUnchangedAndNeverWrites) {
    struct Case {
        const char* what;
        std::string file;  // nullopt-like: "<missing>" means no file
        std::string expected;
    };
    const Case cases[] = {
        {"missing", "<missing>", ""},
        {"empty", "", ""},
        {"one", record("1", 10), "1"},
        {"blank then one", record(" 1", 10), " 1"},
        {"one then blank", record("1 ", 10), "1 "},
        {"eleven", record("11", 10), "11"},
        {"empty string", record("", 10), ""},
        {"one with junk filler", bytes({1, 0}) + "1\xff\xff\xff\xff\xff\xff\xff", "1"},
        {"count over the record", bytes({0x40, 0x00}) + "12345678" + "9abcdef", "12345678"},
        {"count cut short by the end", bytes({5, 0}) + "1", "1"},
        {"one byte only", bytes({1}), ""},
        {"huge count", bytes({0xff, 0xff}) + "1", "1"},
        {"ansi byte", bytes({1, 0, 0xE8}), "\xC3\xA8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        if (c.file != "<missing>") write_file(marker, c.file);
        ScriptedPlatform p;
        FileSlot slot(p);
        EXPECT_EQ(marker_read(slot), c.expected);
        EXPECT_TRUE(file_exists(marker));
        EXPECT_EQ(read_file(marker), c.file == "<missing>" ? "" : c.file);
        EXPECT_FALSE(slot.is_open());
    }
}

TEST(RecordFiles, RecordWhollyPastTheEndIsEmpty) {
    TempDir dir;
    write_file(choice, record("Windows XP", 100));
    ScriptedPlatform p;
    FileSlot slot(p);
    slot.open(choice, choice_record_length);
    EXPECT_EQ(slot.read_string(1), "Windows XP");
    EXPECT_EQ(slot.read_string(2), "");
    EXPECT_EQ(slot.read_string(7), "");
    slot.close();
    slot.close();  // closing an empty slot is harmless
}

TEST(RecordFiles, HandOffStartsNormalPumpsOnceAndEnds) {
    TempDir dir;
    ScriptedPlatform p;
    ASSERT_NE(p.desktop(), nullptr);  // a window is up: its events can be waiting
    std::vector<std::string> order;
    p.on_pump = [&] { order.push_back("pump after " + std::to_string(p.starts.size()) + " start"); };
    EXPECT_TRUE(runs_to_end([&] { hand_off(p, "Lancement.exe"); }));
    ASSERT_EQ(p.starts.size(), 1u);
    EXPECT_EQ(p.starts[0].command_line, "Lancement.exe");
    EXPECT_EQ(p.starts[0].window_state, window_state::show_normal);
    EXPECT_EQ(p.pumps, 1);
    EXPECT_EQ(order, std::vector<std::string>{"pump after 1 start"});
    EXPECT_TRUE(p.ended);
}

// What the files hold after a confirmed choice whose n-th file operation
// fails, for every n in turn.
TEST(RecordFiles, EveryFileOperationOfAConfirmedChoiceFailingInTurn) {
    const std::string old_choice = record("Windows Vista", 100) + record("Vista", 100);
    const std::string new_choice = record("Windows XP", 100) + record("XP", 100);
    const std::string half_choice = record("Windows XP", 100) + record("Vista", 100);

    // A clean run tells which operations a confirmed choice makes.
    std::vector<std::pair<FileOp, std::string>> ops;
    {
        Harness h;
        write_file(choice, old_choice);
        ASSERT_FALSE(h.start());
        h.platform.file_log.clear();
        h.platform.answers = {answer::yes};
        ASSERT_TRUE(h.click(xp_x, xp_y));
        ops = h.platform.file_log;
    }
    struct Expect {
        FileOp op;
        std::string file;
        std::string choice_after;
        std::string marker_after;
    };
    const Expect expected[] = {
        {FileOp::open, choice, old_choice, ""},
        {FileOp::write, choice, old_choice, ""},
        {FileOp::write, choice, half_choice, ""},
        {FileOp::close, choice, new_choice, ""},
        {FileOp::open, marker, new_choice, ""},
        {FileOp::write, marker, new_choice, ""},
        {FileOp::close, marker, new_choice, record("1", 10)},
    };
    ASSERT_EQ(ops.size(), std::size(expected));
    for (std::size_t k = 0; k < ops.size(); ++k) {
        SCOPED_TRACE("failing operation " + std::to_string(k + 1));
        const Expect& e = expected[k];
        ASSERT_EQ(ops[k].first, e.op);
        ASSERT_EQ(ops[k].second, e.file);
        Harness h;
        write_file(choice, old_choice);
        ASSERT_FALSE(h.start());
        h.platform.fail_at = h.platform.file_log.size() + k + 1;
        h.platform.answers = {answer::yes};
        EXPECT_TRUE(h.click(xp_x, xp_y));
        ASSERT_TRUE(h.platform.fatal.has_value());
        EXPECT_EQ(h.platform.fatal->number(), EIO);
        EXPECT_TRUE(h.platform.starts.empty());
        EXPECT_EQ(h.platform.pumps, 0);
        EXPECT_EQ(read_file(choice), e.choice_after);
        EXPECT_EQ(read_file(marker), e.marker_after);
        EXPECT_TRUE(h.platform.open_files().empty());
    }
}

TEST(RecordFiles, MainProgramThatCannotStartLeavesBothFilesWritten) {
    Harness h;
    h.platform.missing_programs = {"Lancement.exe"};
    ASSERT_FALSE(h.start());
    h.platform.answers = {answer::yes};
    EXPECT_TRUE(h.click(xp_x, xp_y));
    ASSERT_TRUE(h.platform.fatal.has_value());
    EXPECT_EQ(h.platform.fatal->number(), ENOENT);
    EXPECT_EQ(h.platform.pumps, 0);
    EXPECT_EQ(read_file(choice), record("Windows XP", 100) + record("XP", 100));
    EXPECT_EQ(read_file(marker), record("1", 10));

    // The next start goes straight to the hand-off, which fails the same way.
    ScriptedPlatform again;
    again.missing_programs = {"Lancement.exe"};
    Launcher next(again);
    EXPECT_TRUE(runs_to_end([&] { next.start(); }));
    ASSERT_TRUE(again.fatal.has_value());
    EXPECT_FALSE(again.shown_at.has_value());
}

// Each operation of the marker read failing at load: the fatal error box,
// no window, and the marker as it was.
TEST(RecordFiles, MarkerReadFailingAtLoad) {
    for (FileOp op : {FileOp::open, FileOp::read, FileOp::close}) {
        for (const std::string& before : {std::string("<missing>"), record("1", 10), record("x", 10)}) {
            SCOPED_TRACE(static_cast<int>(op));
            Harness h;
            if (before != "<missing>") write_file(marker, before);
            h.platform.faults = {{marker, op, 1}};
            EXPECT_TRUE(h.start());
            ASSERT_TRUE(h.platform.fatal.has_value());
            EXPECT_FALSE(h.platform.shown_at.has_value());
            EXPECT_TRUE(h.platform.starts.empty());
            if (before == "<missing>")
                EXPECT_EQ(file_exists(marker), op != FileOp::open);
            else
                EXPECT_EQ(read_file(marker), before);
            EXPECT_FALSE(file_exists(choice));
            EXPECT_TRUE(h.platform.open_files().empty());
        }
    }
}

// Faults the system makes itself, not injected ones.
TEST(RecordFiles, RealFaults) {
    {
        SCOPED_TRACE("a directory where the launch marker should be");
        Harness h;
        ASSERT_EQ(::mkdir(marker.c_str(), 0755), 0);
        EXPECT_TRUE(h.start());
        ASSERT_TRUE(h.platform.fatal.has_value());
        EXPECT_EQ(h.platform.fatal->number(), EISDIR);
        EXPECT_FALSE(h.platform.shown_at.has_value());
    }
    {
        SCOPED_TRACE("a directory where the choice file should be");
        Harness h;
        ASSERT_EQ(::mkdir(choice.c_str(), 0755), 0);
        ASSERT_FALSE(h.start());
        h.platform.answers = {answer::yes};
        EXPECT_TRUE(h.click(xp_x, xp_y));
        ASSERT_TRUE(h.platform.fatal.has_value());
        EXPECT_EQ(h.platform.fatal->number(), EISDIR);
        EXPECT_EQ(read_file(marker), "");
        EXPECT_TRUE(h.platform.starts.empty());
    }
    {
        SCOPED_TRACE("the choice file a link to a full device");
        Harness h;
        ASSERT_EQ(::symlink("/dev/full", choice.c_str()), 0);
        ASSERT_FALSE(h.start());
        h.platform.answers = {answer::yes};
        EXPECT_TRUE(h.click(xp_x, xp_y));
        ASSERT_TRUE(h.platform.fatal.has_value());
        EXPECT_EQ(h.platform.fatal->number(), ENOSPC);
        EXPECT_EQ(read_file(marker), "");
        EXPECT_TRUE(h.platform.starts.empty());
    }
    {
        SCOPED_TRACE("the launch marker a link to a full device");
        Harness h;
        ASSERT_EQ(::symlink("/dev/full", marker.c_str()), 0);
        ASSERT_FALSE(h.start());  // a full device reads as zeros: an empty record
        h.platform.answers = {answer::yes};
        EXPECT_TRUE(h.click(xp_x, xp_y));
        ASSERT_TRUE(h.platform.fatal.has_value());
        EXPECT_EQ(h.platform.fatal->number(), ENOSPC);
        EXPECT_EQ(read_file(choice), record("Windows XP", 100) + record("XP", 100));
        EXPECT_TRUE(h.platform.starts.empty());
    }
    {
        SCOPED_TRACE("a current directory that has been removed");
        Harness h;
        ASSERT_EQ(::rmdir(h.dir.path().c_str()), 0);
        EXPECT_TRUE(h.start());
        ASSERT_TRUE(h.platform.fatal.has_value());
        EXPECT_EQ(h.platform.fatal->number(), ENOENT);
        EXPECT_FALSE(h.platform.shown_at.has_value());
    }
}
