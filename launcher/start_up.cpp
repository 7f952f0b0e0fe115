// The load handler: the screen test, the two layouts and the launch marker.
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "handlers.h"
#include "launcher.h"
#include "texts.h"

namespace launcher {
namespace {

constexpr float least_width = 19200;
constexpr float least_height = 11520;
constexpr float window_width = 9000;
constexpr float normal_height = 10200;
constexpr float notice_height = 6000;
constexpr float twips_per_resolution_pixel = 15;

// Centres the window on the screen, top first; the values stay unrounded.
void place_window(Launcher& app, ScreenSize screen) {
    LauncherWindow& w = app.window();
    w.set_top("Vista", (screen.height - w["Vista"].height) / 2);
    w.set_left("Vista", (screen.width - w["Vista"].width) / 2);
}

void notice_layout(Launcher& app, ScreenSize screen) {
    LauncherWindow& w = app.window();
    w.set_transparent("Quitter", true);
    w.set_left("FenStart", 0);
    w.set_top("FenStart", 0);
    w.set_left("Quitter", 7950);
    w.set_top("Quitter", 5650);
    w.set_left("Resol", 7155);
    w.set_top("Resol", 3510);
    w.set_transparent("Resol", true);
    w.set_caption("Resol", resolution_text(screen.width, screen.height), app.desktop(), app.twips_per_pixel());
    w.set_visible("Quitter", true);
    w.set_visible("Resol", true);
    w.set_width("Vista", window_width);
    w.set_height("Vista", notice_height);
    place_window(app, screen);
    w.set_left("Résolution", 0);
    w.set_top("Résolution", 0);
    w.set_visible("Résolution", true);
    app.set_layout(Layout::notice);
}

void normal_layout(Launcher& app, ScreenSize screen) {
    LauncherWindow& w = app.window();
    w.set_width("Vista", window_width);
    w.set_height("Vista", normal_height);
    place_window(app, screen);
    w.set_visible("FenStart", true);
    w.set_visible("FenVista", false);
    w.set_visible("FenSeven", false);
    w.set_left("FenStart", 0);
    w.set_top("FenStart", 0);
    app.set_layout(Layout::normal);
}

}  // namespace

std::string format_number(float value) {
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15f) {
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(value));
        return std::string(buf, r.ptr);
    }
    // Seven significant digits in scientific form, then laid out plainly.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 6);
    std::string sci(buf, r.ptr);
    std::string out;
    if (sci[0] == '-') out += '-', sci.erase(0, 1);
    const std::size_t e = sci.find('e');
    if (e == std::string::npos) return out + sci;  // inf or nan
    const int exponent = std::atoi(sci.c_str() + e + 1);
    std::string digits = sci.substr(0, 1) + sci.substr(2, e - 2);
    int point = exponent + 1;  // digits before the decimal point
    if (point <= 0) {
        digits.insert(0, static_cast<std::size_t>(-point), '0');
        point = 0;
    } else if (point > static_cast<int>(digits.size())) {
        digits.append(static_cast<std::size_t>(point) - digits.size(), '0');
    }
    std::string whole = digits.substr(0, static_cast<std::size_t>(point));
    std::string fraction = digits.substr(static_cast<std::size_t>(point));
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    // Appended piece by piece: GCC 12 takes the temporaries of "0" and
    // "." + fraction for an overlapping copy (a false -Wrestrict).
    if (whole.empty()) whole.assign(1, '0');
    out += whole;
    if (!fraction.empty()) {
        out += '.';
        out += fraction;
    }
    return out;
}

std::string resolution_text(float width_twips, float height_twips) {
    return texts::resolution(format_number(width_twips / twips_per_resolution_pixel),
                             format_number(height_twips / twips_per_resolution_pixel));
}

void on_load(Launcher& app) {
    const ScreenSize screen = app.system().screen_size();
    if (screen.width < least_width || screen.height < least_height) {
        notice_layout(app, screen);
        return;
    }
    normal_layout(app, screen);
    if (marker_read(app.file_slot()) == "1") app.hand_off();
}

}  // namespace launcher
