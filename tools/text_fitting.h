// Lines of text drawn so that their ink box lands on a given pixel box.
//
// A line is a few runs (a step number, running text, link words, a trailing
// full stop) in one or two weights and colours. Each run is drawn with its
// own font matrix: the horizontal scale and the vertical scale are separate,
// so the width and the height of the ink can be fitted on their own. With
// hinting off a glyph's outline scales linearly, so the fit starts from the
// outline extents and then nudges the continuous ends of the ink until the
// rendered pixels that differ from the background fill exactly the box.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "picture_files.h"

namespace picgen {

enum class Style { thin, light, semibold, plain, serif };

struct Box {
    int x0 = 0, x1 = -1, y0 = 0, y1 = -1;  // inclusive
    bool empty() const { return x1 < x0 || y1 < y0; }
    friend bool operator==(const Box&, const Box&) = default;
};

struct Run {
    std::string text;
    Style style = Style::light;
    Rgb colour;
    bool link = false;  // the underlined link words
};

struct TextLine {
    std::vector<Run> runs;
    Box box;                // the ink box of the whole line
    Rgb background;         // the colour around the line
    int text_left = -1;     // when the line starts with a step number: ink left of the text after it
    Box link_box;           // ink box of the link words, underline included
    int underline_row = -1;
};

class Fonts {
public:
    Fonts();
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    cairo_font_face_t* face(Style s) const { return faces_[static_cast<int>(s)]; }

private:
    void* library_ = nullptr;
    std::vector<void*> ft_faces_;
    cairo_font_face_t* faces_[5] = {};
};

// The ink box of the pixels that differ from `background` inside `region`.
Box ink_box(cairo_surface_t* surface, Rgb background, Box region);

// Fits the line on a scratch copy, then draws it onto `target`. Returns
// false (and says why on stderr) when the ink boxes could not be made exact.
bool draw_fitted_line(cairo_surface_t* target, const Fonts& fonts, const TextLine& line, const char* name);

void set_source(cairo_t* cr, Rgb c);

}  // namespace picgen
