// The picture files, read back from disk: their storage form, colours, the
// ink box of every line of text, and where the zones, markers and buttons of
// the window fall on them. Then the program's own decoding of the built-in
// copies.
//
// The files are read from $PICTURES_DIR when it is set (a freshly generated
// set), otherwise from launcher/pictures/ of the source tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "embedded_pictures.h"
#include "pictures.h"

namespace {

struct Rgb {
    int r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
    friend bool operator<(const Rgb& a, const Rgb& b) {
        return std::tie(a.r, a.g, a.b) < std::tie(b.r, b.g, b.b);
    }
};

std::ostream& operator<<(std::ostream& o, Rgb c) {
    char s[16];
    std::snprintf(s, sizeof s, "#%02X%02X%02X", c.r, c.g, c.b);
    return o << s;
}

constexpr Rgb background{0xF5, 0xF5, 0xF5}, turquoise{0x53, 0xC9, 0xD1}, header_rim{0xCC, 0xF0, 0xF0},
    pale_turquoise{0x8F, 0xDE, 0xE1}, version_teal{0x2D, 0xA2, 0xA7}, marker_teal{0x3D, 0xA9, 0xAD},
    sky_blue{0x3D, 0xBE, 0xDE}, amber{0xDA, 0x99, 0x00}, panel_amber{0xDD, 0xA5, 0x1F}, slate{0x42, 0x72, 0x71},
    help_teal{0x3A, 0x80, 0x83}, notice_teal{0x30, 0xAE, 0xB4}, orange{0xFF, 0x9C, 0x29}, beige{0xEF, 0xEB, 0xE5},
    white{0xFF, 0xFF, 0xFF};

struct Box {
    int x0 = 0, x1 = -1, y0 = 0, y1 = -1;
    bool empty() const { return x1 < x0 || y1 < y0; }
    bool holds(const Box& b) const { return x0 <= b.x0 && b.x1 <= x1 && y0 <= b.y0 && b.y1 <= y1; }
    friend bool operator==(const Box&, const Box&) = default;
};

std::ostream& operator<<(std::ostream& o, const Box& b) {
    return o << "x " << b.x0 << "-" << b.x1 << " y " << b.y0 << "-" << b.y1;
}

std::string pictures_dir() {
    if (const char* d = std::getenv("PICTURES_DIR"); d && *d) return d;
    return LAUNCHER_PICTURES_DIR;
}
bool committed_pictures() {
    const char* d = std::getenv("PICTURES_DIR");
    return !d || !*d;
}

std::vector<std::uint8_t> read_file(const std::string& name) {
    std::ifstream f(pictures_dir() + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

unsigned u16(const std::vector<std::uint8_t>& b, std::size_t at) { return b.at(at) | (b.at(at + 1) << 8); }
std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at) { return u16(b, at) | (u16(b, at + 2) << 16); }

// A bitmap read straight from its file, after checking that the file is an
// uncompressed 24-bit BMP without palette.
struct Bitmap {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;  // rows top down
    Rgb at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }

    // The smallest box holding every pixel of `region` that is not `bg`.
    Box ink(Box region, Rgb bg) const {
        Box ink;
        for (int y = std::max(region.y0, 0); y <= std::min(region.y1, height - 1); ++y)
            for (int x = std::max(region.x0, 0); x <= std::min(region.x1, width - 1); ++x) {
                if (at(x, y) == bg) continue;
                if (ink.empty()) ink = {x, x, y, y};
                ink.x0 = std::min(ink.x0, x), ink.x1 = std::max(ink.x1, x);
                ink.y0 = std::min(ink.y0, y), ink.y1 = std::max(ink.y1, y);
            }
        return ink;
    }
};

Bitmap load_bitmap(const std::string& name) {
    const auto b = read_file(name);
    Bitmap bmp;
    if (b.size() < 54) {
        ADD_FAILURE() << name << ": missing or too short";
        return bmp;
    }
    EXPECT_EQ(u16(b, 0), 0x4D42u) << name;
    EXPECT_EQ(u32(b, 14), 40u) << name << ": info header";
    EXPECT_EQ(u16(b, 28), 24u) << name << ": bits per pixel";
    EXPECT_EQ(u32(b, 30), 0u) << name << ": compression";
    EXPECT_EQ(u32(b, 46), 0u) << name << ": palette entries";
    EXPECT_EQ(u32(b, 10), 54u) << name << ": pixels right after the header, no palette";
    bmp.width = static_cast<int>(u32(b, 18));
    const auto h = static_cast<std::int32_t>(u32(b, 22));
    bmp.height = h < 0 ? -h : h;
    const std::size_t stride = (static_cast<std::size_t>(bmp.width) * 3 + 3) / 4 * 4;
    EXPECT_EQ(b.size(), 54 + stride * static_cast<std::size_t>(bmp.height)) << name;
    if (b.size() < 54 + stride * static_cast<std::size_t>(bmp.height)) return bmp;
    for (int y = 0; y < bmp.height; ++y) {
        const std::size_t row = 54 + stride * static_cast<std::size_t>(h < 0 ? y : bmp.height - 1 - y);
        for (int x = 0; x < bmp.width; ++x) {
            const std::size_t p = row + static_cast<std::size_t>(x) * 3;
            bmp.pixels.push_back({b[p + 2], b[p + 1], b[p]});
        }
    }
    return bmp;
}

const Bitmap& bitmap(const std::string& name) {
    static std::map<std::string, Bitmap> cache;
    auto it = cache.find(name);
    if (it == cache.end()) it = cache.emplace(name, load_bitmap(name + ".bmp")).first;
    return it->second;
}

// An icon file read straight from disk: one 32 x 32 palette image and its mask.
struct Icon {
    unsigned bits = 0, palette_entries = 0;
    std::vector<Rgb> colour;    // 32 x 32, rows top down
    std::vector<bool> clear;    // masked out
    Box drawn() const {
        Box b;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                if (clear[static_cast<std::size_t>(y * 32 + x)]) continue;
                if (b.empty()) b = {x, x, y, y};
                b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x), b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
            }
        return b;
    }
    std::set<Rgb> colours_shown() const {
        std::set<Rgb> s;
        for (std::size_t i = 0; i < colour.size(); ++i)
            if (!clear[i]) s.insert(colour[i]);
        return s;
    }
};

