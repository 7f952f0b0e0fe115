// The launcher's entry points (the start, each input event, each repaint):
// whatever escapes a handler or the desktop ends in the fatal error box, or,
// where no box can show, in one line on standard error; the program ends
// with status 1 and nothing unwinds into the platform. Also what reaches the
// window while a box is open and from a confirmed choice on, the hand-off,
// the desktop's close, and the window's title.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <functional>
#include <optional>
#include <vector>
#include <new>

#include "record_files.h"
#include "scripted_platform.h"
#include "texts.h"

using namespace launcher;
using namespace launcher::testing;

namespace {

constexpr int xp_x = 150, xp_y = 293;

}  // namespace

TEST(EntryPoints, WhatEscapesEndsInTheFatalErrorBox) {
    struct Case {
        const char* what;
        ScreenSize screen;
        const char* failing_call;  // the desktop call that throws
        std::function<void()> thrown;
        std::function<bool(Harness&)> event;  // after a clean start; null: the start itself
        int number;
        const char* text;
    };
    const auto out_of_memory = [] { throw std::bad_alloc(); };
    const auto refused = [] { throw Failure(EACCES, "Permission denied"); };
    const auto broken = [] { throw std::logic_error("broken"); };
    const Case cases[] = {
        {"out of memory measuring the resolution text", {15360, 11520}, "text_measure", out_of_memory, nullptr, 7,
         "Mémoire insuffisante"},
        {"the window cannot be made", {19200, 11520}, "window_create", refused, nullptr, EACCES,
         "Permission denied"},
        {"out of memory for the first frame", {19200, 11520}, "window_frame", out_of_memory, nullptr, 7,
         "Mémoire insuffisante"},
        {"out of memory drawing the resolution text", {15360, 11520}, "text_draw", out_of_memory, nullptr, 7,
         "Mémoire insuffisante"},
        {"out of memory repainting after a move", {19200, 11520}, "window_present", out_of_memory,
         [](Harness& h) { return h.move(xp_x, xp_y); }, 7, "Mémoire insuffisante"},
        {"a fault setting the cursor after a move", {19200, 11520}, "window_set_cursor", broken,
         [](Harness& h) { return h.move(xp_x, xp_y); }, 51, "broken"},
        {"out of memory in a click's message box", {19200, 11520}, "message_box", out_of_memory,
         [](Harness& h) { return h.click(xp_x, xp_y); }, 7, "Mémoire insuffisante"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        h.platform.screen = c.screen;
        bool armed = c.event == nullptr;
        bool thrown = false;
        h.platform.on_desktop_call = [&](const std::string& call) {
            if (armed && !thrown && call == c.failing_call) {
                thrown = true;
                c.thrown();
            }
        };
        if (c.event) {
            ASSERT_FALSE(h.start());
            armed = true;
            EXPECT_TRUE(c.event(h));
        } else {
            EXPECT_TRUE(h.start());
        }
        ASSERT_TRUE(thrown);
        ASSERT_TRUE(h.platform.fatal.has_value());
        EXPECT_EQ(h.platform.fatal->number(), c.number);
        EXPECT_EQ(h.platform.fatal->text(), c.text);
        EXPECT_EQ(h.platform.boxes.back().title, texts::fatal_error_title);
        EXPECT_EQ(h.platform.exit_status, 1);
        EXPECT_FALSE(file_exists(choice_file_name));
    }
}

TEST(EntryPoints, WithoutABoxTheFailureGoesToStandardError) {
    struct Case {
        const char* what;
        bool no_desktop;
        bool box_fails;
    };
    const Case cases[] = {
        {"no desktop can start", true, false},
        {"the error box itself fails", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        ::mkdir(marker_file_name, 0755);  // the launch marker cannot be opened as a file
        h.platform.no_desktop = c.no_desktop;
        // The launch marker's open, then the error box.
        if (c.box_fails) h.platform.failing_calls = {2};
        ::testing::internal::CaptureStderr();
        EXPECT_TRUE(h.start());
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(h.platform.exit_status, 1);
        EXPECT_FALSE(h.platform.shown_at.has_value());
        if (c.box_fails) {
            ASSERT_EQ(h.platform.calls.size(), 2u);
            EXPECT_EQ(h.platform.calls[1].kind, Call::box);
        }
        EXPECT_EQ(said, "launcher: Erreur d'exécution " + std::to_string(EISDIR) + " : " +
                            std::strerror(EISDIR) + "\n");
    }
}

TEST(EntryPoints, NothingReachesTheWindowWhileABoxIsOpen) {
    Harness h;
    ASSERT_FALSE(h.start());
    int boxes_open = 0;
    h.platform.on_box = [&] {
        ++boxes_open;
        // Moves, clicks and the desktop's close, as a desktop could still
        // deliver them while the box is up: none of them may act.
        h.app->mouse_move(300, 250);
        click(*h.app, xp_x, xp_y);
        h.app->press(40, 200);
        h.app->close_requested();
    };
    h.platform.answers = {answer::no};
    ASSERT_FALSE(h.move(xp_x, xp_y));
    ASSERT_TRUE(h.window().visible("Image1"));
    ASSERT_FALSE(h.click(xp_x, xp_y));
    EXPECT_EQ(boxes_open, 1);
    EXPECT_TRUE(h.window().visible("Image1"));  // the move over the start panel did not run
    EXPECT_FALSE(h.platform.ended);
    // The press made while the box was open is no half of a click.
    h.platform.on_box = nullptr;
    EXPECT_FALSE(h.move(40, 200));
    EXPECT_FALSE(runs_to_end([&] { h.app->release(40, 200); }));
    EXPECT_FALSE(h.platform.ended);
}

TEST(EntryPoints, ClosingThroughTheDesktopEndsAsTheQuitZoneDoes) {
    for (ScreenSize screen : {ScreenSize{19200, 11520}, ScreenSize{15360, 11520}}) {
        Harness h;
        h.platform.screen = screen;
        ASSERT_FALSE(h.start());
        EXPECT_EQ(h.platform.title, "Vista");
        EXPECT_TRUE(runs_to_end([&] { h.app->close_requested(); }));
        EXPECT_EQ(h.platform.exit_status, 0);
        EXPECT_TRUE(h.platform.boxes.empty());
        EXPECT_FALSE(file_exists(choice_file_name));
        EXPECT_EQ(read_file(marker_file_name), "");
    }
}

TEST(EntryPoints, ALostCaptureCancelsTheClick) {
    Harness h;
    ASSERT_FALSE(h.start());
    ASSERT_FALSE(runs_to_end([&] { h.app->press(40, 200); }));
    h.app->capture_lost();
    EXPECT_FALSE(runs_to_end([&] { h.app->release(40, 200); }));
    EXPECT_FALSE(h.platform.ended);
}

TEST(EntryPoints, HandOffStartsNormalPumpsOnceAndEnds) {
    Harness h;
    ASSERT_FALSE(h.start());  // a window is up: its events can be waiting
    ScriptedPlatform& p = h.platform;
    std::vector<std::string> order;
    p.on_pump = [&] { order.push_back("pump after " + std::to_string(p.starts.size()) + " start"); };
    EXPECT_TRUE(runs_to_end([&] { h.app->hand_off(); }));
    ASSERT_EQ(p.starts.size(), 1u);
    EXPECT_EQ(p.starts[0].command_line, "Lancement.exe");
    EXPECT_EQ(p.starts[0].window_state, window_state::show_normal);
    EXPECT_EQ(p.pumps, 1);
    EXPECT_EQ(order, std::vector<std::string>{"pump after 1 start"});
    EXPECT_TRUE(p.ended);
}

// A confirmed choice is the launcher's last action. Input that waits when
// the hand-off pumps (the second click of a quick double click on the box's
// Yes, landing on a version zone once the box has gone) reaches no handler:
// the pump still runs, the main program starts once and the choice file
// keeps the choice confirmed.
TEST(EntryPoints, NothingReachesAHandlerFromAConfirmedChoiceOn) {
    struct Spot {
        int x, y;
    };
    constexpr Spot windows_xp{xp_x, xp_y}, windows_7{150, 370}, windows_8{150, 410}, windows_10{150, 450};
    constexpr Spot seven_validate{515, 445}, back_button{40, 140};
    struct Case {
        const char* what;
        std::optional<Spot> opens;  // the version line that opens its panel first
        Spot confirms;
        const char* display_name;
        const char* os_code;
        std::vector<Spot> waiting;  // the clicks delivered from inside the pump
    };
    const Case cases[] = {
        {"Windows XP, then the Windows 8 zone", std::nullopt, windows_xp, "Windows XP", "XP", {windows_8}},
        {"Windows 8, then the Windows 10 zone", std::nullopt, windows_8, "Windows 8", "W8", {windows_10}},
        {"Windows 10, then the Windows XP zone", std::nullopt, windows_10, "Windows 10", "W10", {windows_xp}},
        {"Windows 7, then the back button and the Windows 8 zone", windows_7, seven_validate, "Windows 7", "W7",
         {back_button, windows_8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        ASSERT_FALSE(h.start());
        if (c.opens) {
            ASSERT_FALSE(h.click(c.opens->x, c.opens->y));
        }
        bool delivered = false;
        h.platform.on_pump = [&] {
            if (delivered) return;  // once: a second hand-off would pump again
            delivered = true;
            for (const Spot& s : c.waiting) {
                h.app->mouse_move(s.x, s.y);
                click(*h.app, s.x, s.y);
            }
        };
        h.platform.answers = {answer::yes, answer::yes};
        EXPECT_TRUE(h.click(c.confirms.x, c.confirms.y));
        EXPECT_TRUE(delivered);
        EXPECT_EQ(h.platform.pumps, 1);
        EXPECT_EQ(h.platform.boxes.size(), 1u);
        EXPECT_EQ(h.platform.starts.size(), 1u);
        EXPECT_EQ(h.platform.starts.at(0).command_line, "Lancement.exe");
        EXPECT_EQ(h.platform.exit_status, 0);
        EXPECT_FALSE(h.platform.fatal.has_value());
        EXPECT_EQ(read_file(choice_file_name),
                  string_record(c.display_name, 100) + string_record(c.os_code, 100));
        EXPECT_EQ(read_file(marker_file_name), string_record("1", 10));
        // Not even the hover ran: no marker shows beside the zones moved over.
        for (const char* marker : {"Image1", "Image4", "Image5"}) EXPECT_FALSE(h.window().visible(marker)) << marker;
    }
}
