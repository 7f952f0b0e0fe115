// The toolkit over the window description: stacking, routing of the mouse,
// cursors, pixel geometry at 96 and 120 dpi, and the composed frame.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <tuple>

#include "pictures.h"
#include "record_files.h"
#include "scripted_platform.h"
#include "window_description.h"

using namespace launcher;
using namespace launcher::testing;

namespace {

Harness& started(Harness& h, ScreenSize screen = {19200, 11520}, float tpp = 15) {
    h.platform.screen = screen;
    h.platform.tpp = tpp;
    EXPECT_FALSE(h.start());
    return h;
}

// Opens an overlay as the user does, by a click on the zone that opens it:
// the Windows Vista or Windows 7 line, or the display-help link.
void open_overlay(Harness& h, const std::string& overlay) {
    const std::map<std::string, std::pair<int, int>> openers = {
        {"FenVista", {150, 332}}, {"FenSeven", {150, 370}}, {"Image7", {455, 455}}};
    const auto [x, y] = openers.at(overlay);
    EXPECT_FALSE(h.click(x, y));
    EXPECT_TRUE(h.window().visible(overlay)) << overlay;
}

struct Point {
    int x, y;
    const char* expected;
};

void expect_routes(Harness& h, std::initializer_list<Point> points) {
    for (const Point& p : points) EXPECT_EQ(h.at(p.x, p.y), p.expected) << "at " << p.x << ", " << p.y;
}

// A picture with other pictures laid over it, as the window composes them.
Picture overlaid(PictureId base, std::initializer_list<std::tuple<PictureId, int, int>> over) {
    Picture out = picture(base);
    for (const auto& [id, x, y] : over) {
        const Picture& p = picture(id);
        for (int row = 0; row < p.height; ++row)
            std::memcpy(&out.pixels[static_cast<std::size_t>(y + row) * out.width + x],
                        &p.pixels[static_cast<std::size_t>(row) * p.width], static_cast<std::size_t>(p.width) * 4);
    }
    return out;
}

// Whether a frame region equals a picture placed at (x, y).
bool shows(const ShownFrame& frame, const Picture& pic, int x, int y) {
    for (int row = 0; row < pic.height; ++row)
        if (std::memcmp(&frame.pixels[static_cast<std::size_t>(y + row) * frame.width + x],
                        &pic.pixels[static_cast<std::size_t>(row) * pic.width],
                        static_cast<std::size_t>(pic.width) * 4) != 0)
            return false;
    return true;
}

}  // namespace

TEST(Toolkit, DescriptionHasTheWindowAndItsThirtyControls) {
    const std::vector<Control> controls = window_description();
    ASSERT_EQ(controls.size(), 31u);
    EXPECT_EQ(controls[0].name, "Vista");
    LauncherWindow w(controls);
    // Copies of one picture are one picture.
    for (const char* name : {"Image10", "Image12", "Image13"}) EXPECT_EQ(w.picture_of(name), PictureId::validate);
    for (const char* name : {"Image6", "Image8"}) EXPECT_EQ(w.picture_of(name), PictureId::back);
    for (const char* name : {"Image1", "Image2", "Image3", "Image4", "Image5"})
        EXPECT_EQ(w.picture_of(name), PictureId::marker);
    EXPECT_EQ(&picture(*w.picture_of("Image10")), &picture(*w.picture_of("Image13")));
    // Every binding names a control of the window.
    for (const Binding& b : event_bindings()) EXPECT_NO_THROW(w.index(b.control)) << b.control;
}

TEST(Toolkit, FrontToBackPutsPictureBoxesFirstThenStackRank) {
    LauncherWindow w(window_description());
    const std::vector<int> order = w.front_to_back(w.index("FenStart"));
    ASSERT_EQ(order.size(), 24u);
    EXPECT_EQ(w.at(order[0]).name, "FenSeven");
    EXPECT_EQ(w.at(order[1]).name, "FenVista");
    EXPECT_EQ(w.at(order[2]).name, "Quitter");
    EXPECT_EQ(w.at(order[23]).name, "LabelXP");
}