Icon load_icon(const std::string& name) {
    const auto b = read_file(name + ".ico");
    Icon icon;
    if (b.size() < 62) {
        ADD_FAILURE() << name << ": missing or too short";
        return icon;
    }
    EXPECT_EQ(u16(b, 0), 0u);
    EXPECT_EQ(u16(b, 2), 1u) << name << ": icon type, not cursor type";
    EXPECT_EQ(u16(b, 4), 1u) << name << ": one image";
    EXPECT_EQ(b[6], 32) << name;
    EXPECT_EQ(b[7], 32) << name;
    const std::size_t at = u32(b, 18);
    EXPECT_EQ(u32(b, 14), b.size() - at) << name << ": image size in the directory";
    EXPECT_EQ(u32(b, at), 40u) << name;
    EXPECT_EQ(u32(b, at + 4), 32u) << name;
    EXPECT_EQ(u32(b, at + 8), 64u) << name << ": colour rows and mask rows";
    EXPECT_EQ(u32(b, at + 16), 0u) << name << ": compression";
    icon.bits = u16(b, at + 14);
    EXPECT_EQ(u16(b, 12), icon.bits) << name << ": bits in the directory";
    icon.palette_entries = u32(b, at + 32) ? u32(b, at + 32) : 1u << icon.bits;
    const std::size_t palette = at + 40, colour_at = palette + icon.palette_entries * 4;
    const std::size_t colour_stride = 32 * icon.bits / 8, mask_at = colour_at + colour_stride * 32;
    EXPECT_EQ(b.size(), mask_at + 4 * 32) << name << ": one-bit mask after the colour rows";
    if (b.size() < mask_at + 4 * 32) return icon;
    for (int y = 0; y < 32; ++y) {
        const std::size_t row = static_cast<std::size_t>(31 - y);
        for (int x = 0; x < 32; ++x) {
            const std::size_t bit = static_cast<std::size_t>(x) * icon.bits;
            const unsigned index =
                (b[colour_at + row * colour_stride + bit / 8] >> (8 - icon.bits - bit % 8)) & ((1u << icon.bits) - 1);
            const std::size_t e = palette + index * 4;
            icon.colour.push_back({b[e + 2], b[e + 1], b[e]});
            icon.clear.push_back((b[mask_at + row * 4 + static_cast<std::size_t>(x) / 8] >> (7 - x % 8)) & 1);
        }
    }
    return icon;
}

// ------------------------------------------------------------------ form

TEST(PictureFiles, BitmapsHaveTheirSizesAsUncompressed24BitFiles) {
    const struct {
        const char* name;
        int width, height;
    } cases[] = {{"start", 600, 680},   {"seven_steps", 600, 320}, {"vista_steps", 600, 320},
                 {"help_steps", 600, 320}, {"notice", 600, 400},   {"validate", 70, 70},
                 {"validate_hover", 70, 70}, {"back", 70, 70},     {"back_hover", 70, 70},
                 {"marker", 40, 40}};
    for (const auto& c : cases) {
        const Bitmap& b = bitmap(c.name);
        EXPECT_EQ(b.width, c.width) << c.name;
        EXPECT_EQ(b.height, c.height) << c.name;
    }
}

TEST(PictureFiles, IconAndCursorsAreMaskedPaletteImagesInTheirExtents) {
    const std::vector<Rgb> standard16{{0, 0, 0},       {128, 0, 0},     {0, 128, 0},   {128, 128, 0},
                                      {0, 0, 128},     {128, 0, 128},   {0, 128, 128}, {192, 192, 192},
                                      {128, 128, 128}, {255, 0, 0},     {0, 255, 0},   {255, 255, 0},
                                      {0, 0, 255},     {255, 0, 255},   {0, 255, 255}, {255, 255, 255}};
    const struct {
        const char* name;
        unsigned bits;
        Box drawn;
        std::set<Rgb> colours;
    } cases[] = {
        {"window_icon", 4, {0, 30, 6, 24}, {{0, 0, 0}, white, {0x80, 0x80, 0x80}, {0xC0, 0xC0, 0xC0}}},
        {"hand_cursor", 8, {2, 26, 6, 31},
         {{0x33, 0x33, 0x33}, white, {0xCC, 0xCC, 0xCC}, {0x99, 0x99, 0x99}, {0x66, 0x66, 0x66}}},
        {"coloured_hand_cursor", 8, {9, 27, 11, 31},
         {{0xFF, 0xF0, 0xD4}, {0xFF, 0xE2, 0xB1}, {0x80, 0x80, 0x80}, {0x00, 0x32, 0x50}, {0xC0, 0xC0, 0xC0}}},
    };
    for (const auto& c : cases) {
        const Icon icon = load_icon(c.name);
        if (icon.colour.empty()) continue;
        EXPECT_EQ(icon.bits, c.bits) << c.name;
        EXPECT_EQ(icon.palette_entries, 1u << c.bits) << c.name;
        EXPECT_EQ(icon.drawn(), c.drawn) << c.name;
        EXPECT_EQ(icon.colours_shown(), c.colours) << c.name;
        for (std::size_t i = 0; i < icon.clear.size(); ++i)
            if (icon.clear[i]) {
                ASSERT_EQ(icon.colour[i], (Rgb{0, 0, 0})) << c.name << ": a masked pixel would invert";
            }
    }
    // The icon's palette is the standard sixteen colours.
    const auto b = read_file("window_icon.ico");
    ASSERT_GE(b.size(), 22u + 40 + 64);
    for (std::size_t i = 0; i < 16; ++i) {
        const std::size_t e = 22 + 40 + i * 4;
        EXPECT_EQ((Rgb{b[e + 2], b[e + 1], b[e]}), standard16[i]) << "palette entry " << i;
    }
}

