// Draws the launcher's pictures: the ten bitmaps, the window icon and the two
// hand cursors, into a directory given on the command line (normally
// launcher/pictures/). Every line of text is fitted to its ink box; the
// generator checks what it drew and exits with 1 when something is off.
//
//   picture_generator OUTPUT_DIR [PNG_DIR]
//
// With PNG_DIR it also writes each picture as PNG there, to look at.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "picture_files.h"
#include "text_fitting.h"

using namespace picgen;

namespace {

constexpr Rgb background{0xF5, 0xF5, 0xF5};
constexpr Rgb turquoise{0x53, 0xC9, 0xD1};
constexpr Rgb header_rim{0xCC, 0xF0, 0xF0};
constexpr Rgb pale_turquoise{0x8F, 0xDE, 0xE1};
constexpr Rgb version_teal{0x2D, 0xA2, 0xA7};
constexpr Rgb marker_teal{0x3D, 0xA9, 0xAD};
constexpr Rgb sky_blue{0x3D, 0xBE, 0xDE};
constexpr Rgb amber{0xDA, 0x99, 0x00};
constexpr Rgb panel_amber{0xDD, 0xA5, 0x1F};
constexpr Rgb slate{0x42, 0x72, 0x71};
constexpr Rgb help_teal{0x3A, 0x80, 0x83};
constexpr Rgb notice_teal{0x30, 0xAE, 0xB4};
constexpr Rgb orange{0xFF, 0x9C, 0x29};
constexpr Rgb beige{0xEF, 0xEB, 0xE5};
constexpr Rgb white{0xFF, 0xFF, 0xFF};

bool all_ok = true;

void check(bool ok, const std::string& what) {
    if (!ok) {
        std::fprintf(stderr, "picture check failed: %s\n", what.c_str());
        all_ok = false;
    }
}

// ---------------------------------------------------------------- surfaces

cairo_surface_t* new_surface(int w, int h, Rgb fill) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(s);
    set_source(cr, fill);
    cairo_paint(cr);
    cairo_destroy(cr);
    return s;
}

Image to_image(cairo_surface_t* s) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    Image img(w, h, {});
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x)
            img.set(x, y, {static_cast<std::uint8_t>(row[x] >> 16), static_cast<std::uint8_t>(row[x] >> 8),
                           static_cast<std::uint8_t>(row[x])});
    }
    return img;
}

