// The window's pictures, its icon and its two hand cursors: constant data
// built into the program, decoded on first use.
//
// Every holder of one picture gets the same object, so the copies of one
// picture are one picture. Nothing is decoded until a picture is asked for:
// the hand-off path never touches this file's data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace launcher {

enum class PictureId {
    start,           // 600 x 680, FenStart
    seven_steps,     // 600 x 320, FenSeven
    vista_steps,     // 600 x 320, FenVista
    help_steps,      // 600 x 320, Image7
    notice,          // 600 x 400, Résolution
    validate,        // 70 x 70
    validate_hover,  // 70 x 70
    back,            // 70 x 70
    back_hover,      // 70 x 70
    marker,          // 40 x 40
};
constexpr int picture_count = 10;

// A decoded bitmap in the frame's pixel form: rows top down, 0x00RRGGBB.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

struct PictureSize {
    int width = 0;
    int height = 0;
};

// The size in pixels, known without decoding.
PictureSize picture_size(PictureId id);
const Picture& picture(PictureId id);

enum class IconId { window_icon, hand_cursor, coloured_hand_cursor };

// A 32 x 32 icon image: rows top down, four bytes (red, green, blue, alpha)
// a pixel, alpha 0 or 255.
struct IconImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

const IconImage& icon_image(IconId id);

// The decoding behind the calls above, over one whole file in the forms the
// built-in pictures use (24-bit BMP; icon with a palette image and its mask).
// A file of any other form, or with a malformed header, stops the program.
PictureSize bitmap_size(std::span<const std::uint8_t> file);
Picture decode_bitmap(std::span<const std::uint8_t> file);
IconImage decode_icon(std::span<const std::uint8_t> file);

}  // namespace launcher