TEST(PictureFiles, FingertipsAndThumbsOfTheCursorsWhereDescribed) {
    const Icon hand = load_icon("hand_cursor"), coloured = load_icon("coloured_hand_cursor");
    ASSERT_FALSE(hand.clear.empty());
    ASSERT_FALSE(coloured.clear.empty());
    auto row = [](const Icon& i, int y) {
        Box b;
        for (int x = 0; x < 32; ++x)
            if (!i.clear[static_cast<std::size_t>(y * 32 + x)]) {
                if (b.empty()) b = {x, x, y, y};
                b.x1 = x;
            }
        return b;
    };
    EXPECT_EQ(row(hand, 6), (Box{10, 11, 6, 6})) << "the index fingertip";
    EXPECT_EQ(row(coloured, 11), (Box{16, 17, 11, 11})) << "the index fingertip";
    // The thumbs reach the left extent only on their own rows.
    for (int y = 6; y < 32; ++y) {
        const Box h = row(hand, y), c = row(coloured, y);
        EXPECT_EQ(!h.empty() && h.x0 <= 3, y >= 18 && y <= 21) << "hand cursor row " << y;
        EXPECT_EQ(!c.empty() && c.x0 <= 10, y >= 20 && y <= 25) << "coloured hand cursor row " << y;
    }
}

TEST(PictureFiles, HandCursorIsAPointingHand) {
    const Icon hand = load_icon("hand_cursor");
    ASSERT_FALSE(hand.clear.empty());
    const Rgb outline{0x33, 0x33, 0x33};
    auto inside = [&](int x, int y) {
        const std::size_t i = static_cast<std::size_t>(y * 32 + x);
        return !hand.clear[i] && hand.colour[i] != outline;
    };
    // The width inside the index finger's outline on row y, around the fingertip's columns.
    auto finger = [&](int y) {
        int x0 = 10, x1 = 10;
        while (x0 > 0 && inside(x0 - 1, y)) --x0;
        while (x1 < 31 && inside(x1 + 1, y)) ++x1;
        return inside(10, y) ? x1 - x0 + 1 : 0;
    };
    for (int y = 8; y <= 10; ++y) {
        EXPECT_GE(finger(y), 3) << "index finger row " << y;
        EXPECT_LE(finger(y), 5) << "index finger row " << y;
    }
    EXPECT_LT(finger(7), finger(9)) << "a rounded fingertip";

    auto top = [&](int x) {
        int y = 0;
        while (y < 32 && hand.clear[static_cast<std::size_t>(y * 32 + x)]) ++y;
        return y;
    };
    // The knuckles of the folded fingers: the outline dips between them.
    int notches = 0;
    for (int x = 14; x <= 25; ++x) notches += top(x) > top(x - 1) && top(x) > top(x + 1);
    EXPECT_EQ(notches, 2) << "two dips between three knuckles";
    // The thumb rises toward its tip, and its underside runs down into the
    // palm rather than stopping square.
    EXPECT_LT(top(4), top(7)) << "the thumb bends up";
    auto left = [&](int y) {
        int x = 0;
        while (x < 32 && hand.clear[static_cast<std::size_t>(y * 32 + x)]) ++x;
        return x;
    };
    for (int y = 22; y <= 26; ++y) EXPECT_LE(left(y) - left(y - 1), 2) << "the thumb's underside, row " << y;
}

// ------------------------------------------------------------------ colours

TEST(PictureColours, StatedColoursAtFullyCoveredPixels) {
    const struct {
        const char* picture;
        int x, y;
        Rgb colour;
        const char* what;
    } cases[] = {
        {"start", 300, 5, turquoise, "header"},
        {"start", 195, 145, header_rim, "rim under the deepest arc"},
        {"start", 40, 300, background, "left margin"},
        {"start", 300, 665, background, "bottom margin"},
        {"start", 84, 504, sky_blue, "logo block"},
        {"start", 225, 645, sky_blue, "logo block"},
        {"start", 230, 560, background, "column between logo and photograph"},
        {"notice", 450, 5, turquoise, "header"},
        {"notice", 209, 160, header_rim, "rim under the deepest arc"},
        {"notice", 300, 270, background, "ground above the band"},
        {"notice", 10, 285, beige, "beige band"},
        {"notice", 300, 399, beige, "beige band"},
        {"validate", 35, 10, pale_turquoise, "disc"},
        {"validate_hover", 35, 10, turquoise, "disc"},
        {"validate", 47, 21, white, "check mark"},
        {"back", 35, 60, pale_turquoise, "disc"},
        {"back_hover", 35, 60, turquoise, "disc"},
        {"back", 30, 20, white, "door top bar"},
        {"back", 30, 48, white, "door bottom bar"},
        {"back", 20, 34, white, "door left bar"},
        {"back", 45, 34, white, "arrow shaft"},
        {"validate", 0, 0, background, "corner"},
        {"back_hover", 69, 69, background, "corner"},
        {"marker", 20, 20, marker_teal, "centre disc"},
        {"marker", 25, 20, background, "ring around the disc"},
        {"marker", 32, 20, marker_teal, "petal"},
        {"marker", 0, 39, background, "corner"},
    };
    for (const auto& c : cases) EXPECT_EQ(bitmap(c.picture).at(c.x, c.y), c.colour) << c.picture << " " << c.what;

    const Bitmap& notice = bitmap("notice");
    EXPECT_NE(notice.at(300, 279), background) << "row 279 blends into the band";
    EXPECT_NE(notice.at(300, 279), beige) << "row 279 blends into the band";
}

// ------------------------------------------------------------------ text

struct Line {
    const char* picture;
    const char* text;
    Box box;
    Rgb colour, ground;
};

