// The primary monitor and Xft.dpi over one xcb connection: RandR for the
// monitor, the root window's RESOURCE_MANAGER property for Xft.dpi. The
// monitors are RandR 1.5's, as GTK and the desktops read them (a screen
// split with `xrandr --setmonitor` included): the primary one, else the
// first. Before RandR 1.5 the primary output's CRTC counts, else the first
// lit one; without RandR the whole X screen. A monitor keeps its place in
// the X screen, which need not be its top left corner.
#include "platform/linux/x11_screen.h"

#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace launcher::linux_program {
namespace {

// xcb hands out every reply in memory of its own, freed with free().
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

bool crtc_place(xcb_connection_t* x, xcb_randr_crtc_t crtc, xcb_timestamp_t config, ScreenInfo& info) {
    if (crtc == XCB_NONE) return false;
    const Reply<xcb_randr_get_crtc_info_reply_t> c(
        xcb_randr_get_crtc_info_reply(x, xcb_randr_get_crtc_info(x, crtc, config), nullptr));
    if (!c || c->mode == XCB_NONE || c->width == 0 || c->height == 0) return false;
    info.x = c->x;
    info.y = c->y;
    info.width = c->width;
    info.height = c->height;
    return true;
}

// RandR 1.3 to 1.4: the primary output's CRTC, else the first lit one.
bool primary_crtc(xcb_connection_t* x, xcb_window_t root, ScreenInfo& info) {
    const auto primary_cookie = xcb_randr_get_output_primary(x, root);
    const auto resources_cookie = xcb_randr_get_screen_resources_current(x, root);
    const Reply<xcb_randr_get_output_primary_reply_t> primary(
        xcb_randr_get_output_primary_reply(x, primary_cookie, nullptr));
    const Reply<xcb_randr_get_screen_resources_current_reply_t> resources(
        xcb_randr_get_screen_resources_current_reply(x, resources_cookie, nullptr));
    if (!resources) return false;
    const xcb_timestamp_t config = resources->config_timestamp;
    if (primary && primary->output != XCB_NONE) {
        const Reply<xcb_randr_get_output_info_reply_t> output(
            xcb_randr_get_output_info_reply(x, xcb_randr_get_output_info(x, primary->output, config), nullptr));
        if (output && crtc_place(x, output->crtc, config, info)) return true;
    }
    const xcb_randr_crtc_t* crtcs = xcb_randr_get_screen_resources_current_crtcs(resources.get());
    const int count = xcb_randr_get_screen_resources_current_crtcs_length(resources.get());
    for (int i = 0; i < count; ++i)
        if (crtc_place(x, crtcs[i], config, info)) return true;
    return false;
}

bool primary_monitor(xcb_connection_t* x, xcb_window_t root, ScreenInfo& info) {
    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(x, &xcb_randr_id);
    if (!randr || !randr->present) return false;
    // The version and the monitors go out together and cost one round
    // trip; a server older than RandR 1.5 answers the second with an error.
    const auto version_cookie = xcb_randr_query_version(x, 1, 5);
    const auto monitors_cookie = xcb_randr_get_monitors(x, root, 1);
    const Reply<xcb_randr_query_version_reply_t> version(xcb_randr_query_version_reply(x, version_cookie, nullptr));
    const Reply<xcb_randr_get_monitors_reply_t> monitors(xcb_randr_get_monitors_reply(x, monitors_cookie, nullptr));
    if (!version) return false;
    if (!monitors) return primary_crtc(x, root, info);
    const xcb_randr_monitor_info_t* chosen = nullptr;
    for (auto it = xcb_randr_get_monitors_monitors_iterator(monitors.get()); it.rem > 0;
         xcb_randr_monitor_info_next(&it)) {
        const xcb_randr_monitor_info_t* m = it.data;
        if (m->width == 0 || m->height == 0) continue;
        if (!chosen || (m->primary && !chosen->primary)) chosen = m;
    }
    if (!chosen) return false;
    info.x = chosen->x;
    info.y = chosen->y;
    info.width = chosen->width;
    info.height = chosen->height;
    return true;
}

// Xft.dpi from the resource database the desktop keeps on the root window;
// its font scaling lives there.
float xft_dpi(const char* resources) {
    for (const char* line = resources; line && *line;) {
        if (std::strncmp(line, "Xft.dpi:", 8) == 0) {
            const float dpi = std::strtof(line + 8, nullptr);
            // A setting no screen has (zero, negative, not a number, absurd)
            // counts as unset.
            return std::isfinite(dpi) && dpi >= 24 && dpi <= 1536 ? dpi : 96;
        }
        line = std::strchr(line, '\n');
        if (line) ++line;
    }
    return 96;
}

// The whole RESOURCE_MANAGER property, as text up to its first zero byte;
// empty when there is none.
std::string resource_string(xcb_connection_t* x, xcb_get_property_cookie_t cookie) {
    const Reply<xcb_get_property_reply_t> property(xcb_get_property_reply(x, cookie, nullptr));
    if (!property || property->format != 8) return {};
    const auto* text = static_cast<const char*>(xcb_get_property_value(property.get()));
    const auto length = static_cast<std::size_t>(xcb_get_property_value_length(property.get()));
    return std::string(text, ::strnlen(text, length));
}

}  // namespace

bool x11_screen_query(ScreenInfo& info, std::string& error) {
    int screen_number = 0;
    xcb_connection_t* x = xcb_connect(nullptr, &screen_number);
    xcb_screen_iterator_t screens{};
    if (!xcb_connection_has_error(x)) {
        screens = xcb_setup_roots_iterator(xcb_get_setup(x));
        for (int i = 0; i < screen_number && screens.rem > 0; ++i) xcb_screen_next(&screens);
    }
    // No display, none there, or a screen number the display does not have.
    if (screens.rem <= 0) {
        xcb_disconnect(x);
        const char* name = std::getenv("DISPLAY");
        error = name && *name ? std::string("cannot open the X display \"") + name + "\""
                              : "no X display (DISPLAY is not set); start it from a graphical session";
        return false;
    }
    const xcb_screen_t* screen = screens.data;
    // The resources and the question whether RandR is there go out at once.
    xcb_prefetch_extension_data(x, &xcb_randr_id);
    const xcb_get_property_cookie_t resources =
        xcb_get_property(x, 0, screen->root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, UINT32_MAX / 4);
    if (!primary_monitor(x, screen->root, info)) {
        info.x = info.y = 0;
        info.width = screen->width_in_pixels;
        info.height = screen->height_in_pixels;
    }
    info.dpi = xft_dpi(resource_string(x, resources).c_str());
    // The connection stays open until the program ends: an X server may
    // answer a new connection slowly right after one closed (Xvfb takes
    // a tenth of a second or more), and GTK opens its own next.
    return true;
}

}  // namespace launcher::linux_program
