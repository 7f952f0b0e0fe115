// The record files: their bytes, the file slot, and what every failure
// leaves behind in the choice file and the launch marker.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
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

// Whether the slot holds no file: closing it then makes no call.
bool slot_is_empty(FileSlot& slot, ScriptedPlatform& p) {
    const std::size_t calls = p.calls.size();
    slot.close();
    return p.calls.size() == calls;
}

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
    EXPECT_TRUE(slot_is_empty(slot, p));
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
        EXPECT_TRUE(slot_is_empty(slot, p));
    }
}

// A string record's text is in Windows-1252, the ANSI code page of a French
// Windows, and UTF-8 in the launcher. Each case is one record's bytes and
// the launcher's text for them, both ways unless marked. The bytes where
// 1252 differs from Latin-1 (0x80 to 0x9F) are the ones that matter.
TEST(RecordFiles, StringsAreWindows1252OnFile) {
    struct Case {
        std::string bytes;
        std::string text;
        bool read = true, written = true;
    };
    const Case cases[] = {
        {"Windows 7", "Windows 7"},
        {"\x7F", "\x7F"},
        {"\x80\x82\x83\x84\x85\x86\x87", "\u20AC\u201A\u0192\u201E\u2026\u2020\u2021"},
        {"\x88\x89\x8A\x8B\x8C\x8E", "\u02C6\u2030\u0160\u2039\u0152\u017D"},
        {"\x91\x92\x93\x94\x95\x96\x97", "\u2018\u2019\u201C\u201D\u2022\u2013\u2014"},
        {"\x98\x99\x9A\x9B\x9C\x9E\x9F", "\u02DC\u2122\u0161\u203A\u0153\u017E\u0178"},
        {"\xA0\xE8\xFF", "\u00A0\u00E8\u00FF"},
        {"c\x9Cur", "c\u0153ur"},
        // The five bytes 1252 leaves undefined read as the C1 controls of
        // their value; those are outside the code page, so they write as '?'.
        {"\x81\x8D\x8F\x90\x9D", "\u0081\u008D\u008F\u0090\u009D", true, false},
        {"?????", "\u0081\u008D\u008F\u0090\u009D", false, true},
        // Outside the code page, and text that is not UTF-8: one '?' each.
        {"?-?-?", "\u0100-\u4E2D-\U0001F600", false, true},
        {"?-?", "\xC3-\xFF", false, true},
        {"?-?", "\x80-\xE2\x82", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TempDir dir;
        ScriptedPlatform p;
        FileSlot slot(p);
        if (c.read) {
            write_file(choice, record(c.bytes, 100));
            slot.open(choice, choice_record_length);
            EXPECT_EQ(slot.read_string(1), c.text);
            slot.close();
        }
        if (c.written) {
            slot.open(choice, choice_record_length);
            slot.write_string(1, c.text);
            slot.close();
            EXPECT_EQ(read_file(choice).substr(0, 100), record(c.bytes, 100));
        }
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

// The start-up reading the launch marker, with each of its calls failing in
// turn: the fatal error box, no window, the marker as it was and no choice file.
TEST(RecordFiles, EveryCallOfTheStartUpFailingInTurn) {
    for (const std::string& before : {std::string("<missing>"), record("1", 10), record("x", 10)}) {
        SCOPED_TRACE(before == "<missing>" ? before : "marker " + before.substr(2, 1));
        const bool hands_off = before == record("1", 10);
        each_call_failing(
            [&](Harness&) {
                if (before != "<missing>") write_file(marker, before);
            },
            [](Harness& h) { return h.start(); },
            [&](const FaultRun& r) {
                const ScriptedPlatform& p = r.h.platform;
                if (!r.failed()) {
                    std::vector<PlatformCall> expected = {
                        {Call::open, marker}, {Call::read, marker}, {Call::close, marker}};
                    if (hands_off) expected.push_back({Call::start, "Lancement.exe"});
                    EXPECT_EQ(p.calls, expected);
                    EXPECT_EQ(r.ended, hands_off);
                    EXPECT_FALSE(p.fatal.has_value());
                } else {
                    EXPECT_TRUE(r.ended);
                    ASSERT_TRUE(p.fatal.has_value());
                    EXPECT_EQ(p.fatal->number(), r.failure_number());
                    EXPECT_EQ(p.exit_status, 1);
                    EXPECT_FALSE(p.shown_at.has_value());
                    EXPECT_TRUE(p.starts.empty());
                    EXPECT_EQ(p.pumps, 0);
                }
                EXPECT_TRUE(p.open_files().empty());
                if (before == "<missing>") {
                    EXPECT_EQ(file_exists(marker), r.failing != 1);  // only an open that fails creates nothing
                } else {
                    EXPECT_EQ(read_file(marker), before);
                }
                EXPECT_FALSE(file_exists(choice));
            });
    }
}

// The five confirmations, answered Yes or No, with each of their calls
// failing in turn. A failure anywhere ends in the fatal error box; the choice
// file is complete and closed before the marker is touched, the marker is
// written before the main program starts, and what was written before the
// failure stays.
TEST(RecordFiles, EveryCallOfAConfirmationFailingInTurn) {
    struct Case {
        const char* version;
        std::optional<std::pair<int, int>> panel;  // the version line that opens its panel first
        int x, y;                                  // where its confirmation is clicked
        const char* title;
        const char* display_name;
        const char* os_code;
    };
    const Case cases[] = {
        {"XP", std::nullopt, xp_x, xp_y, "Avertissement", "Windows XP", "XP"},
        {"Vista", std::pair{150, 332}, 550, 455, "Avertissement", "Windows Vista", "Vista"},
        {"7", std::pair{150, 370}, 515, 445, "Avertissement", "Windows 7", "W7"},
        {"8", std::nullopt, 150, 410, "Information", "Windows 8", "W8"},
        {"10", std::nullopt, 150, 450, "Information", "Windows 10", "W10"},
    };
    const std::string old_choice = record("Old name", 100) + record("Old", 100);
    for (const Case& c : cases) {
        const std::string new_choice = record(c.display_name, 100) + record(c.os_code, 100);
        const std::string half_choice = record(c.display_name, 100) + record("Old", 100);
        for (const int given : {answer::yes, answer::no}) {
            SCOPED_TRACE(std::string(c.version) + (given == answer::yes ? ", Yes" : ", No"));
            each_call_failing(
                [&](Harness& h) {
                    write_file(choice, old_choice);
                    ASSERT_FALSE(h.start());
                    if (c.panel) {
                        ASSERT_FALSE(h.click(c.panel->first, c.panel->second));
                    }
                    h.platform.answers = {given};
                },
                [&](Harness& h) { return h.click(c.x, c.y); },
                [&](const FaultRun& r) {
                    const ScriptedPlatform& p = r.h.platform;
                    // A file the failure left open in the slot is closed
                    // by the program end.
                    EXPECT_TRUE(p.open_files().empty());
                    if (!r.failed()) {
                        std::vector<PlatformCall> expected = {{Call::box, c.title}};
                        if (given == answer::yes)
                            expected.insert(expected.end(), {{Call::open, choice},
                                                             {Call::write, choice},
                                                             {Call::write, choice},
                                                             {Call::close, choice},
                                                             {Call::open, marker},
                                                             {Call::write, marker},
                                                             {Call::close, marker},
                                                             {Call::start, "Lancement.exe"}});
                        EXPECT_EQ(p.calls, expected);
                        EXPECT_EQ(r.ended, given == answer::yes);
                        EXPECT_FALSE(p.fatal.has_value());
                        EXPECT_EQ(read_file(choice), given == answer::yes ? new_choice : old_choice);
                        EXPECT_EQ(read_file(marker), given == answer::yes ? record("1", 10) : "");
                        return;
                    }
                    EXPECT_TRUE(r.ended);
                    ASSERT_TRUE(p.fatal.has_value());
                    EXPECT_EQ(p.fatal->number(), r.failure_number());
                    EXPECT_EQ(p.exit_status, 1);
                    EXPECT_TRUE(p.starts.empty());
                    EXPECT_EQ(p.pumps, 0);
                    // The writes before the failing call are on disk, even
                    // when it is the close after them that fails.
                    int choice_writes = 0, marker_writes = 0;
                    for (std::size_t i = 0; i + 1 < r.failing; ++i) {
                        if (r.clean[i].kind != Call::write) continue;
                        ++(r.clean[i].on == choice ? choice_writes : marker_writes);
                    }
                    EXPECT_EQ(read_file(choice),
                              choice_writes == 0 ? old_choice : choice_writes == 1 ? half_choice : new_choice);
                    EXPECT_EQ(read_file(marker), marker_writes == 0 ? "" : record("1", 10));
                });
        }
    }
}

TEST(RecordFiles, MainProgramThatCannotStartFailsTheSameWayAtTheNextStart) {
    TempDir dir;
    write_file(choice, record("Windows XP", 100) + record("XP", 100));
    write_file(marker, record("1", 10));
    std::size_t start_call = 0;
    {
        ScriptedPlatform clean;
        Launcher app(clean);
        ASSERT_TRUE(runs_to_end([&] { app.start(); }));
        start_call = call_number(clean.calls, {Call::start, "Lancement.exe"});
        ASSERT_NE(start_call, 0u);
    }
    ScriptedPlatform again;
    again.failing_calls = {start_call};
    Launcher next(again);
    EXPECT_TRUE(runs_to_end([&] { next.start(); }));
    ASSERT_TRUE(again.fatal.has_value());
    EXPECT_EQ(again.fatal->number(), ENOENT);
    EXPECT_FALSE(again.shown_at.has_value());
    EXPECT_EQ(read_file(choice), record("Windows XP", 100) + record("XP", 100));
    EXPECT_EQ(read_file(marker), record("1", 10));
}

// Faults the system makes itself, not injected ones: made in the test's
// directory, they fail the start or a confirmed Windows XP, and leave the
// files as given (a file not given is not looked at).
// A file server's delegation or oplock is a lease on the file: the launcher's
// open waits for it to be broken, as any open does, instead of failing.
TEST(RecordFiles, AMarkerLeasedByAnotherProcessIsReadOnceTheLeaseIsBroken) {
    Harness h;
    write_file(marker, record("1", 10));
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        // Holds a read lease until the kernel asks for it back, which ends it
        // (the lease-break signal's default action).
        ::signal(SIGIO, SIG_DFL);
        const int fd = ::open(marker.c_str(), O_RDONLY);
        const char ok = fd >= 0 && ::fcntl(fd, F_SETLEASE, F_RDLCK) == 0 ? 'y' : 'n';
        if (::write(ready[1], &ok, 1) != 1 || ok != 'y') ::_exit(1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char ok = 'n';
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(ok, 'y') << "no lease could be taken on the launch marker";
    EXPECT_TRUE(h.start());
    EXPECT_FALSE(h.platform.fatal.has_value()) << h.platform.fatal->text();
    EXPECT_EQ(h.platform.starts.size(), 1u);
    int status = 0;
    ::kill(holder, SIGKILL);
    ::waitpid(holder, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGIO) << "the lease was not broken";
}

TEST(RecordFiles, RealFaults) {
    struct Case {
        const char* what;
        std::function<int(Harness&)> make;  // 0 when the fault is in place
        bool at_start;                       // else at the confirmation
        int error;
        std::optional<std::string> marker_after, choice_after;
    };
    const Case cases[] = {
        {"a directory where the launch marker should be", [](Harness&) { return ::mkdir(marker.c_str(), 0755); },
         true, EISDIR, std::nullopt, std::nullopt},
        {"a directory where the choice file should be", [](Harness&) { return ::mkdir(choice.c_str(), 0755); }, false,
         EISDIR, "", std::nullopt},
        // A device is no record file: refused when opened, before a read or
        // a write could lose the choice.
        {"the choice file a link to a full device", [](Harness&) { return ::symlink("/dev/full", choice.c_str()); },
         false, ENOTSUP, "", std::nullopt},
        {"the launch marker a link to a full device", [](Harness&) { return ::symlink("/dev/full", marker.c_str()); },
         true, ENOTSUP, std::nullopt, std::nullopt},
        {"a current directory that has been removed", [](Harness& h) { return ::rmdir(h.dir.path().c_str()); }, true,
         ENOENT, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        ASSERT_EQ(c.make(h), 0);
        if (c.at_start) {
            EXPECT_TRUE(h.start());
            EXPECT_FALSE(h.platform.shown_at.has_value());
        } else {
            ASSERT_FALSE(h.start());
            h.platform.answers = {answer::yes};
            EXPECT_TRUE(h.click(xp_x, xp_y));
        }
        ASSERT_TRUE(h.platform.fatal.has_value());
        EXPECT_EQ(h.platform.fatal->number(), c.error);
        EXPECT_TRUE(h.platform.starts.empty());
        if (c.marker_after) {
            EXPECT_EQ(read_file(marker), *c.marker_after);
        }
        if (c.choice_after) {
            EXPECT_EQ(read_file(choice), *c.choice_after);
        }
    }
}
