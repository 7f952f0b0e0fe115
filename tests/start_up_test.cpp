// The start-up decision: screen test, the two layouts, the resolution text,
// the window placement and the launch marker.
#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "handlers.h"
#include "record_files.h"
#include "scripted_platform.h"

using namespace launcher;
using namespace launcher::testing;

namespace {

std::string marker_record(const std::string& text) { return string_record(text, 10); }

bool notice_shown(LauncherWindow& w) { return w.visible("Résolution") && w.visible("Quitter") && w.visible("Resol"); }

}  // namespace

TEST(StartUp, ScreenTestAndPlacement) {
    struct Case {
        float width, height;
        bool normal;
        float left, top;
        PixelRect shown;
    };
    const Case cases[] = {
        {19200, 11520, true, 5100, 660, {340, 44, 600, 680}},
        {28800, 16200, true, 9900, 3000, {660, 200, 600, 680}},
        {19185, 30000, false, 5092.5f, 12000, {340, 800, 600, 400}},
        {30000, 11505, false, 10500, 2752.5f, {700, 184, 600, 400}},
        {19200, 10800, false, 5100, 2400, {340, 160, 600, 400}},
        {15360, 11520, false, 3180, 2760, {212, 184, 600, 400}},
        {19201, 11521, true, 5100.5f, 660.5f, {340, 44, 600, 680}},
        {6000, 4500, false, -1500, -750, {-100, -50, 600, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        Harness h;
        h.platform.screen = {c.width, c.height};
        ASSERT_FALSE(h.start());
        LauncherWindow& w = h.window();
        EXPECT_EQ(w["Vista"].width, 9000);
        EXPECT_EQ(w["Vista"].height, c.normal ? 10200 : 6000);
        EXPECT_EQ(w["Vista"].left, c.left);
        EXPECT_EQ(w["Vista"].top, c.top);
        EXPECT_EQ(notice_shown(w), !c.normal);
        EXPECT_EQ(w["FenStart"].left, 0);
        EXPECT_EQ(w["FenStart"].top, 0);
        EXPECT_EQ(h.app->launch_command(), c.normal ? "Lancement.exe" : "");
        ASSERT_TRUE(h.platform.shown_at.has_value());
        EXPECT_EQ(*h.platform.shown_at, c.shown);
        EXPECT_EQ(h.platform.presents, 1);
    }
}

TEST(StartUp, NoticeLayoutPlacesItsControls) {
    Harness h;
    h.platform.screen = {15360, 11520};
    ASSERT_FALSE(h.start());
    LauncherWindow& w = h.window();
    EXPECT_EQ(w["Quitter"].left, 7950);
    EXPECT_EQ(w["Quitter"].top, 5650);
    EXPECT_TRUE(w["Quitter"].transparent);
    EXPECT_EQ(w["Resol"].left, 7155);
    EXPECT_EQ(w["Resol"].top, 3510);
    EXPECT_TRUE(w["Resol"].transparent);
    EXPECT_EQ(w["Resol"].caption, "(1024 x 768)");
    // The label takes its caption's size; the scripted font is 8 px a character.
    EXPECT_EQ(w["Resol"].width, 12 * 8 * 15);
    EXPECT_EQ(w["Resol"].height, 18 * 15);
    EXPECT_EQ(w["Résolution"].left, 0);
    EXPECT_EQ(w["Résolution"].top, 0);
    EXPECT_FALSE(w.visible("FenVista"));
    EXPECT_FALSE(w.visible("FenSeven"));
}

TEST(StartUp, ResolutionTextWhateverTheLocale) {
    struct Case {
        float width, height;
        const char* text;
    };
    const Case cases[] = {
        {15360, 11520, "(1024 x 768)"},
        {19200, 10800, "(1280 x 720)"},
        {19185, 11520, "(1279 x 768)"},
        {16392, 9216, "(1092.8 x 614.4)"},
        {13660, 7680, "(910.6667 x 512)"},
        {1, 7.5f, "(0.06666667 x 0.5)"},
        {150000000, 10, "(10000000 x 0.6666667)"},
    };
    struct CommaDecimal : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    const bool french_c_locale = std::setlocale(LC_ALL, "fr_FR.UTF-8") != nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(resolution_text(c.width, c.height), c.text);
        Harness h;
        h.platform.screen = {c.width, c.height};
        ASSERT_FALSE(h.start());
        EXPECT_EQ(h.window()["Resol"].caption, c.text);
    }
    std::setlocale(LC_ALL, "C");
    std::locale::global(previous);
    if (!french_c_locale) GTEST_SKIP() << "fr_FR.UTF-8 is not installed: only the C++ locale was in force";
}

TEST(StartUp, MarkerDecidesBetweenHandOffAndChooser) {
    struct Case {
        const char* what;
        std::string marker;  // "<missing>": no file
        bool hands_off;
    };
    const Case cases[] = {
        {"one", marker_record("1"), true},
        {"missing", "<missing>", false},
        {"empty file", "", false},
        {"empty string", marker_record(""), false},
        {"blank then one", marker_record(" 1"), false},
        {"one then blank", marker_record("1 "), false},
        {"eleven", marker_record("11"), false},
        {"another digit", marker_record("2"), false},
        {"damaged count", std::string("\x31\x00", 2) + "12", false},
        {"oversized", std::string("\x01\x00", 2) + "1" + std::string(100000, 'x'), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        if (c.marker != "<missing>") write_file(marker_file_name, c.marker);
        EXPECT_EQ(h.start(), c.hands_off);
        if (c.hands_off) {
            ASSERT_EQ(h.platform.starts.size(), 1u);
            EXPECT_EQ(h.platform.starts[0].command_line, "Lancement.exe");
            EXPECT_EQ(h.platform.starts[0].window_state, window_state::show_normal);
            // The hand-off at load never starts the desktop, so no window
            // event can be waiting for the pump.
            EXPECT_FALSE(h.platform.desktop_started);
            EXPECT_EQ(h.platform.pumps, 0);
            EXPECT_EQ(h.platform.exit_status, 0);
            EXPECT_FALSE(h.platform.shown_at.has_value());
            EXPECT_EQ(h.platform.presents, 0);
        } else {
            EXPECT_TRUE(h.platform.starts.empty());
            EXPECT_TRUE(h.platform.shown_at.has_value());
            EXPECT_FALSE(notice_shown(h.window()));
        }
        // The start never writes: the marker is as it was, or new and empty.
        EXPECT_EQ(read_file(marker_file_name), c.marker == "<missing>" ? "" : c.marker);
        EXPECT_TRUE(file_exists(marker_file_name));
        EXPECT_FALSE(file_exists(choice_file_name));
        EXPECT_TRUE(h.platform.open_files().empty());
    }
}

TEST(StartUp, SmallScreenNeitherReadsNorCreatesTheMarker) {
    for (bool marker_exists : {false, true}) {
        SCOPED_TRACE(marker_exists);
        Harness h;
        if (marker_exists) write_file(marker_file_name, marker_record("1"));
        h.platform.screen = {19185, 11520};
        EXPECT_FALSE(h.start());
        EXPECT_TRUE(h.platform.calls.empty());
        EXPECT_EQ(file_exists(marker_file_name), marker_exists);
        EXPECT_TRUE(h.platform.starts.empty());
        EXPECT_TRUE(notice_shown(h.window()));
    }
}
