#include "picture_files.h"

#include <fstream>
#include <stdexcept>

namespace picgen {
namespace {

void put16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

void bitmap_info_header(std::vector<std::uint8_t>& out, int width, int height, unsigned bits,
                        std::uint32_t image_bytes, std::uint32_t colours) {
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(width));
    put32(out, static_cast<std::uint32_t>(height));
    put16(out, 1);
    put16(out, bits);
    put32(out, 0);  // BI_RGB: uncompressed
    put32(out, image_bytes);
    put32(out, 3780);  // 96 dpi in pixels per metre
    put32(out, 3780);
    put32(out, colours);
    put32(out, 0);
}

void save(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!f) throw std::runtime_error("cannot write " + path);
}

}  // namespace

void write_bmp(const std::string& path, const Image& image) {
    const std::uint32_t stride = static_cast<std::uint32_t>((image.width * 3 + 3) / 4 * 4);
    const std::uint32_t pixels = stride * static_cast<std::uint32_t>(image.height);
    std::vector<std::uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    put32(out, 54 + pixels);
    put32(out, 0);
    put32(out, 54);
    bitmap_info_header(out, image.width, image.height, 24, pixels, 0);
    for (int y = image.height - 1; y >= 0; --y) {  // stored bottom up
        for (int x = 0; x < image.width; ++x) {
            const Rgb c = image.at(x, y);
            out.push_back(c.b);
            out.push_back(c.g);
            out.push_back(c.r);
        }
        for (std::uint32_t i = static_cast<std::uint32_t>(image.width) * 3; i < stride; ++i) out.push_back(0);
    }
    save(path, out);
}

void write_ico(const std::string& path, const IconArt& art) {
    constexpr int size = 32;
    const std::uint32_t colours = static_cast<std::uint32_t>(art.palette.size());
    const std::uint32_t xor_stride = static_cast<std::uint32_t>(size * art.bits / 8);
    const std::uint32_t and_stride = 4;
    const std::uint32_t image_bytes = (xor_stride + and_stride) * size;
    const std::uint32_t entry_bytes = 40 + colours * 4 + image_bytes;

    std::vector<std::uint8_t> out;
    put16(out, 0);
    put16(out, 1);  // icon type
    put16(out, 1);  // one image
    out.push_back(size);
    out.push_back(size);
    out.push_back(static_cast<std::uint8_t>(colours >= 256 ? 0 : colours));
    out.push_back(0);
    put16(out, 1);  // planes
    put16(out, static_cast<unsigned>(art.bits));
    put32(out, entry_bytes);
    put32(out, 22);
    // The image: a bitmap of double height, colour rows then mask rows.
    bitmap_info_header(out, size, size * 2, static_cast<unsigned>(art.bits), image_bytes, 0);
    for (const Rgb& c : art.palette) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
    for (int y = size - 1; y >= 0; --y) {
        if (art.bits == 8) {
            for (int x = 0; x < size; ++x) out.push_back(art.index[static_cast<std::size_t>(y * size + x)]);
        } else {
            for (int x = 0; x < size; x += 2)
                out.push_back(static_cast<std::uint8_t>((art.index[static_cast<std::size_t>(y * size + x)] << 4) |
                                                        art.index[static_cast<std::size_t>(y * size + x + 1)]));
        }
    }
    for (int y = size - 1; y >= 0; --y) {
        for (int byte = 0; byte < 4; ++byte) {
            std::uint8_t bits = 0;
            for (int bit = 0; bit < 8; ++bit)
                if (art.transparent[static_cast<std::size_t>(y * size + byte * 8 + bit)])
                    bits = static_cast<std::uint8_t>(bits | (0x80 >> bit));
            out.push_back(bits);
        }
    }
    save(path, out);
}

}  // namespace picgen