void put_pixel(cairo_surface_t* s, int x, int y, Rgb c) {
    const int stride = cairo_image_surface_get_stride(s);
    auto* row = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s) + static_cast<std::ptrdiff_t>(y) * stride);
    row[x] = (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

Rgb mix(Rgb a, Rgb b, double t) {  // t of b over a
    auto m = [t](int x, int y) { return static_cast<std::uint8_t>(std::lround(x + (y - x) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

// ---------------------------------------------------------------- header

// The scalloped lower edge of a header: arcs that bulge downward, meeting in
// upward cusps. Each half of an arc is half a parabola from its end down to
// its lowest point: level at the bottom, and flat enough near the cusps to
// leave the back button's place below the rim. `edge` in a column is the first row below the turquoise there.
struct Arc {
    int lowest_from, lowest_to, lowest_row;  // the columns where the edge is lowest, and its row
    int end_column, end_row;                 // the cusp (or picture edge) where the arc ends on the right
};

struct Scallop {
    int start_row;  // edge row in column 0
    std::vector<Arc> arcs;
    double rim_depth;
    // fitted shape
    std::vector<double> junction;  // continuous y at the arc ends
    std::vector<double> level;     // continuous y of each arc's bottom
    std::vector<double> middle;    // continuous x of each arc's bottom

    double left_end(std::size_t k) const { return k == 0 ? 0.0 : arcs[k - 1].end_column + 0.5; }
    double right_end(std::size_t k) const {
        return k + 1 == arcs.size() ? arcs[k].end_column + 1.0 : arcs[k].end_column + 0.5;
    }
    double curve(double x) const {
        std::size_t k = 0;
        while (k + 1 < arcs.size() && x > right_end(k)) ++k;
        const double m = middle[k];
        const double end = x < m ? left_end(k) : right_end(k);
        const double top = x < m ? junction[k] : junction[k + 1];
        const double t = std::min(1.0, std::abs(x - m) / std::abs(end - m));
        return top + (level[k] - top) * (1 - t * t);
    }
    // Eight samples across and down each pixel: a row is all turquoise when
    // its lowest sample row lies above the curve at every sample column.
    int edge(int x) const {
        double m = 1e9;
        for (int i = 0; i < 8; ++i) m = std::min(m, curve(x + (i + 0.5) / 8));
        return static_cast<int>(std::ceil(m - 15.0 / 16));
    }

    void fit() {
        const std::size_t n = arcs.size();
        junction.assign(n + 1, 0);
        level.resize(n), middle.resize(n);
        junction[0] = start_row + 0.5;
        for (std::size_t k = 0; k < n; ++k) {
            junction[k + 1] = arcs[k].end_row + 0.5;
            level[k] = arcs[k].lowest_row + 0.5;
            middle[k] = (arcs[k].lowest_from + arcs[k].lowest_to + 1) / 2.0;
        }
        std::vector<int> columns{0};
        for (const Arc& a : arcs) columns.push_back(a.end_column);
        std::vector<int> rows{start_row};
        for (const Arc& a : arcs) rows.push_back(a.end_row);
        for (int round = 0; round < 6; ++round) {
            for (std::size_t j = 0; j <= n; ++j) {  // junction rows
                for (int it = 0; it < 400 && edge(columns[j]) != rows[j]; ++it)
                    junction[j] += edge(columns[j]) < rows[j] ? 0.01 : -0.01;
            }
            for (std::size_t k = 0; k < n; ++k) {  // lowest columns
                const Arc& a = arcs[k];
                auto lowest_ok = [&] {
                    for (int x = a.lowest_from; x <= a.lowest_to; ++x)
                        if (edge(x) != a.lowest_row) return false;
                    return edge(a.lowest_from - 1) < a.lowest_row && edge(a.lowest_to + 1) < a.lowest_row;
                };
                if (lowest_ok()) continue;
                const double m0 = middle[k];
                bool found = false;
                for (double dm = 0; dm <= 2.0 && !found; dm += 0.0625)
                    for (double sign : {1.0, -1.0}) {
                        middle[k] = m0 + sign * dm;
                        for (double e = 0.01; e < 1.0 && !found; e += 0.01) {
                            level[k] = a.lowest_row + e;
                            found = lowest_ok();
                        }
                        if (found) break;
                    }
                if (!found) middle[k] = m0;
            }
        }
    }

    void paint(cairo_surface_t* s, Rgb below) const {
        cairo_surface_flush(s);
        const int w = cairo_image_surface_get_width(s);
        int deepest = 0;
        for (int x = 0; x < w; ++x) deepest = std::max(deepest, edge(x));
        for (int x = 0; x < w; ++x) {
            double c[8];
            for (int i = 0; i < 8; ++i) c[i] = curve(x + (i + 0.5) / 8);
            for (int y = 0; y < deepest + static_cast<int>(rim_depth) + 3; ++y) {
                int head = 0, rim = 0;
                for (int i = 0; i < 8; ++i)
                    for (int j = 0; j < 8; ++j) {
                        const double sy = y + (j + 0.5) / 8;
                        if (sy < c[i]) ++head;
                        else if (sy < c[i] + rim_depth) ++rim;
                    }
                const int rest = 64 - head - rim;
                auto chan = [&](int t, int r, int b) {
                    return static_cast<std::uint8_t>(std::lround((t * head + r * rim + b * rest) / 64.0));
                };
                put_pixel(s, x, y,
                          {chan(turquoise.r, header_rim.r, below.r), chan(turquoise.g, header_rim.g, below.g),
                           chan(turquoise.b, header_rim.b, below.b)});
            }
        }
        cairo_surface_mark_dirty(s);
    }

    void verify(const char* name) const {
        check(edge(0) == start_row, std::string(name) + " header at the left edge");
        for (const Arc& a : arcs) {
            check(edge(a.end_column) == a.end_row, std::string(name) + " header cusp/end at column " +
                                                       std::to_string(a.end_column));
            for (int x = a.lowest_from - 1; x <= a.lowest_to + 1; ++x) {
                const bool inside = x >= a.lowest_from && x <= a.lowest_to;
                check(inside ? edge(x) == a.lowest_row : edge(x) < a.lowest_row,
                      std::string(name) + " lowest columns of an arc at " + std::to_string(x));
            }
        }
    }
};

// ---------------------------------------------------------------- text

void lines(cairo_surface_t* s, const Fonts& fonts, const char* picture, const std::vector<TextLine>& text_lines) {
    int i = 0;
    for (const TextLine& l : text_lines) {
        const std::string name = std::string(picture) + " line " + std::to_string(++i);
        check(draw_fitted_line(s, fonts, l, name.c_str()), name);
    }
}

TextLine plain(std::string text, Style style, Rgb colour, Box box, Rgb bg = background) {
    TextLine l;
    l.runs = {{std::move(text), style, colour}};
    l.box = box, l.background = bg;
    return l;
}

TextLine step(std::string number, std::string text, Rgb colour, Box box, int text_left) {
    TextLine l;
    l.runs = {{std::move(number), Style::semibold, colour}, {std::move(text), Style::light, colour}};
    l.box = box, l.background = background, l.text_left = text_left;
    return l;
}

// ---------------------------------------------------------------- start picture

void ellipse_path(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

void draw_globe(cairo_t* cr) {
    // A line drawing: outline, meridians as half ellipses, the equator and two
    // parallels, and the two Americas filled.
    const double cx = 151.5, cy = 563.5, rx = 37.5, ry = 36.5, line = 2.4;
    const double irx = rx - line / 2, iry = ry - line / 2;
    set_source(cr, white);
    cairo_set_line_width(cr, line);
    ellipse_path(cr, cx, cy, irx, iry);
    cairo_stroke(cr);
    cairo_save(cr);
    ellipse_path(cr, cx, cy, irx, iry);
    cairo_clip(cr);
    cairo_set_line_width(cr, 1.4);
    for (double f : {0.33, 0.7}) {
        ellipse_path(cr, cx, cy, irx * f, iry);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, cx, cy - iry);
    cairo_line_to(cr, cx, cy + iry);
    cairo_stroke(cr);
    for (double dy : {-0.5, 0.0, 0.5}) {
        const double y = cy + dy * iry;
        const double half = irx * std::sqrt(1 - dy * dy);
        cairo_move_to(cr, cx - half, y);
        cairo_curve_to(cr, cx - half / 2, y + 2.5 * (dy == 0 ? 0 : 1), cx + half / 2, y + 2.5 * (dy == 0 ? 0 : 1),
                       cx + half, y);
        cairo_stroke(cr);
    }
    // North America, then South America, seen from over the Atlantic's west.
    cairo_move_to(cr, cx - 30, cy - 18);
    cairo_curve_to(cr, cx - 22, cy - 30, cx - 6, cy - 33, cx + 4, cy - 28);
    cairo_curve_to(cr, cx + 8, cy - 24, cx + 2, cy - 20, cx - 2, cy - 17);
    cairo_curve_to(cr, cx - 6, cy - 12, cx - 4, cy - 8, cx - 9, cy - 5);
    cairo_curve_to(cr, cx - 13, cy - 2, cx - 12, cy + 2, cx - 10, cy + 3);
    cairo_curve_to(cr, cx - 16, cy + 1, cx - 20, cy - 6, cx - 25, cy - 8);
    cairo_curve_to(cr, cx - 30, cy - 10, cx - 33, cy - 14, cx - 30, cy - 18);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_move_to(cr, cx - 8, cy + 4);
    cairo_curve_to(cr, cx - 2, cy + 2, cx + 8, cy + 6, cx + 12, cy + 11);
    cairo_curve_to(cr, cx + 14, cy + 15, cx + 8, cy + 20, cx + 4, cy + 25);
    cairo_curve_to(cr, cx + 1, cy + 29, cx - 1, cy + 33, cx - 3, cy + 34);
    cairo_curve_to(cr, cx - 5, cy + 28, cx - 6, cy + 20, cx - 9, cy + 14);
    cairo_curve_to(cr, cx - 12, cy + 9, cx - 12, cy + 5, cx - 8, cy + 4);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

void draw_daisy(cairo_t* cr, double x, double y, double r, double turn) {
    const int petals = 14;
    for (int i = 0; i < petals; ++i) {
        const double a = turn + i * 2 * M_PI / petals;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a);
        cairo_translate(cr, r * 0.55, 0);
        cairo_scale(cr, r * 0.5, r * 0.17);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_pattern_t* p = cairo_pattern_create_radial(x, y, r * 0.1, x, y, r * 1.05);
        cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.78, 0.10);
        cairo_pattern_add_color_stop_rgb(p, 1, 1.0, 0.93, 0.35);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    cairo_pattern_t* heart = cairo_pattern_create_radial(x - r * 0.08, y - r * 0.08, 0, x, y, r * 0.3);
    cairo_pattern_add_color_stop_rgb(heart, 0, 0.85, 0.55, 0.10);
    cairo_pattern_add_color_stop_rgb(heart, 1, 0.55, 0.30, 0.05);
    cairo_set_source(cr, heart);
    cairo_arc(cr, x, y, r * 0.28, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(heart);
}

void draw_photograph(cairo_t* cr) {
    const double x0 = 231, y0 = 500, w = 290, h = 150;
    cairo_save(cr);
    cairo_rectangle(cr, x0, y0, w, h);
    cairo_clip(cr);
    // Sky, deep at the top and hazy towards the horizon.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, y0, 0, y0 + h);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.12, 0.42, 0.82);
    cairo_pattern_add_color_stop_rgb(sky, 0.75, 0.50, 0.76, 0.95);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    // Clouds: heaps of round puffs on a flat base, white on top and shaded
    // below, with a soft rim.
    struct Puff {
        double dx, dy, r;
    };
    const Puff heap[] = {{-16, 2, 8}, {-6, -4, 11}, {7, -6, 12}, {18, -1, 9}, {26, 3, 6}, {-24, 5, 5}};
    struct Cloud {
        double x, y, size;
    };
    const Cloud clouds[] = {{282, 530, 1.15}, {378, 548, 0.8}, {452, 522, 0.55}};
    for (const Cloud& c : clouds) {
        auto path = [&] {
            cairo_new_path(cr);
            for (const Puff& p : heap) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, c.x + p.dx * c.size, c.y + p.dy * c.size, p.r * c.size, 0, 2 * M_PI);
            }
            cairo_new_sub_path(cr);
            cairo_rectangle(cr, c.x - 24 * c.size, c.y, 50 * c.size, 7 * c.size);
        };
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        path();
        cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
        cairo_set_line_width(cr, 3);
        cairo_stroke_preserve(cr);
        cairo_pattern_t* shade = cairo_pattern_create_linear(0, c.y - 18 * c.size, 0, c.y + 7 * c.size);
        cairo_pattern_add_color_stop_rgb(shade, 0, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(shade, 0.6, 0.97, 0.98, 1);
        cairo_pattern_add_color_stop_rgb(shade, 1, 0.80, 0.86, 0.93);
        cairo_set_source(cr, shade);
        cairo_fill(cr);
        cairo_pattern_destroy(shade);
    }
    // The sun flare at the upper right: a glow, rays and a few rings.
    const double sx = 498, sy = 512;
    cairo_pattern_t* glow = cairo_pattern_create_radial(sx, sy, 0, sx, sy, 60);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(glow, 0.12, 1, 1, 0.9, 0.95);
    cairo_pattern_add_color_stop_rgba(glow, 0.4, 1, 0.95, 0.7, 0.35);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.95, 0.7, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    cairo_set_source_rgba(cr, 1, 1, 0.92, 0.35);
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6 + 0.2;
        cairo_move_to(cr, sx, sy);
        cairo_line_to(cr, sx + 70 * std::cos(a - 0.03), sy + 70 * std::sin(a - 0.03));
        cairo_line_to(cr, sx + 70 * std::cos(a + 0.03), sy + 70 * std::sin(a + 0.03));
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, 1.5);
    for (auto [t, r] : {std::pair{0.35, 6.0}, {0.55, 4.0}, {0.75, 9.0}}) {
        const double fx = sx + (300 - sx) * t, fy = sy + (600 - sy) * t;
        cairo_set_source_rgba(cr, 1, 0.95, 0.8, 0.35);
        cairo_arc(cr, fx, fy, r, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    // Grass along the bottom edge.
    cairo_pattern_t* ground = cairo_pattern_create_linear(0, y0 + 112, 0, y0 + h);
    cairo_pattern_add_color_stop_rgb(ground, 0, 0.40, 0.68, 0.20);
    cairo_pattern_add_color_stop_rgb(ground, 1, 0.16, 0.42, 0.10);
    cairo_set_source(cr, ground);
    cairo_move_to(cr, x0, y0 + h);
    for (int i = 0; i <= 58; ++i) {
        const double bx = x0 + i * 5.0, tip = y0 + 112 + 8 * std::sin(i * 1.7) + 4 * std::cos(i * 0.6);
        cairo_line_to(cr, bx, y0 + 128);
        cairo_line_to(cr, bx + 2.5, tip);
    }
    cairo_line_to(cr, x0 + w, y0 + h);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(ground);
    // Daisies on their stems: tall ones behind, short ones in front.
    struct Flower {
        double x, y, r, lean, turn;
    };
    const Flower flowers[] = {{262, 566, 11, -6, 0.1}, {300, 590, 13, 4, 0.5},  {338, 572, 10, -3, 0.3},
                              {372, 600, 14, 5, 0.8},  {410, 580, 11, -5, 0.2}, {446, 604, 12, 3, 0.6},
                              {482, 584, 10, -4, 0.4}, {244, 612, 9, 2, 0.9},   {508, 614, 9, -2, 0.7}};
    for (const Flower& f : flowers) {
        cairo_set_source_rgb(cr, 0.22, 0.52, 0.16);
        cairo_set_line_width(cr, 2.2);
        cairo_move_to(cr, f.x, f.y);
        cairo_curve_to(cr, f.x + f.lean, f.y + 25, f.x - f.lean, f.y + 45, f.x + f.lean / 2, y0 + h);
        cairo_stroke(cr);
        cairo_move_to(cr, f.x + f.lean * 0.3, f.y + 35);
        cairo_curve_to(cr, f.x + 8, f.y + 28, f.x + 12, f.y + 30, f.x + 14, f.y + 26);
        cairo_curve_to(cr, f.x + 10, f.y + 36, f.x + 6, f.y + 36, f.x + f.lean * 0.3, f.y + 38);
        cairo_fill(cr);
    }
    for (const Flower& f : flowers) draw_daisy(cr, f.x, f.y, f.r, f.turn);
    cairo_restore(cr);
}

// A scalloped header fitted to its points, checked and painted on the picture.
void draw_header(cairo_surface_t* s, Scallop header, const char* picture_name) {
    header.fit();
    header.verify(picture_name);
    header.paint(s, background);
}

cairo_surface_t* start_picture(const Fonts& fonts) {
    cairo_surface_t* s = new_surface(600, 680, background);
    draw_header(s, {64, {{18, 38, 69, 52, 66}, {180, 209, 141, 323, 84}, {428, 462, 120, 599, 59}}, 12.0, {}, {}, {}},
                "start picture");

    cairo_t* cr = cairo_create(s);
    set_source(cr, sky_blue);
    cairo_rectangle(cr, 80, 500, 150, 150);
    cairo_fill(cr);
    draw_globe(cr);
    draw_photograph(cr);
    cairo_destroy(cr);

    const Style L = Style::light, SB = Style::semibold;
    std::vector<TextLine> text{
        plain("Système", Style::thin, white, {91, 296, 25, 86}, turquoise),
        plain("Bonjour et bienvenue !", L, turquoise, {83, 405, 174, 212}),
        plain("Quel est votre système d'exploitation ?", L, turquoise, {82, 517, 221, 251}),
        plain("Windows XP", L, version_teal, {78, 218, 279, 302}),
        plain("Windows Vista", L, version_teal, {78, 244, 318, 341}),
        plain("Windows 7", L, version_teal, {78, 203, 357, 380}),
        plain("Windows 8/8.1", L, version_teal, {78, 244, 396, 420}),
        plain("Windows 10", L, version_teal, {78, 211, 435, 458}),
        plain("Cette fenêtre s'affiche", SB, amber, {326, 516, 282, 297}),
        plain("t-elle normalement ?", SB, amber, {326, 506, 309, 324}),
        plain("Si cette fenêtre affiche", L, amber, {325, 498, 363, 378}),
        plain("un décalage anormal entre", L, amber, {326, 530, 390, 410}),
        plain("le texte et les graphiques,", L, amber, {326, 516, 417, 437}),
    };
    TextLine advice;
    advice.runs = {{"veuillez cliquer ", L, amber}, {"ici", SB, amber, true}, {".", L, amber}};
    advice.box = {325, 465, 444, 464};
    advice.background = background;
    advice.link_box = {443, 462, 446, 461};
    advice.underline_row = 461;
    text.push_back(advice);
    // The logo block's own lettering: two serif capitals beside the globe and
    // a line under it, none of them naming anyone.
    text.push_back(plain("L", Style::serif, white, {88, 108, 551, 575}, sky_blue));
    text.push_back(plain("M", Style::serif, white, {192, 220, 552, 574}, sky_blue));
    text.push_back(plain("le savoir en pratique", L, white, {104, 205, 603, 618}, sky_blue));
    lines(s, fonts, "start picture", text);
    return s;
}

// ---------------------------------------------------------------- steps pictures

TextLine with_link(TextLine l, std::size_t run, Box link_box, int underline_row) {
    l.runs[run].link = true;
    l.runs[run].style = Style::semibold;
    l.runs[run].colour = panel_amber;
    l.link_box = link_box, l.underline_row = underline_row;
    return l;
}

cairo_surface_t* seven_steps(const Fonts& fonts) {
    cairo_surface_t* s = new_surface(600, 320, background);
    const Style L = Style::light, SB = Style::semibold;
    TextLine first_step = step("1.", "En premier lieu, veuillez ", slate, {58, 346, 122, 142}, 78);
    first_step.runs.push_back({"cliquer ici", SB, panel_amber});
    lines(s, fonts, "Windows 7 steps picture",
          {
              plain("Ce programme est compatible avec Windows 7", SB, panel_amber, {59, 464, 41, 61}),
              plain("Quelques ajustements sont néanmoins nécessaires :", SB, slate, {59, 505, 68, 88}),
              with_link(first_step, 2, {262, 346, 122, 142}, 139),
              step("2.", "Dans la fenêtre qui apparaît, cliquez sur :", slate, {58, 385, 149, 169}, 78),
              plain("\"Modifier les paramètres de contrôle de compte d'utilisateur\"", L, slate, {74, 540, 176, 196}),
              step("3.", "Dans la fenêtre qui s'affiche ensuite, mettez le niveau de", slate, {58, 504, 203, 223}, 78),
              plain("l'échelle au plus bas (\"Ne jamais m'avertir\")", L, slate, {79, 404, 230, 250}),
              step("4.", "Cliquez sur \"Ok\", et redémarrez votre PC.", slate, {58, 387, 257, 277}, 77),
          });
    return s;
}

cairo_surface_t* vista_steps(const Fonts& fonts) {
    cairo_surface_t* s = new_surface(600, 320, background);
    const Style L = Style::light, SB = Style::semibold;
    TextLine first_step;
    first_step.runs = {{"1.", SB, slate},
                       {"Cliquez ici", SB, panel_amber},
                       {" - Puis sur \"Activer ou désactiver le contrôle des comptes", L, slate}};
    first_step.box = {27, 573, 88, 108};
    first_step.background = background;
    first_step.text_left = 45;  // the link words begin the step's text
    TextLine second_step = step("2.", "Pour désactiver les alertes que l'UAC est désactivée, ", slate,
                                {27, 532, 196, 216}, 47);
    second_step.runs.push_back({"cliquez ici", SB, panel_amber});
    lines(s, fonts, "Vista steps picture",
          {
              plain("Ce programme est compatible avec Windows Vista", SB, panel_amber, {28, 464, 23, 43}),
              plain("Quelques ajustements sont néanmoins nécessaires :", SB, slate, {28, 474, 50, 70}),
              with_link(first_step, 1, {45, 132, 88, 108}, 105),
              plain("d'utilisateurs\". Décochez la case suivante : \"Utiliser le contrôle des", L, slate,
                    {48, 547, 115, 130}),
              plain("comptes d'utilisateurs\". cliquez sur \"Ok\" et redémarrez votre PC.", L, slate,
                    {48, 537, 142, 162}),
              plain("Relancez ensuite ce programme et passez à l'étape 2.", L, slate, {48, 453, 169, 189}),
              with_link(second_step, 2, {447, 532, 196, 216}, 213),
              plain("Dans la colonne de gauche, cliquez sur : \"Modifier la manière dont", L, slate,
                    {47, 547, 223, 243}),
              plain("le Centre de sécurité m'avertit\". Cliquez ensuite sur : \"Ne pas", L, slate,
                    {48, 505, 250, 270}),
              plain("m'avertir et ne pas afficher l'icône (non recommandé)\"", L, slate, {48, 466, 277, 297}),
          });
    return s;
}

cairo_surface_t* help_steps(const Fonts& fonts) {
    cairo_surface_t* s = new_surface(600, 320, background);
    const Style L = Style::light, SB = Style::semibold;
    lines(s, fonts, "display-help steps picture",
          {
              plain("Affichage anormal, veuillez suivre la procédure suivante :", SB, help_teal, {34, 473, 21, 38}),
              step("1.", "Cliquez avec le bouton droit de la souris sur le bureau de Windows (l'image", help_teal,
                   {34, 555, 54, 71}, 51),
              plain("de fond de Windows). Puis sur : \"Propriété\" (XP)  ou \"Personnaliser\" (Vista,", L,
                    help_teal, {50, 545, 76, 93}),
              plain("Win 7 et 8) ou \"Paramètres d'affichage\" (Win 10). XP > bouton \"Avancé\"", L, help_teal,
                    {50, 518, 98, 115}),
              step("2.", "XP > Onglet \"Paramètres\" fenêtre \"Propriété de l'affichage\". Vista > Cliquez à",
                   help_teal, {34, 555, 131, 148}, 52),
              plain("gauche sur \"Régler la taille de la police (en ppp)\". Windows 7 et 8 > Cliquez à", L,
                    help_teal, {50, 561, 153, 170}),
              plain("gauche en bas sur \"Affichage\". Windows 10 > Mettre l'échelle à 100 %", L, help_teal,
                    {50, 508, 175, 192}),
              step("3.", "XP > Onglet \"Général\", remettre police à \"Taille normale\" (96 ppp), puis \"Ok\".",
                   help_teal, {34, 559, 208, 225}, 52),
              plain("Vista > Cliquez sur \"Echelle par défaut (96 ppp)\", puis sur \"Ok\". Windows 7 et", L,
                    help_teal, {50, 564, 230, 247}),
              plain("8 > Cliquez sur \"Petite - 100 % (par défaut)\". 7, 8 et 10 > puis \"Appliquer\"", L,
                    help_teal, {50, 527, 252, 269}),
              plain("Fermez ensuite cette fenêtre et relancez l'ordinateur", SB, panel_amber, {50, 455, 285, 298}),
          });
    return s;
}

// ---------------------------------------------------------------- notice

cairo_surface_t* notice_picture(const Fonts& fonts) {
    cairo_surface_t* s = new_surface(600, 400, background);
    draw_header(s, {111, {{33, 53, 122, 90, 108}, {195, 224, 155, 337, 100}, {434, 468, 131, 599, 76}}, 13.0, {}, {}, {}},
                "notice picture");
    cairo_t* cr = cairo_create(s);
    set_source(cr, mix(background, beige, 0.5));
    cairo_rectangle(cr, 0, 279, 600, 1);
    cairo_fill(cr);
    set_source(cr, beige);
    cairo_rectangle(cr, 0, 280, 600, 120);
    cairo_fill(cr);
    cairo_destroy(cr);

    const Style L = Style::light;
    TextLine quit = plain("Quitter", Style::plain, version_teal, {527, 588, 373, 390}, beige);
    quit.runs[0].link = true;
    quit.link_box = quit.box, quit.underline_row = 390;
    lines(s, fonts, "notice picture",
          {
              plain("OUPS ! Désolé !", Style::thin, white, {32, 386, 23, 71}, turquoise),
              plain(":-(", Style::thin, white, {501, 546, 27, 82}, turquoise),
              plain("Votre résolution n'est pas suffisante pour faire", L, notice_teal, {36, 562, 187, 217}),
              plain("fonctionner ce programme !", L, notice_teal, {140, 459, 226, 256}),
              plain("La résolution minimale doit être", L, orange, {119, 481, 304, 327}, beige),
              plain("de 1280 x 768 pixels", L, orange, {187, 412, 343, 373}, beige),
              quit,
          });
    return s;
}

// ---------------------------------------------------------------- buttons and marker

// A button: its disc and its white symbol are drawn as two coverage masks and
// laid over the background here, so that the rest and hover pictures agree
// on every pixel but the disc's: a coverage too faint to show on one disc
// colour (or too near to full) is made none (or full) on both.
using Drawing = std::function<void(cairo_t*)>;

std::vector<double> coverage(int size, const Drawing& draw) {
    cairo_surface_t* m = cairo_image_surface_create(CAIRO_FORMAT_A8, size, size);
    cairo_t* cr = cairo_create(m);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(m);
    std::vector<double> c;
    const unsigned char* data = cairo_image_surface_get_data(m);
    const int stride = cairo_image_surface_get_stride(m);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int a = data[y * stride + x];
            c.push_back(a <= 1 ? 0.0 : a >= 254 ? 1.0 : a / 255.0);
        }
    cairo_surface_destroy(m);
    return c;
}

cairo_surface_t* button(Rgb disc, const Drawing& symbol) {
    const std::vector<double> d = coverage(70, [](cairo_t* cr) {
        ellipse_path(cr, 35, 35.5, 33, 32.5);
        cairo_fill(cr);
    });
    const std::vector<double> w = coverage(70, symbol);
    cairo_surface_t* s = new_surface(70, 70, background);
    cairo_surface_flush(s);
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 70; ++x) {
            const double a = d[static_cast<std::size_t>(y * 70 + x)], b = w[static_cast<std::size_t>(y * 70 + x)];
            auto chan = [&](int g, int c) {
                const double v = (g * (1 - a) + c * a) * (1 - b) + 255 * b;
                return static_cast<std::uint8_t>(std::lround(v));
            };
            put_pixel(s, x, y, {chan(background.r, disc.r), chan(background.g, disc.g), chan(background.b, disc.b)});
        }
    cairo_surface_mark_dirty(s);
    return s;
}

cairo_surface_t* validate_picture(Rgb disc) {
    // A check mark whose strokes are wide at their free ends and narrow at the vertex.
    return button(disc, [](cairo_t* cr) {
        cairo_move_to(cr, 18, 38);
        cairo_line_to(cr, 25.5, 38);
        cairo_line_to(cr, 30.5, 43);
        cairo_line_to(cr, 43, 19);
        cairo_line_to(cr, 51, 19);
        cairo_line_to(cr, 30.5, 49);
        cairo_close_path(cr);
        cairo_fill(cr);
    });
}

cairo_surface_t* back_picture(Rgb disc) {
    // A door frame open on its right, and an arrow leaving through it.
    return button(disc, [](cairo_t* cr) {
        cairo_rectangle(cr, 21, 20, 28, 1);
        cairo_rectangle(cr, 21, 48, 28, 1);
        cairo_rectangle(cr, 20, 20, 2, 29);
        cairo_fill(cr);
        cairo_move_to(cr, 31, 34.5);
        cairo_line_to(cr, 37.5, 28);
        cairo_line_to(cr, 41, 28);
        cairo_line_to(cr, 34.6, 34.5);
        cairo_line_to(cr, 41, 41);
        cairo_line_to(cr, 37.5, 41);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_rectangle(cr, 31, 33, 18, 3);
        cairo_fill(cr);
    });
}

cairo_surface_t* marker_picture() {
    cairo_surface_t* s = new_surface(40, 40, background);
    cairo_t* cr = cairo_create(s);
    set_source(cr, marker_teal);
    cairo_arc(cr, 20.5, 20.5, 4.5, 0, 2 * M_PI);
    cairo_fill(cr);
    for (int i = 0; i < 12; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 20.5, 20.5);
        cairo_rotate(cr, i * M_PI / 6);
        cairo_translate(cr, 11.75, 0);
        cairo_scale(cr, 4.75, 2.1);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    return s;
}

// ---------------------------------------------------------------- icon and cursors

// The sixteen colours of the standard Windows palette.
const std::vector<Rgb> standard_palette{
    {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0}, {0, 0, 128},   {128, 0, 128},
    {0, 128, 128},   {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
    {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
};

IconArt from_art(const std::vector<std::string>& rows, const std::vector<std::pair<char, Rgb>>& key,
                 std::vector<Rgb> palette, int bits) {
    IconArt art;
    art.palette = std::move(palette);
    art.bits = bits;
    art.index.assign(32 * 32, 0);
    art.transparent.assign(32 * 32, true);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            if (c == '.') continue;
            for (const auto& [k, colour] : key)
                if (k == c) {
                    const auto found = std::find(art.palette.begin(), art.palette.end(), colour);
                    art.index[static_cast<std::size_t>(y * 32 + x)] =
                        static_cast<std::uint8_t>(found - art.palette.begin());
                    art.transparent[static_cast<std::size_t>(y * 32 + x)] = false;
                }
        }
    return art;
}

// An open book lying at an angle: two pages that curl up from the spine, the
// edge of the leaves under them, lines of text on the right-hand page.
std::vector<std::string> book_art() {
    auto lerp = [](double a, double b, double t) { return a + (b - a) * t; };
    // Top and bottom of the pages in column x (the spine is column 15).
    auto top = [&](int x) {
        const double t = x <= 15 ? x / 15.0 : (x - 15) / 15.0;
        const double edge = x <= 15 ? lerp(12, 11, t) : lerp(11, 6, t);
        return edge - 1.6 * std::sin(M_PI * t);
    };
    auto bottom = [&](int x) { return x <= 15 ? lerp(18, 21, x / 15.0) : lerp(21, 17, (x - 15) / 15.0); };
    auto page = [&](int x, int y) { return x >= 0 && x <= 30 && y >= std::lround(top(x)) && y <= std::lround(bottom(x)); };
    auto leaves = [&](int x, int y) { return x >= 0 && x <= 30 && y >= std::lround(top(x)) && y <= std::lround(bottom(x)) + 3; };
    std::vector<std::string> rows(32, std::string(32, '.'));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            if (!leaves(x, y)) continue;
            const bool rim = !leaves(x - 1, y) || !leaves(x + 1, y) || !leaves(x, y - 1) || !leaves(x, y + 1);
            char c = 'W';
            if (!page(x, y)) c = y - std::lround(bottom(x)) <= 2 ? 's' : 'g';  // the edge of the leaves
            else if (x == 15) c = 'K';                                       // the spine
            else if (x == 14 || x == 16) c = 's';                            // its shade
            if (rim) c = 'K';
            rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = c;
        }
    // Lines of text on the right-hand page, following the curl of its top.
    for (int line = 0; line < 4; ++line)
        for (int x = 18; x <= 28; ++x) {
            if (x == 22 || x == 26) continue;  // gaps between words
            const int y = static_cast<int>(std::lround(top(x) + 2.5 + line * 2.3));
            char& c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            if (c == 'W' && page(x, y + 1)) c = 'g';
        }
    return rows;
}

// A pointing hand: the index finger four pixels wide with a rounded tip, the
// knuckles of the three folded fingers and their curled ends, the thumb
// bending up from the palm.
const std::vector<std::string> hand_art{
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "..........OO....................",
    ".........OWWO...................",
    "........OWWWWO..................",
    "........OWWWWO..................",
    "........OWWWWO..................",
    "........OWWWWOOOO...............",
    "........OWWWWOWWWO.OO...........",
    "........OWWWWOWWWWOWWO.OO.......",
    "........OWWWWOWWWLOWWWOWWO......",
    "........OWWWWOWWWLOWWLOWWWO.....",
    "........OWWWWOWWWLOWWLOWWLO.....",
    "....OO..OWWWWDWWWLDWWLDWWLO.....",
    "...OWWO.OWWWWMWWWWMWWWMWWLO.....",
    "..OWWWWOWWWWWWLLLWWLLWWLLLO.....",
    "..OWWWWWMWWWWWWWWWWWWWWWWLO.....",
    "...OWWWWWLWWWWWWWWWWWWWWWLO.....",
    "....OWWWWWLWWWWWWWWWWWWWWMO.....",
    ".....OOWWWWWWWWWWWWWWWWWWMO.....",
    ".......OWWWWWWWWWWWWWWWWWMO.....",
    ".......OWWWWWWWWWWWWWWWWLMO.....",
    "........OWWWWWWWWWWWWWWWLMO.....",
    "........OWWWWWWWWWWWWWWLMO......",
    ".........OWWWWWWWWWWWWWLMO......",
    ".........OWWWWWWWWWWWWWLMO......",
    "..........OWWWWWWWWWWWLMO.......",
    "..........OOOOOOOOOOOOOOO.......",
};

const std::vector<std::string> coloured_hand_art{
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................GB..............",
    "...............GHCB.............",
    "...............GHCB.............",
    "...............GHCB.............",
    "...............GHCBBB...........",
    "...............GHCBCSBBB........",
    "...............GHCBCSBCSBBB.....",
    "...............GHCSCSBCSBCSB....",
    "...............GCCCCSSCSSCSB....",
    "..........GGGGGCCCCCCCCCCSSB....",
    ".........GHCCCCCCCCCCCCCCCSB....",
    ".........GHCCCCCCCCCCCCCCCSB....",
    ".........GCCCCCCCCCCCCCCCSSB....",
    ".........GCCCCCCCCCCCCCCCSSB....",
    "..........GGGGGCCCCCCCCCCSSB....",
    "..............GCCCCCCCCCCSSB....",
    "..............GCCCCCCCCCCSSB....",
    "..............GCCCCCCCCCSSSB....",
    "...............GCCCCCCCCCSSB....",
    "...............GCCCCCCCCCSSB....",
    "...............GBBBBBBBBBBBB....",
};

std::vector<Rgb> cursor_palette(const std::vector<Rgb>& used) {
    std::vector<Rgb> p(256, Rgb{0, 0, 0});
    for (std::size_t i = 0; i < used.size(); ++i) p[i + 1] = used[i];
    return p;
}

// ---------------------------------------------------------------- output

void save_png(cairo_surface_t* s, const std::string& path) { cairo_surface_write_to_png(s, path.c_str()); }

void save_icon_png(const IconArt& art, const std::string& path) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 32, 32);
    cairo_surface_flush(s);
    auto* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const std::size_t i = static_cast<std::size_t>(y * 32 + x);
            const Rgb c = art.palette[art.index[i]];
            auto* px = reinterpret_cast<std::uint32_t*>(data + y * stride) + x;
            *px = art.transparent[i] ? 0u : (0xFF000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b);
        }
    cairo_surface_mark_dirty(s);
    cairo_surface_write_to_png(s, path.c_str());
    cairo_surface_destroy(s);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR [PNG_DIR]\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    const std::string png = argc > 2 ? argv[2] : "";
    try {
        Fonts fonts;
        struct Bitmap {
            const char* file;
            std::function<cairo_surface_t*()> draw;
        };
        const Bitmap bitmaps[] = {
            {"start", [&] { return start_picture(fonts); }},
            {"seven_steps", [&] { return seven_steps(fonts); }},
            {"vista_steps", [&] { return vista_steps(fonts); }},
            {"help_steps", [&] { return help_steps(fonts); }},
            {"notice", [&] { return notice_picture(fonts); }},
            {"validate", [] { return validate_picture(pale_turquoise); }},
            {"validate_hover", [] { return validate_picture(turquoise); }},
            {"back", [] { return back_picture(pale_turquoise); }},
            {"back_hover", [] { return back_picture(turquoise); }},
            {"marker", [] { return marker_picture(); }},
        };
        for (const Bitmap& b : bitmaps) {
            cairo_surface_t* s = b.draw();
            write_bmp(out + "/" + b.file + ".bmp", to_image(s));
            if (!png.empty()) save_png(s, png + "/" + b.file + ".png");
            cairo_surface_destroy(s);
        }

        const Rgb black{0, 0, 0}, grey{0x80, 0x80, 0x80}, silver{0xC0, 0xC0, 0xC0};
        struct Icon {
            const char* file;
            IconArt art;
        };
        const Icon icons[] = {
            {"window_icon", from_art(book_art(), {{'K', black}, {'W', white}, {'g', grey}, {'s', silver}},
                                     standard_palette, 4)},
            {"hand_cursor",
             from_art(hand_art,
                      {{'O', {0x33, 0x33, 0x33}}, {'W', white}, {'L', {0xCC, 0xCC, 0xCC}}, {'M', {0x99, 0x99, 0x99}},
                       {'D', {0x66, 0x66, 0x66}}},
                      cursor_palette({{0x33, 0x33, 0x33}, white, {0xCC, 0xCC, 0xCC}, {0x99, 0x99, 0x99},
                                      {0x66, 0x66, 0x66}}),
                      8)},
            {"coloured_hand_cursor",
             from_art(coloured_hand_art,
                      {{'C', {0xFF, 0xF0, 0xD4}}, {'S', {0xFF, 0xE2, 0xB1}}, {'G', grey}, {'B', {0x00, 0x32, 0x50}},
                       {'H', silver}},
                      cursor_palette({{0xFF, 0xF0, 0xD4}, {0xFF, 0xE2, 0xB1}, grey, {0x00, 0x32, 0x50}, silver}), 8)},
        };
        for (const Icon& i : icons) {
            write_ico(out + "/" + i.file + ".ico", i.art);
            if (!png.empty()) save_icon_png(i.art, png + "/" + i.file + ".png");
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "picture_generator: %s\n", e.what());
        return 1;
    }
    if (!all_ok) std::fprintf(stderr, "picture_generator: some pictures are not as they should be\n");
    return all_ok ? 0 : 1;
}
