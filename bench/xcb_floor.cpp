// The floor of a hand-off on xcb: the least a program can do for it. One
// connection; the primary monitor's place and size through RandR 1.5 (the
// server lists the primary one first) and the root window's resources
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
    int left = 0, top = 0, width = screen->width_in_pixels, height = screen->height_in_pixels;
    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(x, &xcb_randr_id);
    if (randr && randr->present) {
        const auto version_cookie = xcb_randr_query_version(x, 1, 5);
        const auto monitors_cookie = xcb_randr_get_monitors(x, screen->root, 1);
        std::free(xcb_randr_query_version_reply(x, version_cookie, nullptr));
        auto* monitors = xcb_randr_get_monitors_reply(x, monitors_cookie, nullptr);
        if (monitors) {
            auto it = xcb_randr_get_monitors_monitors_iterator(monitors);
            if (it.rem > 0) left = it.data->x, top = it.data->y, width = it.data->width, height = it.data->height;
        }
        std::free(monitors);
    }
    auto* property = xcb_get_property_reply(x, property_cookie, nullptr);
    const bool has_resources = property && xcb_get_property_value_length(property) > 0;
    std::free(property);

    floor_hand_off(left + top + width + height + has_resources > 0);
}
