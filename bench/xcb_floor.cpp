// The floor of a hand-off on xcb: the least a program can do for it. One
// connection; the primary output's size through RandR (the first CRTC when
// there is no primary output, as on Xvfb) and the root window's resources
// property, the requests sent together where they can be; 10 bytes of the
// launch marker; Lancement.exe from PATH with posix_spawnp; the end.
#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>

#include "floor_hand_off.h"

int main() {
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) return 1;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    xcb_prefetch_extension_data(x, &xcb_randr_id);
    const xcb_get_property_cookie_t property_cookie =
        xcb_get_property(x, 0, screen->root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, UINT32_MAX / 4);
    int width = screen->width_in_pixels, height = screen->height_in_pixels;
    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(x, &xcb_randr_id);
    if (randr && randr->present) {
        const auto version_cookie = xcb_randr_query_version(x, 1, 3);
        const auto primary_cookie = xcb_randr_get_output_primary(x, screen->root);
        const auto resources_cookie = xcb_randr_get_screen_resources_current(x, screen->root);
        std::free(xcb_randr_query_version_reply(x, version_cookie, nullptr));
        auto* primary = xcb_randr_get_output_primary_reply(x, primary_cookie, nullptr);
        auto* resources = xcb_randr_get_screen_resources_current_reply(x, resources_cookie, nullptr);
        if (resources) {
            xcb_randr_crtc_t crtc = resources->num_crtcs > 0
                                        ? xcb_randr_get_screen_resources_current_crtcs(resources)[0]
                                        : XCB_NONE;
            if (primary && primary->output != XCB_NONE) {
                auto* output = xcb_randr_get_output_info_reply(
                    x, xcb_randr_get_output_info(x, primary->output, resources->config_timestamp), nullptr);
                if (output) crtc = output->crtc;
                std::free(output);
            }
            if (crtc != XCB_NONE) {
                auto* info = xcb_randr_get_crtc_info_reply(
                    x, xcb_randr_get_crtc_info(x, crtc, resources->config_timestamp), nullptr);
                if (info) width = info->width, height = info->height;
                std::free(info);
            }
        }
        std::free(resources);
        std::free(primary);
    }
    auto* property = xcb_get_property_reply(x, property_cookie, nullptr);
    const bool has_resources = property && xcb_get_property_value_length(property) > 0;
    std::free(property);

    floor_hand_off(width + height + has_resources > 0);
}