// Every line of text of every picture, with the box its ink must fill.
const std::vector<Line>& all_lines() {
    static const std::vector<Line> lines{
        {"start", "Système", {91, 296, 25, 86}, white, turquoise},
        {"start", "Bonjour et bienvenue !", {83, 405, 174, 212}, turquoise, background},
        {"start", "Quel est votre système d'exploitation ?", {82, 517, 221, 251}, turquoise, background},
        {"start", "Windows XP", {78, 218, 279, 302}, version_teal, background},
        {"start", "Windows Vista", {78, 244, 318, 341}, version_teal, background},
        {"start", "Windows 7", {78, 203, 357, 380}, version_teal, background},
        {"start", "Windows 8/8.1", {78, 244, 396, 420}, version_teal, background},
        {"start", "Windows 10", {78, 211, 435, 458}, version_teal, background},
        {"start", "Cette fenêtre s'affiche", {326, 516, 282, 297}, amber, background},
        {"start", "t-elle normalement ?", {326, 506, 309, 324}, amber, background},
        {"start", "Si cette fenêtre affiche", {325, 498, 363, 378}, amber, background},
        {"start", "un décalage anormal entre", {326, 530, 390, 410}, amber, background},
        {"start", "le texte et les graphiques,", {326, 516, 417, 437}, amber, background},
        {"start", "veuillez cliquer ici.", {325, 465, 444, 464}, amber, background},
        {"start", "left capital of the logo", {88, 108, 551, 575}, white, sky_blue},
        {"start", "right capital of the logo", {192, 220, 552, 574}, white, sky_blue},
        {"start", "lettering of the logo", {104, 205, 603, 618}, white, sky_blue},
        {"seven_steps", "1", {59, 464, 41, 61}, panel_amber, background},
        {"seven_steps", "2", {59, 505, 68, 88}, slate, background},
        {"seven_steps", "3", {58, 346, 122, 142}, slate, background},
        {"seven_steps", "4", {58, 385, 149, 169}, slate, background},
        {"seven_steps", "5", {74, 540, 176, 196}, slate, background},
        {"seven_steps", "6", {58, 504, 203, 223}, slate, background},
        {"seven_steps", "7", {79, 404, 230, 250}, slate, background},
        {"seven_steps", "8", {58, 387, 257, 277}, slate, background},
        {"vista_steps", "1", {28, 464, 23, 43}, panel_amber, background},
        {"vista_steps", "2", {28, 474, 50, 70}, slate, background},
        {"vista_steps", "3", {27, 573, 88, 108}, slate, background},
        {"vista_steps", "4", {48, 547, 115, 130}, slate, background},
        {"vista_steps", "5", {48, 537, 142, 162}, slate, background},
        {"vista_steps", "6", {48, 453, 169, 189}, slate, background},
        {"vista_steps", "7", {27, 532, 196, 216}, slate, background},
        {"vista_steps", "8", {47, 547, 223, 243}, slate, background},
        {"vista_steps", "9", {48, 505, 250, 270}, slate, background},
        {"vista_steps", "10", {48, 466, 277, 297}, slate, background},
        {"help_steps", "1", {34, 473, 21, 38}, help_teal, background},
        {"help_steps", "2", {34, 555, 54, 71}, help_teal, background},
        {"help_steps", "3", {50, 545, 76, 93}, help_teal, background},
        {"help_steps", "4", {50, 518, 98, 115}, help_teal, background},
        {"help_steps", "5", {34, 555, 131, 148}, help_teal, background},
        {"help_steps", "6", {50, 561, 153, 170}, help_teal, background},
        {"help_steps", "7", {50, 508, 175, 192}, help_teal, background},
        {"help_steps", "8", {34, 559, 208, 225}, help_teal, background},
        {"help_steps", "9", {50, 564, 230, 247}, help_teal, background},
        {"help_steps", "10", {50, 527, 252, 269}, help_teal, background},
        {"help_steps", "11", {50, 455, 285, 298}, panel_amber, background},
        {"notice", "OUPS ! Désolé !", {32, 386, 23, 71}, white, turquoise},
        {"notice", ":-(", {501, 546, 27, 82}, white, turquoise},
        {"notice", "Votre résolution n'est pas suffisante pour faire", {36, 562, 187, 217}, notice_teal, background},
        {"notice", "fonctionner ce programme !", {140, 459, 226, 256}, notice_teal, background},
        {"notice", "La résolution minimale doit être", {119, 481, 304, 327}, orange, beige},
        {"notice", "de 1280 x 768 pixels", {187, 412, 343, 373}, orange, beige},
        {"notice", "Quitter", {527, 588, 373, 390}, version_teal, beige},
    };
    return lines;
}

int distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

Box grown(Box b, int by) { return {b.x0 - by, b.x1 + by, b.y0 - by, b.y1 + by}; }

// The line's ink as drawn: what differs from the ground around its box.
Box measured(const Line& l) { return bitmap(l.picture).ink(grown(l.box, 3), l.ground); }

TEST(PictureText, EveryLineFillsExactlyItsInkBox) {
    for (const Line& l : all_lines()) EXPECT_EQ(measured(l), l.box) << l.picture << ": " << l.text;
}

TEST(PictureText, EveryLineIsDrawnInItsColour) {
    // The strongest pixel of a line is its colour, or within a step of
    // anti-aliasing of it for the thinnest strokes.
    for (const Line& l : all_lines()) {
        const Bitmap& b = bitmap(l.picture);
        int best = 1 << 30;
        for (int y = l.box.y0; y <= l.box.y1; ++y)
            for (int x = l.box.x0; x <= l.box.x1; ++x) {
                const Rgb p = b.at(x, y);
                best = std::min(best, std::abs(p.r - l.colour.r) + std::abs(p.g - l.colour.g) +
                                          std::abs(p.b - l.colour.b));
            }
        EXPECT_LE(best, std::max(6, distance(l.colour, l.ground) / 8)) << l.picture << ": " << l.text;
    }
}

TEST(PictureText, NothingElseIsDrawnOnTheGround) {
    // Outside its lines of text, each large picture shows only its ground,
    // besides the header with its rim and the start picture's bottom band.
    const struct {
        const char* picture;
        Rgb ground;
        Box area;
    } cases[] = {
        {"seven_steps", background, {0, 599, 0, 319}},
        {"vista_steps", background, {0, 599, 0, 319}},
        {"help_steps", background, {0, 599, 0, 319}},
        {"start", background, {0, 599, 160, 499}},
        {"start", background, {0, 599, 650, 679}},
        {"start", background, {0, 79, 500, 649}},
        {"start", background, {521, 599, 500, 649}},
        {"notice", background, {0, 599, 175, 278}},
        {"notice", beige, {0, 599, 280, 399}},
    };
    for (const auto& c : cases) {
        const Bitmap& b = bitmap(c.picture);
        for (int y = c.area.y0; y <= c.area.y1; ++y)
            for (int x = c.area.x0; x <= c.area.x1; ++x) {
                if (b.at(x, y) == c.ground) continue;
                const bool in_line = std::any_of(all_lines().begin(), all_lines().end(), [&](const Line& l) {
                    return std::string(l.picture) == c.picture && l.box.holds(Box{x, x, y, y});
                });
                ASSERT_TRUE(in_line) << c.picture << ": stray ink at " << x << "," << y;
            }
    }
}

