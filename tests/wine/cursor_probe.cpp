// The pointer's current cursor image on an X screen (XFixes), for the tests
// under Wine: prints "WIDTH HEIGHT HOT_X HOT_Y" and writes the image as a
// binary PPM with its transparent pixels magenta.
// usage: cursor_probe OUT.ppm
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: cursor_probe OUT.ppm\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cursor_probe: no X display\n");
        return 1;
    }
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (!image) {
        std::fprintf(stderr, "cursor_probe: no cursor image\n");
        return 1;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << "P6\n" << image->width << ' ' << image->height << "\n255\n";
    for (int i = 0; i < image->width * image->height; ++i) {
        const unsigned long argb = image->pixels[i];  // premultiplied, 32 bits in a long
        const unsigned char alpha = static_cast<unsigned char>(argb >> 24);
        const unsigned char rgb[3] = {static_cast<unsigned char>(alpha ? argb >> 16 : 0xFF),
                                      static_cast<unsigned char>(alpha ? argb >> 8 : 0x00),
                                      static_cast<unsigned char>(alpha ? argb : 0xFF)};
        out.write(reinterpret_cast<const char*>(rgb), 3);
    }
    std::printf("%d %d %d %d\n", image->width, image->height, image->xhot, image->yhot);
    XFree(image);
    XCloseDisplay(display);
    return out ? 0 : 1;
}
