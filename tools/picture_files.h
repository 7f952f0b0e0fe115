// Writing the picture files: 24-bit BMP without palette, and 32 x 32 icon
// images (icon type, one image, one-bit mask) over a palette.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace picgen {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Rows top down, three bytes a pixel.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;

    Image() = default;
    Image(int w, int h, Rgb fill) : width(w), height(h), rgb(static_cast<std::size_t>(w) * h * 3) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) set(x, y, fill);
    }
    Rgb at(int x, int y) const {
        const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        return {p[0], p[1], p[2]};
    }
    void set(int x, int y, Rgb c) {
        std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        p[0] = c.r, p[1] = c.g, p[2] = c.b;
    }
};

// A palette image: one index a pixel, rows top down; transparent pixels are
// masked and carry index `black` so that they neither show nor invert.
struct IconArt {
    std::vector<Rgb> palette;         // 16 or 256 entries
    int bits = 4;                     // 4 or 8
    std::vector<std::uint8_t> index;  // 32 x 32
    std::vector<bool> transparent;    // 32 x 32
};

void write_bmp(const std::string& path, const Image& image);
void write_ico(const std::string& path, const IconArt& art);

}  // namespace picgen