TEST(Toolkit, RoutingWithNoOverlayOpen) {
    Harness h;
    started(h);
    expect_routes(h, {
                         {40, 170, "Image6"},  // the back button over the quit zone
                         {40, 175, "Image6"},
                         {40, 176, "Label5"},
                         {40, 217, "Label5"},
                         {40, 218, "FenStart"},
                         {5, 5, "Label9"},
                         {193, 55, "Label9"},
                         {194, 55, "FenStart"},
                         {150, 293, "LabelXP"},
                         {150, 312, "FenStart"},  // the strip between two version lines
                         {74, 330, "LabelVista"},
                         {50, 330, "FenStart"},  // a hidden marker takes nothing
                         {100, 370, "LabelSeven"},
                         {100, 410, "LabelWindows8"},
                         {100, 450, "Label10"},
                         {450, 450, "Label11"},
                         {300, 250, "FenStart"},
                         {599, 679, "FenStart"},
                         {600, 100, "<outside>"},
                     });
    h.window().set_visible("Image2", true);
    EXPECT_EQ(h.at(50, 330), "Image2");
}

TEST(Toolkit, OpenOverlayTakesItsBandAndTheLowestRowsOfTheBackButton) {
    for (const char* overlay : {"FenSeven", "FenVista", "Image7"}) {
        SCOPED_TRACE(overlay);
        Harness h;
        started(h);
        open_overlay(h, overlay);
        expect_routes(h, {
                             {40, 173, "Image6"},
                             {40, 174, overlay},  // the lowest 2 px of the back button
                             {40, 175, overlay},
                             {40, 200, overlay},
                             {150, 293, overlay},
                             {450, 450, overlay},
                             {100, 493, overlay},
                             {100, 494, "FenStart"},
                             {5, 5, "Label9"},
                         });
    }
    Harness h;
    started(h);
    open_overlay(h, "FenVista");
    expect_routes(h, {{50, 270, "Label1"}, {500, 380, "Label2"}, {550, 450, "Image10"}});
    EXPECT_FALSE(h.click(40, 140));  // the back button
    open_overlay(h, "FenSeven");
    expect_routes(h, {{300, 300, "Label7"}, {500, 430, "Image13"}, {400, 200, "FenSeven"}});
    // Never both at once in use, and no click opens both, but the Windows 7
    // panel lies above.
    h.window().set_visible("FenVista", true);
    EXPECT_EQ(h.at(300, 300), "Label7");
}

TEST(Toolkit, NoticeLayoutOnlyQuitterAndResolLieAboveTheNotice) {
    Harness h;
    started(h, {15360, 11520});
    expect_routes(h, {{530, 377, "Quitter"}, {529, 390, "Résolution"}, {560, 376, "Résolution"},
                      {477, 234, "Resol"}, {20, 120, "Résolution"}});
}

// Above 96 dpi the window grows while the notice picture keeps its pixel
// size; the chooser beneath must stay out of reach all the same.
TEST(Toolkit, NoticeLayoutAtEveryDensityLeavesOnlyQuitterLive) {
    struct Case {
        const char* what;
        ScreenSize screen;
        float tpp;
        int width, height, quitter_pixels, resol_pixels;
    };
    const Case cases[] = {
        {"96 dpi, 1024 x 768", {15360, 11520}, 15, 600, 400, 69 * 23, 12 * 8 * 18},  // Quitter runs past the bottom edge
        {"120 dpi, 1280 x 1024", {15360, 12288}, 12, 750, 500, 86 * 29, 14 * 8 * 18},
        {"144 dpi, 1920 x 1080", {19200, 10800}, 10, 900, 600, 104 * 35, 12 * 8 * 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        started(h, c.screen, c.tpp);
        ASSERT_EQ(h.platform.presented.width, c.width);
        ASSERT_EQ(h.platform.presented.height, c.height);
        const ShownFrame first = h.platform.presented;
        int quitter = 0, resol = 0;
        // Every pixel's control; moves and clicks on every third row and
        // column, which no strip of the start panel escapes.
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const std::string name = h.at(x, y);
                const bool quitter_or_resol = name == "Quitter" || name == "Resol";
                if (name == "Quitter") ++quitter;
                if (name == "Resol") ++resol;
                if (!quitter_or_resol) {
                    ASSERT_EQ(name, "Résolution") << x << ", " << y;
                }
                if (x % 3 != 0 && y % 3 != 0) continue;
                ASSERT_FALSE(h.move(x, y));
                ASSERT_EQ(h.platform.cursor, quitter_or_resol ? CursorKind::hand : CursorKind::arrow) << x << ", " << y;
                if (!quitter_or_resol) {
                    ASSERT_FALSE(h.click(x, y)) << x << ", " << y;
                }
            }
        EXPECT_EQ(quitter, c.quitter_pixels);
        EXPECT_EQ(resol, c.resol_pixels);
        // Nothing answered: no box, no start, no file, no hover state.
        EXPECT_TRUE(h.platform.boxes.empty());
        EXPECT_TRUE(h.platform.starts.empty());
        EXPECT_FALSE(file_exists(marker_file_name));
        EXPECT_FALSE(file_exists(choice_file_name));
        EXPECT_EQ(h.platform.presents, 1);
        EXPECT_EQ(h.platform.presented.pixels, first.pixels);
        EXPECT_TRUE(h.platform.tooltip.empty());
        EXPECT_TRUE(h.click(c.width * 545 / 600, c.height * 388 / 400));
    }
}

