// Stand-in pictures: flat colours of the stated sizes, until the drawn
// pictures are built into the program.
#include "pictures.h"

#include <array>

namespace launcher {
namespace {

struct Description {
    int width, height;
    std::uint8_t r, g, b;
};

constexpr std::array<Description, picture_count> descriptions{{
    {600, 680, 0xF5, 0xF5, 0xF5},  // start
    {600, 320, 0xF0, 0xF0, 0xE0},  // seven steps
    {600, 320, 0xE0, 0xF0, 0xF0},  // vista steps
    {600, 320, 0xF0, 0xE0, 0xF0},  // help steps
    {600, 400, 0xEF, 0xEB, 0xE5},  // notice
    {70, 70, 0x8F, 0xDE, 0xE1},    // validate
    {70, 70, 0x53, 0xC9, 0xD1},    // validate hover
    {70, 70, 0x8F, 0xDE, 0xE0},    // back
    {70, 70, 0x53, 0xC9, 0xD0},    // back hover
    {40, 40, 0x3D, 0xA9, 0xAD},    // marker
}};

}  // namespace

PictureSize picture_size(PictureId id) {
    const auto& d = descriptions[static_cast<int>(id)];
    return {d.width, d.height};
}

const Picture& picture(PictureId id) {
    static std::array<Picture, picture_count> pictures;
    Picture& p = pictures[static_cast<int>(id)];
    if (p.rgb.empty()) {
        const auto& d = descriptions[static_cast<int>(id)];
        p.width = d.width;
        p.height = d.height;
        p.rgb.resize(static_cast<std::size_t>(d.width) * d.height * 3);
        for (std::size_t i = 0; i < p.rgb.size(); i += 3) {
            p.rgb[i] = d.r;
            p.rgb[i + 1] = d.g;
            p.rgb[i + 2] = d.b;
        }
    }
    return p;
}

const IconImage& icon_image(IconId id) {
    static std::array<IconImage, 3> icons;
    IconImage& icon = icons[static_cast<int>(id)];
    if (icon.rgba.empty()) {
        icon.width = 32;
        icon.height = 32;
        icon.rgba.assign(32 * 32 * 4, 0);
        for (int y = 8; y < 24; ++y)
            for (int x = 8; x < 24; ++x) {
                std::uint8_t* p = &icon.rgba[(y * 32 + x) * 4];
                p[0] = id == IconId::coloured_hand_cursor ? 0xFF : 0xFF;
                p[1] = id == IconId::coloured_hand_cursor ? 0xF0 : 0xFF;
                p[2] = id == IconId::coloured_hand_cursor ? 0xD4 : 0xFF;
                p[3] = 0xFF;
            }
    }
    return icon;
}

}  // namespace launcher
