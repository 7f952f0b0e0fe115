#include "text_fitting.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <utility>

namespace picgen {
namespace {

struct FaceWanted {
    const char* family;
    const char* style;
};
// Dosis is a narrow rounded sans in many weights; Liberation Sans stands in
// for the plain dialog sans and Liberation Serif for the logo's capitals.
constexpr FaceWanted wanted[5] = {
    {"Dosis", "ExtraLight"}, {"Dosis", "Light"},       {"Dosis", "SemiBold"},
    {"Liberation Sans", "Regular"}, {"Liberation Serif", "Regular"},
};

std::string font_file(const FaceWanted& w) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(w.family));
    FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(w.style));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    std::string file, family, style;
    if (match) {
        FcChar8* s = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &s) == FcResultMatch) file = reinterpret_cast<char*>(s);
        if (FcPatternGetString(match, FC_FAMILY, 0, &s) == FcResultMatch) family = reinterpret_cast<char*>(s);
        if (FcPatternGetString(match, FC_STYLE, 0, &s) == FcResultMatch) style = reinterpret_cast<char*>(s);
        FcPatternDestroy(match);
    }
    if (file.empty() || family != w.family || style != w.style)
        throw std::runtime_error(std::string("font not installed: ") + w.family + " " + w.style +
                                 " (install fonts-dosis and fonts-liberation2)");
    return file;
}

// Extents of a run at unit scale (font matrix = identity), in font units of 1 px.
struct Unit {
    double left, right, top, bottom, advance;
};

cairo_font_options_t* text_options() {
    static cairo_font_options_t* o = [] {
        cairo_font_options_t* f = cairo_font_options_create();
        cairo_font_options_set_antialias(f, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(f, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(f, CAIRO_HINT_METRICS_OFF);
        return f;
    }();
    return o;
}

Unit unit_extents(cairo_t* cr, cairo_font_face_t* face, const std::string& text) {
    constexpr double big = 256.0;
    cairo_set_font_face(cr, face);
    cairo_set_font_options(cr, text_options());
    cairo_set_font_size(cr, big);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    return {e.x_bearing / big, (e.x_bearing + e.width) / big, e.y_bearing / big, (e.y_bearing + e.height) / big,
            e.x_advance / big};
}

struct Placed {
    const Run* run;
    Unit unit;
    double sx = 1, sy = 1, x = 0, y = 0;  // font matrix scales and origin
    double tracking = 0;                   // extra space after each glyph
    int first = 0, last = 0;               // the first and last glyph with ink

    double ink_left() const { return x + sx * unit.left + first * tracking; }
    double ink_right() const { return x + sx * unit.right + last * tracking; }
    double advance() const { return sx * unit.advance + static_cast<double>(glyphs()) * tracking; }
    int glyphs() const;
};

// Characters of a UTF-8 text: with these fonts and no shaping, one glyph each.
int characters(const std::string& text) {
    int n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

int Placed::glyphs() const { return characters(run->text); }

Placed placed(const Run& r, Unit u) {
    Placed p{&r, u};
    std::string t = r.text;
    const std::size_t lead = t.find_first_not_of(' ');
    p.first = characters(t.substr(0, lead));
    p.last = characters(t.substr(0, t.find_last_not_of(' '))) ;
    return p;
}

// Widening a run beyond its natural width: a little by the glyphs' own width,
// the rest by the space between them, so that no letter looks stretched.
constexpr double widest = 1.06, narrowest = 0.94;

void draw_run(cairo_t* cr, const Fonts& fonts, const Placed& p) {
    cairo_set_font_face(cr, fonts.face(p.run->style));
    cairo_set_font_options(cr, text_options());
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, p.sx, p.sy);
    cairo_set_font_matrix(cr, &m);
    set_source(cr, p.run->colour);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
    if (cairo_scaled_font_text_to_glyphs(font, p.x, p.y, p.run->text.c_str(), -1, &glyphs, &count, nullptr, nullptr,
                                         nullptr) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot lay out \"" + p.run->text + "\"");
    for (int i = 0; i < count; ++i) glyphs[i].x += i * p.tracking;
    cairo_show_glyphs(cr, glyphs, count);
    cairo_glyph_free(glyphs);
}

// A scratch surface of the target's size; each measurement paints the band
// of the line with the background, draws, and reads the ink back.
class Scratch {
public:
    Scratch(int w, int h, Box band, Rgb bg)
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h)), band_(band), bg_(bg) {
        band_.x0 = std::max(band_.x0, 0), band_.y0 = std::max(band_.y0, 0);
        band_.x1 = std::min(band_.x1, w - 1), band_.y1 = std::min(band_.y1, h - 1);
    }
    ~Scratch() { cairo_surface_destroy(surface_); }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    Box measure(const std::function<void(cairo_t*)>& draw) {
        cairo_t* cr = cairo_create(surface_);
        set_source(cr, bg_);
        cairo_rectangle(cr, band_.x0, band_.y0, band_.x1 - band_.x0 + 1, band_.y1 - band_.y0 + 1);
        cairo_fill(cr);
        draw(cr);
        cairo_destroy(cr);
        cairo_surface_flush(surface_);
        return ink_box(surface_, bg_, band_);
    }

private:
    cairo_surface_t* surface_;
    Box band_;
    Rgb bg_;
};