TEST(Toolkit, CursorFollowsTheControlUnderThePointer) {
    struct Case {
        int x, y;
        CursorKind cursor;
    };
    Harness h;
    started(h);
    const Case cases[] = {
        {5, 5, CursorKind::coloured_hand}, {150, 293, CursorKind::hand}, {40, 200, CursorKind::hand},
        {40, 120, CursorKind::hand},       {300, 250, CursorKind::arrow}, {450, 450, CursorKind::hand},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(h.move(c.x, c.y));
        EXPECT_EQ(h.platform.cursor, c.cursor) << c.x << ", " << c.y;
    }
    Harness notice;
    started(notice, {15360, 11520});
    ASSERT_FALSE(notice.move(20, 120));  // where the back button lies beneath
    EXPECT_EQ(notice.platform.cursor, CursorKind::arrow);
    ASSERT_FALSE(notice.move(560, 390));
    EXPECT_EQ(notice.platform.cursor, CursorKind::hand);
}

TEST(Toolkit, NormalLayoutFrameIsTheStartPictureEdgeToEdge) {
    Harness h;
    started(h);
    const auto& f = h.platform.presented;
    ASSERT_EQ(f.width, 600);
    ASSERT_EQ(f.height, 680);
    // The start picture with the back button on it; nothing else shows.
    EXPECT_TRUE(shows(f, overlaid(PictureId::start, {{PictureId::back, 8, 106}}), 0, 0));

    open_overlay(h, "FenSeven");
    ASSERT_FALSE(h.move(300, 600));
    EXPECT_TRUE(shows(h.platform.presented, overlaid(PictureId::seven_steps, {{PictureId::validate, 482, 238}}), 0, 174));
}

TEST(Toolkit, NoticeFrameIsTheNoticePictureWithTheResolutionText) {
    Harness h;
    started(h, {15360, 11520});
    const auto& f = h.platform.presented;
    ASSERT_EQ(f.width, 600);
    ASSERT_EQ(f.height, 400);
    // The caption is drawn in its colour from (477, 234); everywhere else the notice shows.
    const Picture& notice = picture(PictureId::notice);
    int text_pixels = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 600; ++x) {
            const Rgb got = f.at(x, y);
            const Rgb want = rgb_of(notice.pixels[static_cast<std::size_t>(y) * 600 + x]);
            if (got == want) continue;
            ASSERT_EQ(got, (Rgb{0, 192, 192})) << x << ", " << y;
            ASSERT_TRUE((PixelRect{477, 234, 96, 18}.contains(x, y))) << x << ", " << y;
            ++text_pixels;
        }
    EXPECT_GT(text_pixels, 0);
}

