// The picture files as built into the program (generated from
// launcher/pictures/ at build time): the bytes of each file, untouched.
#pragma once

#include <cstdint>
#include <span>

namespace launcher::embedded {

// In the order of PictureId: start, seven_steps, vista_steps, help_steps,
// notice, validate, validate_hover, back, back_hover, marker.
std::span<const std::uint8_t> bitmap_file(int index);
// In the order of IconId: window_icon, hand_cursor, coloured_hand_cursor.
std::span<const std::uint8_t> icon_file(int index);

}  // namespace launcher::embedded
