// The pictures built into the program (launcher/pictures/, embedded by the
// build) and their decoding: 24-bit BMP without palette, and icon files with
// one palette image and its one-bit mask. Only the forms the launcher's own
// files use are read; anything else is a broken build and stops the program.
#include "pictures.h"

#include <array>
#include <cstdlib>
#include <limits>

#include "embedded_pictures.h"

namespace launcher {
namespace {

using Bytes = std::span<const std::uint8_t>;

// A fault in the built-in pictures can only come from a broken build.
void require(bool ok) {
    if (!ok) std::abort();
}

std::uint32_t u16(Bytes b, std::size_t at) {
    require(at + 2 <= b.size());
    return static_cast<std::uint32_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t u32(Bytes b, std::size_t at) { return u16(b, at) | (u16(b, at + 2) << 16); }
std::int32_t s32(Bytes b, std::size_t at) { return static_cast<std::int32_t>(u32(b, at)); }

// The bitmap info header at `at`: the fields the decoders need.
struct InfoHeader {
    int width = 0;
    int height = 0;  // as stored: negative for rows top down
    unsigned bits = 0;
    std::size_t palette_at = 0;
    unsigned colours = 0;
};

InfoHeader info_header(Bytes b, std::size_t at) {
    InfoHeader h;
    const std::uint32_t size = u32(b, at);
    require(size >= 40);
    h.width = s32(b, at + 4);
    h.height = s32(b, at + 8);
    require(u16(b, at + 12) == 1);
    h.bits = u16(b, at + 14);
    require(u32(b, at + 16) == 0);  // uncompressed
    h.colours = u32(b, at + 32);
    if (h.colours == 0 && h.bits <= 8) h.colours = 1u << h.bits;
    h.palette_at = at + size;
    // The lowest height has no positive counterpart to count its rows by.
    require(h.width > 0 && h.height != 0 && h.height != std::numeric_limits<std::int32_t>::min());
    return h;
}

Bytes bitmap_file(PictureId id) { return embedded::bitmap_file(static_cast<int>(id)); }

}  // namespace

PictureSize bitmap_size(Bytes b) {
    const InfoHeader h = info_header(b, 14);
    return {h.width, h.height < 0 ? -h.height : h.height};
}

Picture decode_bitmap(Bytes b) {
    require(u16(b, 0) == 0x4D42);  // "BM"
    const std::size_t pixels_at = u32(b, 10);
    const InfoHeader h = info_header(b, 14);
    require(h.bits == 24);
    Picture p;
    p.width = h.width;
    p.height = h.height < 0 ? -h.height : h.height;
    const std::size_t w = static_cast<std::size_t>(p.width), rows = static_cast<std::size_t>(p.height);
    const std::size_t stride = (w * 3 + 3) / 4 * 4;
    require(pixels_at + stride * rows <= b.size());
    p.pixels.resize(w * rows);
    for (std::size_t y = 0; y < rows; ++y) {
        const std::size_t stored = h.height < 0 ? y : rows - 1 - y;
        const std::uint8_t* src = b.data() + pixels_at + stored * stride;  // blue, green, red
        std::uint32_t* dst = p.pixels.data() + y * w;
        for (std::size_t x = 0; x < w; ++x)
            dst[x] = std::uint32_t{src[x * 3 + 2]} << 16 | std::uint32_t{src[x * 3 + 1]} << 8 | src[x * 3];
    }
    return p;
}

IconImage decode_icon(Bytes b) {
    require(u16(b, 0) == 0 && u16(b, 2) == 1 && u16(b, 4) >= 1);  // icon type, first image
    const std::size_t at = u32(b, 6 + 12);
    const InfoHeader h = info_header(b, at);
    require(h.bits == 1 || h.bits == 4 || h.bits == 8);
    IconImage icon;
    icon.width = h.width;
    icon.height = (h.height < 0 ? -h.height : h.height) / 2;  // colour rows and mask rows
    const std::size_t w = static_cast<std::size_t>(icon.width), rows = static_cast<std::size_t>(icon.height);
    const std::size_t colour_stride = (w * h.bits + 31) / 32 * 4, mask_stride = (w + 31) / 32 * 4;
    const std::size_t colour_at = h.palette_at + std::size_t{h.colours} * 4;
    const std::size_t mask_at = colour_at + colour_stride * rows;
    require(mask_at + mask_stride * rows <= b.size());
    icon.rgba.resize(w * rows * 4);
    for (std::size_t y = 0; y < rows; ++y) {
        const std::size_t stored = rows - 1 - y;  // bottom up
        for (std::size_t x = 0; x < w; ++x) {
            const std::size_t bit = x * h.bits;
            const std::uint8_t byte = b[colour_at + stored * colour_stride + bit / 8];
            const unsigned index = (byte >> (8 - h.bits - bit % 8)) & ((1u << h.bits) - 1);
            require(index < h.colours);
            const std::size_t entry = h.palette_at + std::size_t{index} * 4;
            const bool transparent = (b[mask_at + stored * mask_stride + x / 8] >> (7 - x % 8)) & 1;
            std::uint8_t* dst = icon.rgba.data() + (y * w + x) * 4;
            dst[0] = b[entry + 2];
            dst[1] = b[entry + 1];
            dst[2] = b[entry];
            dst[3] = transparent ? 0 : 255;
            if (transparent) dst[0] = dst[1] = dst[2] = 0;
        }
    }
    return icon;
}

PictureSize picture_size(PictureId id) {
    // From the header alone: laying out the window must not decode anything.
    return bitmap_size(bitmap_file(id));
}

const Picture& picture(PictureId id) {
    static std::array<Picture, picture_count> pictures;
    Picture& p = pictures[static_cast<std::size_t>(id)];
    if (p.pixels.empty()) p = decode_bitmap(bitmap_file(id));
    return p;
}

const IconImage& icon_image(IconId id) {
    static std::array<IconImage, 3> icons;
    IconImage& icon = icons[static_cast<std::size_t>(id)];
    if (icon.rgba.empty()) icon = decode_icon(embedded::icon_file(static_cast<int>(id)));
    return icon;
}

}  // namespace launcher