TEST(Toolkit, At120DpiTheWindowGrowsAndThePicturesKeepTheirSize) {
    Harness h;
    started(h, {28800, 16200}, 12);
    const auto& f = h.platform.presented;
    ASSERT_EQ(f.width, 750);
    ASSERT_EQ(f.height, 850);
    // The back button lies a quarter further in, at (10, 133) rather than (8, 106).
    EXPECT_TRUE(shows(f, overlaid(PictureId::start, {{PictureId::back, 10, 133}}), 0, 0));
    for (int y = 0; y < 850; y += 7)
        for (int x = 600; x < 750; x += 3) ASSERT_EQ(f.at(x, y), (Rgb{128, 128, 128})) << x << ", " << y;
    for (int y = 680; y < 850; y += 3)
        for (int x = 0; x < 600; x += 7) ASSERT_EQ(f.at(x, y), (Rgb{128, 128, 128})) << x << ", " << y;
    // Every zone lies a quarter further from the top left corner.
    LauncherWindow& w = h.window();
    for (const char* name : {"Image6", "Label5", "LabelXP", "LabelVista", "LabelSeven", "LabelWindows8", "Label10",
                             "Label11", "Label9"}) {
        const PixelRect at96 = w.pixel_rect(w.index(name), 15);
        const PixelRect at120 = w.pixel_rect(w.index(name), 12);
        EXPECT_NEAR(at120.x, at96.x * 1.25, 1) << name;
        EXPECT_NEAR(at120.y, at96.y * 1.25, 1) << name;
    }
    EXPECT_EQ(*h.platform.shown_at, (PixelRect{825, 250, 750, 850}));
    // The back button takes the mouse over its picture only, not over its
    // larger stored size: beside it lie the start panel and the quit zone.
    expect_routes(h, {{79, 150, "Image6"}, {85, 150, "FenStart"}, {40, 202, "Image6"}, {85, 205, "Label5"}});
}

// Twips to pixels: the nearest pixel, halves away from zero on both sides
// (not to even, not always up).
TEST(Toolkit, TwipsRoundToTheNearestPixelHalvesAwayFromZero) {
    const struct {
        float twips, tpp;
        int pixels;
    } cases[] = {
        {0, 15, 0},       {7.4f, 15, 0},    {7.5f, 15, 1},   {22.5f, 15, 2},   {37.5f, 15, 3},
        {-7.4f, 15, 0},   {-7.5f, 15, -1},  {-37.5f, 15, -3}, {9000, 15, 600}, {9000, 12, 750},
        {18, 12, 2},      {-18, 12, -2},    {17.9f, 12, 1},  {28800, 12, 2400},
    };
    for (const auto& c : cases) EXPECT_EQ(to_pixels(c.twips, c.tpp), c.pixels) << c.twips << " twips at " << c.tpp;
}

TEST(Toolkit, PictureHoldersNeverShow) {
    for (float tpp : {15.0f, 12.0f, 10.0f}) {
        LauncherWindow w(window_description());
        w.set_width("Vista", 9000);
        w.set_height("Vista", 10200);
        w.set_left("FenStart", 0);
        w.set_top("FenStart", 0);
        for (const char* holder : {"Image8", "Image9", "Image11", "Image12"}) {
            const PixelRect r = w.visible_rect(w.index(holder), tpp);
            EXPECT_EQ(r.width * r.height, 0) << holder << " at " << tpp;
        }
    }
}

TEST(Toolkit, PropertyOperations) {
    Harness h;
    started(h);
    LauncherWindow& w = h.window();
    w.clear_dirty();
    w.set_left("FenVista", 0);
    w.set_top("FenVista", 2610);
    EXPECT_FALSE(w.visible("FenVista"));  // moving a hidden control leaves it hidden
    EXPECT_TRUE(w.dirty());
    w.clear_dirty();
    w.set_visible("Image1", false);
    w.set_picture("Image6", w.picture_of("Image8"));
    EXPECT_FALSE(w.dirty());  // present values again: nothing to repaint
    w.set_picture("Image6", w.picture_of("Image9"));
    EXPECT_EQ(w.picture_of("Image6"), PictureId::back_hover);
    EXPECT_EQ(w.picture_of("Image9"), PictureId::back_hover);  // the source keeps it
    const float left = w["Resol"].left;
    w.set_caption("Resol", "(1 x 2)", h.platform, 15);
    EXPECT_EQ(w["Resol"].width, 7 * 8 * 15);
    EXPECT_EQ(w["Resol"].left, left);
}

TEST(Toolkit, ClickGoesToTheFrontControlEvenWithoutAHandler) {
    Harness h;
    started(h);
    // Label9 has no handler and lies over the start panel: a click there does nothing.
    EXPECT_FALSE(h.click(5, 5));
    EXPECT_TRUE(h.platform.boxes.empty());
    // A click on the part of the quit zone under the back button goes to the back button.
    open_overlay(h, "Image7");
    EXPECT_FALSE(h.click(40, 170));
    EXPECT_FALSE(h.window().visible("Image7"));
}