enum class Ends { both, left, right };

// Moves the continuous ends a and b of a drawn extent until its pixels run
// exactly from lo to hi. `measure` maps (a, b) to the drawn pixel span.
// With Ends::left or Ends::right only that end is fitted and the other moves
// with it (a shift at fixed scale).
bool fit_span(double& a, double& b, int lo, int hi, Ends ends,
              const std::function<std::pair<int, int>(double, double)>& measure) {
    double best_a = a, best_b = b;
    int best = 1 << 30;
    double step = 0.4;
    for (int it = 0; it < 160; ++it) {
        auto [l, h] = measure(a, b);
        int el = l - lo, eh = h - hi;
        if (ends == Ends::left) eh = el;
        if (ends == Ends::right) el = eh;
        const int score = std::abs(el) + std::abs(eh);
        if (score < best) best = score, best_a = a, best_b = b;
        if (score == 0) return true;
        a -= step * std::clamp(el, -40, 40);
        b -= step * std::clamp(eh, -40, 40);
        if (it % 12 == 11) step *= 0.75;
        if (it == 80) a = best_a + 0.013, b = best_b - 0.017, step = 0.21;  // shake out of a cycle
    }
    a = best_a, b = best_b;
    return false;
}

std::pair<int, int> xs(Box b) { return {b.x0, b.x1}; }
std::pair<int, int> ys(Box b) { return {b.y0, b.y1}; }

Box unite(Box a, Box b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.x0, b.x0), std::max(a.x1, b.x1), std::min(a.y0, b.y0), std::max(a.y1, b.y1)};
}

}  // namespace

void set_source(cairo_t* cr, Rgb c) { cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0); }

Fonts::Fonts() {
    FT_Library lib;
    if (FT_Init_FreeType(&lib)) throw std::runtime_error("FreeType does not start");
    library_ = lib;
    for (int i = 0; i < 5; ++i) {
        const std::string file = font_file(wanted[i]);
        FT_Face f;
        if (FT_New_Face(lib, file.c_str(), 0, &f)) throw std::runtime_error("cannot open " + file);
        ft_faces_.push_back(f);
        faces_[i] = cairo_ft_font_face_create_for_ft_face(f, 0);
    }
}

Fonts::~Fonts() {
    for (cairo_font_face_t* f : faces_) cairo_font_face_destroy(f);
    for (void* f : ft_faces_) FT_Done_Face(static_cast<FT_Face>(f));
    FT_Done_FreeType(static_cast<FT_Library>(library_));
    // The font lookups loaded fontconfig's configuration; nothing else uses it.
    FcFini();
}

Box ink_box(cairo_surface_t* surface, Rgb bg, Box region) {
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const std::uint32_t want = (std::uint32_t{bg.r} << 16) | (std::uint32_t{bg.g} << 8) | bg.b;
    Box ink;
    for (int y = std::max(region.y0, 0); y <= std::min(region.y1, h - 1); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = std::max(region.x0, 0); x <= std::min(region.x1, w - 1); ++x) {
            if ((row[x] & 0xFFFFFF) == want) continue;
            if (ink.empty()) ink = {x, x, y, y};
            ink.x0 = std::min(ink.x0, x), ink.x1 = std::max(ink.x1, x);
            ink.y0 = std::min(ink.y0, y), ink.y1 = std::max(ink.y1, y);
        }
    }
    return ink;
}

