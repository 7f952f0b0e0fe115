// Preloaded into the launcher: the first LAUNCHER_PIXBUF_FAILURES new pixbufs
// (all of them when it is not a number) get no memory, as gdk_pixbuf_new
// reports when it cannot allocate their pixels: it gives null.
#include <dlfcn.h>

#include <cstdlib>

extern "C" __attribute__((visibility("default"))) void* gdk_pixbuf_new(int colorspace, int has_alpha,
                                                                      int bits_per_sample, int width, int height) {
    static long failures = [] {
        const char* text = std::getenv("LAUNCHER_PIXBUF_FAILURES");
        char* end = nullptr;
        const long n = text ? std::strtol(text, &end, 10) : -1;
        return text && end != text && *end == '\0' ? n : -1;
    }();
    if (failures < 0) return nullptr;
    if (failures > 0) {
        --failures;
        return nullptr;
    }
    // The real one, from the library the GTK module loaded for itself (not
    // among the program's, where RTLD_NEXT would look).
    using New = void* (*)(int, int, int, int, int);
    static const auto real = reinterpret_cast<New>(
        ::dlsym(::dlopen("libgdk_pixbuf-2.0.so.0", RTLD_NOW | RTLD_NOLOAD), "gdk_pixbuf_new"));
    return real ? real(colorspace, has_alpha, bits_per_sample, width, height) : nullptr;
}
