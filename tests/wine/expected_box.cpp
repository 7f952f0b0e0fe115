// What a message box must show: the box the core asks for after clicks at
// window pixels (the last one asks), in the form box_reader.exe reads from the real box (the
// buttons and default button that the style bits give, then the text).
// usage: expected_box OUT SCREEN_WIDTH SCREEN_HEIGHT X Y [X Y]...
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "scripted_platform.h"

int main(int argc, char** argv) {
    if (argc < 6 || argc % 2 != 0) {
        std::cerr << "usage: expected_box OUT SCREEN_WIDTH SCREEN_HEIGHT X Y [X Y]...\n";
        return 2;
    }
    launcher::testing::Harness h;
    h.platform.screen = {std::strtof(argv[2], nullptr) * 15, std::strtof(argv[3], nullptr) * 15};
    if (h.start()) return 1;
    for (int i = 4; i + 1 < argc; i += 2)
        if (h.click(std::atoi(argv[i]), std::atoi(argv[i + 1]))) return 1;
    if (h.platform.boxes.empty()) {
        std::cerr << "expected_box: the click asks nothing\n";
        return 1;
    }
    const launcher::testing::ShownBox& box = h.platform.boxes.back();
    namespace mb = launcher::mb;
    const bool yes_no = (box.style & mb::buttons_mask) == mb::yes_no;
    const bool second = (box.style & mb::default_mask) == mb::default_button2;
    std::ofstream out(argv[1], std::ios::binary);
    out << "buttons: " << (yes_no ? "6 7" : "1") << "\n";
    // A default-button bit beyond the box's buttons leaves the first one default.
    out << "default: " << (yes_no ? (second ? 7 : 6) : 1) << "\n";
    out << box.text;
    std::cout << box.title << "\n";
    return out ? 0 : 1;
}