bool draw_fitted_line(cairo_surface_t* target, const Fonts& fonts, const TextLine& line, const char* name) {
    const int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
    const Box band{0, w - 1, line.box.y0 - 30, line.box.y1 + 30};
    Scratch scratch(w, h, band, line.background);
    cairo_t* probe = cairo_create(target);

    std::vector<Placed> runs;
    std::vector<double> space;
    for (const Run& r : line.runs) {
        runs.push_back(placed(r, unit_extents(probe, fonts.face(r.style), r.text)));
        space.push_back(unit_extents(probe, fonts.face(r.style), " ").advance);
    }
    cairo_destroy(probe);
    const int link = [&] {
        for (std::size_t i = 0; i < line.runs.size(); ++i)
            if (line.runs[i].link) return static_cast<int>(i);
        return -1;
    }();
    bool ok = true;
    auto fail = [&](const char* what) {
        std::fprintf(stderr, "%s: %s could not be fitted exactly\n", name, what);
        ok = false;
    };

    // Vertical: the runs other than the link words share one scale and one
    // baseline, fitted to the line's rows; the link words get their own.
    auto fit_rows = [&](std::vector<int> members, int top, int bottom) {
        double t0 = 1e9, t1 = -1e9;
        for (int i : members) t0 = std::min(t0, runs[i].unit.top), t1 = std::max(t1, runs[i].unit.bottom);
        double a = top + 0.5, b = bottom + 0.5;
        auto apply = [&](double ca, double cb) {
            const double sy = (cb - ca) / (t1 - t0), y = ca - sy * t0;
            double pen = line.box.x0;
            for (int i : members) {
                runs[i].sy = sy, runs[i].y = y, runs[i].sx = sy, runs[i].x = pen;
                pen += runs[i].unit.advance * sy + 4;
            }
        };
        const bool fitted = fit_span(a, b, top, bottom, Ends::both, [&](double ca, double cb) {
            apply(ca, cb);
            return ys(scratch.measure([&](cairo_t* cr) {
                for (int i : members) draw_run(cr, fonts, runs[i]);
            }));
        });
        apply(a, b);
        return fitted;
    };
    std::vector<int> body;
    for (int i = 0; i < static_cast<int>(runs.size()); ++i)
        if (i != link) body.push_back(i);
    if (!body.empty() && !fit_rows(body, line.box.y0, line.box.y1)) fail("the rows of the line");
    if (link >= 0) {
        // Link words whose letters reach below the underline keep their own
        // bottom; otherwise they sit on the row above the underline.
        const int bottom = line.link_box.y1 > line.underline_row ? line.link_box.y1 : line.underline_row - 1;
        if (!fit_rows({link}, line.link_box.y0, bottom)) fail("the rows of the link words");
    }

    // Horizontal: one common scale for the runs that are only placed, from
    // the line's natural width; runs pinned at both ends get their own.
    const double sy_body = body.empty() ? runs[link].sy : runs[body[0]].sy;
    double natural = 0, pen = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const double gap = (line.text_left >= 0 && i == 1) ? 0.35 : 0.0;  // after a step number
        if (i + 1 == runs.size()) natural = pen + (runs[i].unit.right + gap) * sy_body;
        pen += (runs[i].unit.advance + gap) * sy_body;
    }
    natural -= runs[0].unit.left * sy_body;
    const double common =
        sy_body * std::clamp((line.box.x1 + 1 - line.box.x0 - 1) / natural, narrowest, widest);

    auto fit_columns = [&](int i, int lo, int hi, Ends ends, double origin) {
        Placed& p = runs[i];
        if (ends != Ends::both) p.sx = common, p.tracking = 0;
        double a, b;
        if (ends == Ends::right) {
            p.x = origin;
            a = p.ink_left(), b = p.ink_right();
        } else {
            a = lo + 0.5, b = ends == Ends::both ? hi + 0.5 : a + p.sx * (p.unit.right - p.unit.left);
        }
        auto apply = [&](double ca, double cb) {
            if (ends == Ends::both) {
                const double natural_width = p.sy * (p.unit.right - p.unit.left);
                const double ratio = (cb - ca) / natural_width;
                const int gaps = p.last - p.first;
                p.sx = p.sy * (gaps > 0 ? std::clamp(ratio, narrowest, widest) : ratio);
                p.tracking = gaps > 0 ? ((cb - ca) - p.sx * (p.unit.right - p.unit.left)) / gaps : 0.0;
            }
            p.x = ca - p.sx * p.unit.left - p.first * p.tracking;
        };
        const bool fitted = fit_span(a, b, lo, hi, ends, [&](double ca, double cb) {
            apply(ca, cb);
            return xs(scratch.measure([&](cairo_t* cr) { draw_run(cr, fonts, p); }));
        });
        apply(a, b);
        if (!fitted) fail(("the columns of \"" + p.run->text + "\"").c_str());
    };
    const int last = static_cast<int>(runs.size()) - 1;
    double next = 0;  // pen position after the previous run
    for (int i = 0; i <= last; ++i) {
        const bool step_number = line.text_left >= 0 && i == 0;
        if (i == link) {
            fit_columns(i, line.link_box.x0, line.link_box.x1, Ends::both, 0);
        } else if (step_number) {
            fit_columns(i, line.box.x0, -1, Ends::left, 0);
        } else if (i == 0 || (line.text_left >= 0 && i == 1)) {
            const int left = i == 0 ? line.box.x0 : line.text_left;
            if (i + 1 == link) {
                // Running text that leads into the link words ends one blank before them.
                const int gap = static_cast<int>(std::lround(common * space[i]));
                fit_columns(i, left, line.link_box.x0 - 1 - gap, Ends::both, 0);
            } else {
                fit_columns(i, left, line.box.x1, i == last ? Ends::both : Ends::left, 0);
            }
        } else if (i == last && i == link + 1 && line.runs[i].text.size() > 2) {
            // A long run after the link words keeps its blank and runs to the line's end.
            const int left = static_cast<int>(std::lround(next + common * runs[i].unit.left));
            fit_columns(i, left, line.box.x1, Ends::both, 0);
        } else if (i == last) {
            fit_columns(i, -1, line.box.x1, Ends::right, next);
        } else {
            runs[i].sx = common, runs[i].x = next;
        }
        next = runs[i].x + runs[i].advance();
    }

    if (std::getenv("PICGEN_VERBOSE"))
        for (const Placed& p : runs)
            std::fprintf(stderr, "%s: \"%s\" size %.2f px, width %.3f of natural, spacing %+.2f px\n", name,
                         p.run->text.c_str(), p.sy, p.sx / p.sy, p.tracking);

    // Draw on the target and check the whole line and the link words there.
    auto draw_all = [&](cairo_t* cr, bool underline) {
        Box link_ink;
        if (link >= 0)
            link_ink = scratch.measure([&](cairo_t* c) { draw_run(c, fonts, runs[link]); });
        for (const Placed& p : runs) draw_run(cr, fonts, p);
        if (underline && link >= 0) {
            set_source(cr, line.runs[link].colour);
            cairo_rectangle(cr, link_ink.x0, line.underline_row, link_ink.x1 - link_ink.x0 + 1, 1);
            cairo_fill(cr);
        }
    };
    cairo_t* cr = cairo_create(target);
    draw_all(cr, true);
    cairo_destroy(cr);
    cairo_surface_flush(target);
    const Box region{line.box.x0 - 3, line.box.x1 + 3, line.box.y0 - 3, line.box.y1 + 3};
    const Box drawn = ink_box(target, line.background, region);
    if (drawn != line.box) {
        std::fprintf(stderr, "%s: ink x %d-%d y %d-%d, wanted x %d-%d y %d-%d\n", name, drawn.x0, drawn.x1, drawn.y0,
                     drawn.y1, line.box.x0, line.box.x1, line.box.y0, line.box.y1);
        ok = false;
    }
    if (link >= 0) {
        const Box alone = unite(scratch.measure([&](cairo_t* c) { draw_run(c, fonts, runs[link]); }),
                                Box{line.link_box.x0, line.link_box.x0, line.underline_row, line.underline_row});
        if (alone != line.link_box) {
            std::fprintf(stderr, "%s: link ink x %d-%d y %d-%d, wanted x %d-%d y %d-%d\n", name, alone.x0, alone.x1,
                         alone.y0, alone.y1, line.link_box.x0, line.link_box.x1, line.link_box.y0, line.link_box.y1);
            ok = false;
        }
    }
    return ok;
}

}  // namespace picgen