TEST(PictureText, CapitalsHaveTheirDrawnHeight) {
    // The height of the capital that begins a line, within a row: round
    // letters overshoot, and where the face's capitals stand a little lower
    // against its ascenders than the box allows, a flat top lands a row short.
    const struct {
        std::size_t line;  // index into all_lines()
        int height;
    } cases[] = {{0, 47}, {1, 29}, {3, 23}, {4, 23}, {5, 23}, {6, 23}, {7, 23}, {8, 15}, {10, 15},
                 {17, 15}, {25, 15}, {35, 14}, {45, 14}, {46, 47}, {48, 23}, {50, 23}};
    for (const auto& c : cases) {
        const Line& l = all_lines()[c.line];
        const Bitmap& b = bitmap(l.picture);
        int x = l.box.x0;
        while (!b.ink({x, x, l.box.y0, l.box.y1}, l.ground).empty()) ++x;
        const Box capital = b.ink({l.box.x0, x - 1, l.box.y0, l.box.y1}, l.ground);
        const int drawn = capital.y1 - capital.y0 + 1;
        EXPECT_GE(drawn, c.height - 1) << l.picture << ": " << l.text;
        EXPECT_LE(drawn, c.height + 1) << l.picture << ": " << l.text;
    }
}

TEST(PictureText, StepTextBeginsAtTheSameEdgeWhateverItsNumber) {
    const struct {
        const char* picture;
        std::size_t line;  // index into all_lines()
        int from, to;      // where the text after the step number begins
    } cases[] = {
        {"seven_steps", 19, 77, 78}, {"seven_steps", 20, 77, 78}, {"seven_steps", 22, 77, 78},
        {"seven_steps", 24, 77, 78}, {"vista_steps", 27, 45, 48},  {"vista_steps", 31, 45, 48},
        {"help_steps", 36, 51, 52},  {"help_steps", 39, 51, 52},   {"help_steps", 42, 51, 52},
    };
    for (const auto& c : cases) {
        const Line& l = all_lines()[c.line];
        const Bitmap& b = bitmap(l.picture);
        auto blank = [&](int x) { return b.ink({x, x, l.box.y0, l.box.y1}, l.ground).empty(); };
        // The number ends at the first blank of three columns or more (its
        // digit and full stop stand closer); the text begins after that blank.
        int x = l.box.x0;
        while (!(blank(x) && blank(x + 1) && blank(x + 2))) ++x;
        while (blank(x)) ++x;
        EXPECT_GE(x, c.from) << l.picture << " line " << l.text;
        EXPECT_LE(x, c.to) << l.picture << " line " << l.text;
    }
}

struct Link {
    const char* picture;
    const char* words;
    Box box;  // ink of the words with their underline
    int underline_row;
    Rgb colour, other;  // the words' colour and the colour of the rest of the line
    Box zone;           // the zone that catches the click over them
};

const std::vector<Link>& all_links() {
    static const std::vector<Link> links{
        {"seven_steps", "cliquer ici", {262, 346, 122, 142}, 139, panel_amber, slate, {261, 350, 120, 143}},
        {"vista_steps", "Cliquez ici", {45, 132, 88, 108}, 105, panel_amber, slate, {41, 133, 85, 108}},
        {"vista_steps", "cliquez ici", {447, 532, 196, 216}, 213, panel_amber, slate, {447, 535, 194, 217}},
        {"start", "ici", {443, 462, 446, 461}, 461, amber, amber, {439, 471, 443, 465}},
        {"notice", "Quitter", {527, 588, 373, 390}, 390, version_teal, version_teal, {530, 598, 377, 399}},
    };
    return links;
}


// How far `p` lies from the blends of the ground with `ink`.
double off_blend(Rgb p, Rgb ground, Rgb ink) {
    double best = 1e9;
    for (int t = 0; t <= 64; ++t) {
        const double f = t / 64.0;
        const double r = ground.r + (ink.r - ground.r) * f, g = ground.g + (ink.g - ground.g) * f,
                     b = ground.b + (ink.b - ground.b) * f;
        best = std::min(best, std::abs(p.r - r) + std::abs(p.g - g) + std::abs(p.b - b));
    }
    return best;
}

// The link words' own ink: for words in a colour of their own, the pixels
// nearer to their colour's blends than to the rest of the line's; otherwise
// the ink in the columns that the underline spans.
Box link_ink(const Link& l, Rgb ground) {
    const Bitmap& b = bitmap(l.picture);
    const Box around = grown(l.box, 3);
    Box ink;
    for (int y = around.y0; y <= around.y1; ++y)
        for (int x = around.x0; x <= around.x1; ++x) {
            const Rgb p = b.at(x, y);
            if (p == ground) continue;
            if (l.colour == l.other) {
                if (x < l.box.x0 || x > l.box.x1) continue;
            } else if (off_blend(p, ground, l.colour) >= off_blend(p, ground, l.other)) {
                continue;
            }
            if (ink.empty()) ink = {x, x, y, y};
            ink.x0 = std::min(ink.x0, x), ink.x1 = std::max(ink.x1, x), ink.y0 = std::min(ink.y0, y),
            ink.y1 = std::max(ink.y1, y);
        }
    return ink;
}

