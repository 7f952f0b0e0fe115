// What the window must look like on screen: the core's own frame for a
// screen size and a sequence of mouse moves, composed over the scripted
// platform and written as a binary PPM. The tests under Wine compare the
// real window's screenshot with it.
//
// usage: expected_frame OUT.ppm SCREEN_WIDTH SCREEN_HEIGHT DPI [[click] X Y]...
// (screen in pixels, moves and clicks in window pixels)
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "scripted_platform.h"

int main(int argc, char** argv) {
    if (argc < 5) {
        std::cerr << "usage: expected_frame OUT.ppm SCREEN_WIDTH SCREEN_HEIGHT DPI [[click] X Y]...\n";
        return 2;
    }
    launcher::testing::Harness h;
    h.platform.tpp = 1440.0f / std::strtof(argv[4], nullptr);
    h.platform.screen = {std::strtof(argv[2], nullptr) * h.platform.tpp,
                         std::strtof(argv[3], nullptr) * h.platform.tpp};
    if (h.start()) {
        std::cerr << "expected_frame: the launcher ended at start\n";
        return 1;
    }
    for (int i = 5; i < argc;) {
        const bool click = std::string(argv[i]) == "click";
        if (click) ++i;
        if (i + 1 >= argc) return 2;
        const int x = std::atoi(argv[i]), y = std::atoi(argv[i + 1]);
        i += 2;
        if (click ? h.click(x, y) : h.move(x, y)) {
            std::cerr << "expected_frame: the launcher ended\n";
            return 1;
        }
    }
    const launcher::testing::ShownFrame& f = h.platform.presented;
    std::ofstream out(argv[1], std::ios::binary);
    out << "P6\n" << f.width << ' ' << f.height << "\n255\n";
    for (std::uint32_t pixel : f.pixels) {
        const launcher::Rgb c = launcher::rgb_of(pixel);
        out.put(static_cast<char>(c.r)).put(static_cast<char>(c.g)).put(static_cast<char>(c.b));
    }
    return out ? 0 : 1;
}
