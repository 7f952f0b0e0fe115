// What the pointer must look like over the hand-cursor zones: the embedded
// cursor image as a binary PPM with its transparent pixels magenta, the
// same form as cursor_probe writes.
// usage: expected_cursor OUT.ppm hand|coloured_hand
#include <cstdio>
#include <cstring>
#include <fstream>

#include "pictures.h"

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[2], "hand") != 0 && std::strcmp(argv[2], "coloured_hand") != 0)) {
        std::fprintf(stderr, "usage: expected_cursor OUT.ppm hand|coloured_hand\n");
        return 2;
    }
    const auto id = std::strcmp(argv[2], "hand") == 0 ? launcher::IconId::hand_cursor
                                                      : launcher::IconId::coloured_hand_cursor;
    const launcher::IconImage& icon = launcher::icon_image(id);
    std::ofstream out(argv[1], std::ios::binary);
    out << "P6\n" << icon.width << ' ' << icon.height << "\n255\n";
    for (int i = 0; i < icon.width * icon.height; ++i) {
        const std::uint8_t* p = &icon.rgba[static_cast<std::size_t>(i) * 4];
        const unsigned char rgb[3] = {p[3] ? p[0] : std::uint8_t{0xFF}, p[3] ? p[1] : std::uint8_t{0x00},
                                      p[3] ? p[2] : std::uint8_t{0xFF}};
        out.write(reinterpret_cast<const char*>(rgb), 3);
    }
    return out ? 0 : 1;
}