TEST(PictureText, LinkWordsAreUnderlinedOnTheirRowAcrossTheirInk) {
    for (const Link& l : all_links()) {
        const Rgb ground = std::string(l.picture) == "notice" ? beige : background;
        const Bitmap& b = bitmap(l.picture);
        EXPECT_EQ(link_ink(l, ground), l.box) << l.picture << ": " << l.words;
        for (int x = l.box.x0; x <= l.box.x1; ++x)
            ASSERT_EQ(b.at(x, l.underline_row), l.colour) << l.picture << ": " << l.words << " underline at x " << x;
        EXPECT_NE(b.at(l.box.x0 - 1, l.underline_row), l.colour) << l.picture << ": " << l.words;
        EXPECT_NE(b.at(l.box.x1 + 1, l.underline_row), l.colour) << l.picture << ": " << l.words;
        // One pixel high: the rows above and below the underline are not solid.
        for (int dy : {-1, 1}) {
            int solid = 0;
            for (int x = l.box.x0; x <= l.box.x1; ++x) solid += b.at(x, l.underline_row + dy) == l.colour;
            EXPECT_LT(solid, l.box.x1 - l.box.x0) << l.picture << ": " << l.words << " row " << l.underline_row + dy;
        }
        // Semibold words: some columns of their letters are two pixels of full colour wide.
        if (std::string(l.picture) != "notice") {
            bool thick = false;
            for (int y = l.box.y0; y < l.underline_row - 1 && !thick; ++y)
                for (int x = l.box.x0; x < l.box.x1 && !thick; ++x)
                    thick = distance(b.at(x, y), l.colour) <= 12 && distance(b.at(x + 1, y), l.colour) <= 12;
            EXPECT_TRUE(thick) << l.picture << ": " << l.words << " should be semibold";
        }
    }
}

// ------------------------------------------------------------------ places

TEST(PicturePlaces, EveryVersionZoneHoldsItsWholeLine) {
    const struct {
        const char* zone;
        Box place;
        std::size_t line;  // index into all_lines()
    } cases[] = {
        {"LabelXP", {77, 228, 276, 310}, 3},      {"LabelVista", {73, 253, 315, 349}, 4},
        {"LabelSeven", {76, 214, 353, 387}, 5},   {"LabelWindows8", {77, 251, 392, 427}, 6},
        {"Label10", {76, 218, 432, 466}, 7},
    };
    for (const auto& c : cases) {
        const Line& l = all_lines()[c.line];
        EXPECT_TRUE(c.place.holds(measured(l))) << c.zone << " over " << l.text << " drawn at " << measured(l);
    }
}

TEST(PicturePlaces, EveryLinkZoneHoldsItsWordsAndUnderline) {
    for (const Link& l : all_links()) {
        if (std::string(l.words) == "Quitter") continue;  // the exception, below
        const Rgb ground = background;
        EXPECT_TRUE(l.zone.holds(link_ink(l, ground))) << l.picture << ": " << l.words;
    }
    // The start picture's zone also covers the full stop after "ici".
    const Line& advice = all_lines()[13];
    EXPECT_TRUE(all_links()[3].zone.holds(bitmap("start").ink({443, 471, 440, 468}, background)))
        << advice.text;
}

TEST(PicturePlaces, NoticeQuitZoneMissesTheFirstColumnsAndTopRowsOfQuitter) {
    const Link& quit = all_links()[4];
    const Box drawn = link_ink(quit, beige);
    EXPECT_EQ(quit.zone.x0, drawn.x0 + 3) << "misses the first three columns";
    EXPECT_EQ(quit.zone.y0, drawn.y0 + 4) << "misses the top four rows";
    EXPECT_GE(quit.zone.x1, drawn.x1);
    EXPECT_GE(quit.zone.y1, drawn.y1);
}

TEST(PicturePlaces, MarkersCentredOnTheirLinesWithinOnePixel) {
    const Bitmap& marker = bitmap("marker");
    const Box rosette = marker.ink({0, 39, 0, 39}, background);
    EXPECT_EQ(rosette, (Box{4, 36, 4, 36}));
    const int tops[] = {271, 310, 349, 388, 426};  // marker images, left 33
    for (int i = 0; i < 5; ++i) {
        const Box line = measured(all_lines()[3 + static_cast<std::size_t>(i)]);
        const double marker_centre = tops[i] + (rosette.y0 + rosette.y1) / 2.0;
        const double line_centre = (line.y0 + line.y1) / 2.0;
        EXPECT_LE(std::abs(marker_centre - line_centre), 1.0) << "version line " << i + 1;
        EXPECT_LT(33 + rosette.x1, line.x0) << "marker left of version line " << i + 1;
    }
}

TEST(PicturePlaces, ButtonsMarkersAndQuitZoneLieOnPlainBackground) {
    const struct {
        const char* picture;
        const char* control;
        Box place;
    } cases[] = {
        {"start", "Image6 back button", {8, 77, 106, 175}},
        {"start", "Label5 quit zone", {17, 74, 162, 217}},
        {"start", "Image1 to Image5 markers", {33, 72, 271, 465}},
        {"seven_steps", "Image13 validate button", {482, 551, 238, 307}},
        {"vista_steps", "Image10 validate button", {514, 583, 247, 316}},
        {"notice", "Resol, the resolution text read on from line 4", {477, 573, 234, 251}},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(bitmap(c.picture).ink(c.place, background).empty()) << c.picture << ": " << c.control;
    // The version lines and the right column begin right of the markers and the margin.
    EXPECT_TRUE(bitmap("start").ink({0, 77, 174, 493}, background).empty()) << "left margin below the header";
}

TEST(PicturePlaces, HeadersHaveTheirCuspsAndLowestColumns) {
    // The first row below the turquoise in a column.
    // The titles stand in the turquoise: their boxes count as header.
    auto edge = [](const Bitmap& b, int x) {
        auto in_title = [&](int y) {
            for (const Line& l : all_lines())
                if (l.ground == turquoise && &bitmap(l.picture) == &b && x >= l.box.x0 &&
                    x <= l.box.x1 && y >= l.box.y0 && y <= l.box.y1)
                    return true;
            return false;
        };
        int y = 0;
        while (y < b.height && (b.at(x, y) == turquoise || in_title(y))) ++y;
        return y;
    };
    const struct {
        const char* picture;
        int x0, x1, row;
        const char* what;
    } cases[] = {
        {"start", 0, 0, 64, "left edge"},         {"start", 52, 52, 66, "first cusp"},
        {"start", 323, 323, 84, "second cusp"},   {"start", 599, 599, 59, "right edge"},
        {"start", 18, 38, 69, "first arc"},       {"start", 180, 209, 141, "second arc"},
        {"start", 428, 462, 120, "third arc"},    {"notice", 0, 0, 111, "left edge"},
        {"notice", 90, 90, 108, "first cusp"},    {"notice", 337, 337, 100, "second cusp"},
        {"notice", 599, 599, 76, "right edge"},   {"notice", 33, 53, 122, "first arc"},
        {"notice", 195, 224, 155, "second arc"},  {"notice", 434, 468, 131, "third arc"},
    };
    for (const auto& c : cases) {
        const Bitmap& b = bitmap(c.picture);
        for (int x = c.x0; x <= c.x1; ++x) EXPECT_EQ(edge(b, x), c.row) << c.picture << " " << c.what << " x " << x;
        if (c.x0 != c.x1) {  // lowest only there
            EXPECT_LT(edge(b, c.x0 - 1), c.row) << c.picture << " " << c.what;
            EXPECT_LT(edge(b, c.x1 + 1), c.row) << c.picture << " " << c.what;
            // The pale rim under it, then the ground.
            const int x = (c.x0 + c.x1) / 2, depth_min = std::string(c.picture) == "start" ? 11 : 12;
            int rim = 0;
            for (int y = c.row; b.at(x, y) != background; ++y) ++rim;
            EXPECT_GE(rim, depth_min) << c.picture << " " << c.what;
            EXPECT_LE(rim, depth_min + 2) << c.picture << " " << c.what;
            EXPECT_EQ(b.at(x, c.row + 5), header_rim) << c.picture << " " << c.what;
        }
    }
}

TEST(PicturePlaces, LogoBlockAndPhotographFillTheBottomBand) {
    const Bitmap& s = bitmap("start");
    // The globe: white ink between the two capitals.
    EXPECT_EQ(s.ink({111, 189, 505, 600}, sky_blue), (Box{114, 188, 527, 599}));
    // The photograph fills its place: no ground colour left in it, and blue sky, green grass and yellow flowers.
    int sky = 0, grass = 0, yellow = 0;
    for (int y = 500; y <= 649; ++y)
        for (int x = 231; x <= 520; ++x) {
            const Rgb p = s.at(x, y);
            ASSERT_NE(p, background) << x << "," << y;
            sky += y < 540 && p.b > p.r + 60;
            grass += y > 635 && p.g > p.r + 40 && p.g > p.b + 40;
            yellow += p.r > 220 && p.g > 160 && p.b < 110;
        }
    EXPECT_GT(sky, 4000);
    EXPECT_GT(grass, 1500);
    EXPECT_GT(yellow, 500);
    EXPECT_EQ(s.ink({75, 525, 495, 654}, background), (Box{80, 520, 500, 649}));
}

TEST(PicturePlaces, HoverPicturesDifferFromRestPicturesOnlyInTheirDisc) {
    const struct {
        const char* rest;
        const char* hover;
    } pairs[] = {{"validate", "validate_hover"}, {"back", "back_hover"}};
    for (const auto& p : pairs) {
        const Bitmap &rest = bitmap(p.rest), &hover = bitmap(p.hover);
        ASSERT_EQ(rest.pixels.size(), hover.pixels.size());
        for (int y = 0; y < 70; ++y)
            for (int x = 0; x < 70; ++x) {
                const Rgb r = rest.at(x, y), h = hover.at(x, y);
                if (r == background || r == white) {
                    EXPECT_EQ(h, r) << p.hover << " " << x << "," << y;
                }
                if (r == pale_turquoise) {
                    EXPECT_EQ(h, turquoise) << p.hover << " " << x << "," << y;
                }
                if (h == background || h == white) {
                    EXPECT_EQ(r, h) << p.rest << " " << x << "," << y;
                }
            }
        EXPECT_EQ(rest.ink({0, 69, 0, 69}, background), (Box{2, 67, 3, 67})) << p.rest << " disc";
        EXPECT_EQ(hover.ink({0, 69, 0, 69}, background), (Box{2, 67, 3, 67})) << p.hover << " disc";
    }
    // The back picture's door: bars on rows 20 and 48 from x 21 to 48, the left bar two wide.
    const Bitmap& back = bitmap("back");
    for (int x = 21; x <= 48; ++x) {
        EXPECT_EQ(back.at(x, 20), white) << x;
        EXPECT_EQ(back.at(x, 48), white) << x;
    }
    EXPECT_EQ(back.at(21, 19), pale_turquoise);
    EXPECT_EQ(back.at(49, 20), pale_turquoise) << "the door is open on its right";
    for (int y = 20; y <= 48; ++y) EXPECT_TRUE(back.at(20, y) == white && back.at(21, y) == white) << y;
    EXPECT_EQ(back.at(30, 34), pale_turquoise) << "the arrow's tip is at x 31";
}

// ------------------------------------------------------------------ the program's copies

TEST(BuiltInPictures, DecodeToTheCommittedFiles) {
    if (!committed_pictures()) GTEST_SKIP() << "the program holds the committed files, not these";
    using launcher::PictureId;
    const std::pair<PictureId, const char*> bitmaps[] = {
        {PictureId::start, "start"},           {PictureId::seven_steps, "seven_steps"},
        {PictureId::vista_steps, "vista_steps"}, {PictureId::help_steps, "help_steps"},
        {PictureId::notice, "notice"},         {PictureId::validate, "validate"},
        {PictureId::validate_hover, "validate_hover"}, {PictureId::back, "back"},
        {PictureId::back_hover, "back_hover"}, {PictureId::marker, "marker"},
    };
    for (const auto& [id, name] : bitmaps) {
        const Bitmap& file = bitmap(name);
        const launcher::PictureSize size = launcher::picture_size(id);
        EXPECT_EQ(size.width, file.width) << name;
        EXPECT_EQ(size.height, file.height) << name;
        const launcher::Picture& p = launcher::picture(id);
        EXPECT_EQ(&p, &launcher::picture(id)) << name << ": one shared object";
        ASSERT_EQ(p.width, file.width) << name;
        ASSERT_EQ(p.height, file.height) << name;
        ASSERT_EQ(p.pixels.size(), file.pixels.size()) << name;
        for (std::size_t i = 0; i < file.pixels.size(); ++i) {
            const std::uint32_t v = p.pixels[i];  // 0x00RRGGBB
            const Rgb decoded{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                              static_cast<std::uint8_t>(v)};
            ASSERT_EQ(decoded, file.pixels[i]) << name << " pixel " << i;
        }
    }
    using launcher::IconId;
    const std::pair<IconId, const char*> icons[] = {{IconId::window_icon, "window_icon"},
                                                    {IconId::hand_cursor, "hand_cursor"},
                                                    {IconId::coloured_hand_cursor, "coloured_hand_cursor"}};
    for (const auto& [id, name] : icons) {
        const Icon file = load_icon(name);
        const launcher::IconImage& icon = launcher::icon_image(id);
        EXPECT_EQ(&icon, &launcher::icon_image(id)) << name;
        const auto bytes = read_file(std::string(name) + ".ico");
        const auto built_in = launcher::embedded::icon_file(static_cast<int>(id));
        EXPECT_TRUE(std::equal(built_in.begin(), built_in.end(), bytes.begin(), bytes.end())) << name;
        ASSERT_EQ(icon.width, 32);
        ASSERT_EQ(icon.height, 32);
        ASSERT_EQ(icon.rgba.size(), 32u * 32 * 4);
        for (std::size_t i = 0; i < 32 * 32; ++i) {
            const std::uint8_t* px = &icon.rgba[i * 4];
            ASSERT_EQ(px[3], file.clear[i] ? 0 : 255) << name << " pixel " << i;
            if (!file.clear[i]) {
                ASSERT_EQ((Rgb{px[0], px[1], px[2]}), file.colour[i]) << name << " pixel " << i;
            }
        }
    }
}

// ------------------------------------------------------------------ decoding

void put16(std::vector<std::uint8_t>& b, std::size_t at, unsigned v) {
    b[at] = static_cast<std::uint8_t>(v), b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    put16(b, at, v & 0xFFFF), put16(b, at + 2, v >> 16);
}

// A 1 x 2 bitmap with `height` in its header: the first stored row red, the
// second blue.
std::vector<std::uint8_t> tiny_bitmap(std::int32_t height) {
    std::vector<std::uint8_t> b(54 + 2 * 4);
    put16(b, 0, 0x4D42);
    put32(b, 2, static_cast<std::uint32_t>(b.size()));
    put32(b, 10, 54);
    put32(b, 14, 40);
    put32(b, 18, 1);
    put32(b, 22, static_cast<std::uint32_t>(height));
    put16(b, 26, 1);
    put16(b, 28, 24);
    b[54 + 2] = 0xFF;  // red, stored blue green red
    b[58] = 0xFF;      // blue
    return b;
}

// An 8 x 2 one-bit icon with `height` (colour rows and mask rows) in its
// image header: the bottom row white, the top row black, nothing masked.
std::vector<std::uint8_t> tiny_icon(std::int32_t height) {
    const std::size_t image = 6 + 16, palette = image + 40, colour = palette + 2 * 4, mask = colour + 2 * 4;
    std::vector<std::uint8_t> b(mask + 2 * 4);
    put16(b, 2, 1);
    put16(b, 4, 1);
    b[6] = 8, b[7] = 2;
    put16(b, 10, 1);
    put16(b, 12, 1);
    put32(b, 14, static_cast<std::uint32_t>(b.size() - image));
    put32(b, 18, static_cast<std::uint32_t>(image));
    put32(b, image, 40);
    put32(b, image + 4, 8);
    put32(b, image + 8, static_cast<std::uint32_t>(height));
    put16(b, image + 12, 1);
    put16(b, image + 14, 1);
    b[palette + 4] = b[palette + 5] = b[palette + 6] = 0xFF;  // entry 1 white
    b[colour] = 0xFF;                                          // the stored first row is the bottom one
    return b;
}

TEST(PictureDecodingDeathTest, HeightsInTheHeadersReadOrStopTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    // Every malformed header ends in abort(), never in a result or another
    // kind of end (a sanitizer's report on the arithmetic, say).
    const auto stopped = testing::KilledBySignal(SIGABRT);

    const struct {
        std::int32_t height;
        Rgb top;  // when it decodes
    } bitmaps[] = {{2, {0, 0, 255}}, {-2, {255, 0, 0}}, {0, {}}, {lowest, {}}};
    for (const auto& c : bitmaps) {
        const auto file = tiny_bitmap(c.height);
        if (c.height == 0 || c.height == lowest) {
            EXPECT_EXIT(launcher::bitmap_size(file), stopped, "") << "height " << c.height;
            EXPECT_EXIT(launcher::decode_bitmap(file), stopped, "") << "height " << c.height;
            continue;
        }
        const launcher::PictureSize size = launcher::bitmap_size(file);
        EXPECT_EQ(size.width, 1) << "height " << c.height;
        EXPECT_EQ(size.height, 2) << "height " << c.height;
        const launcher::Picture p = launcher::decode_bitmap(file);
        ASSERT_EQ(p.width, 1) << "height " << c.height;
        ASSERT_EQ(p.height, 2) << "height " << c.height;
        ASSERT_EQ(p.pixels.size(), 2u) << "height " << c.height;
        const std::uint32_t top = p.pixels[0];  // 0x00RRGGBB
        EXPECT_EQ((Rgb{static_cast<int>(top >> 16 & 0xFF), static_cast<int>(top >> 8 & 0xFF), static_cast<int>(top & 0xFF)}),
                  c.top)
            << "height " << c.height;
    }

    const launcher::IconImage icon = launcher::decode_icon(tiny_icon(4));
    ASSERT_EQ(icon.width, 8);
    ASSERT_EQ(icon.height, 2);
    ASSERT_EQ(icon.rgba.size(), 8u * 2 * 4);
    EXPECT_EQ((Rgb{icon.rgba[0], icon.rgba[1], icon.rgba[2]}), (Rgb{0, 0, 0})) << "top row";
    EXPECT_EQ((Rgb{icon.rgba[32], icon.rgba[33], icon.rgba[34]}), white) << "bottom row";
    EXPECT_EQ(icon.rgba[3], 255);
    for (std::int32_t height : {0, lowest})
        EXPECT_EXIT(launcher::decode_icon(tiny_icon(height)), stopped, "") << "height " << height;
}

}  // namespace
