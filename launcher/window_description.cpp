#include "window_description.h"

#include <array>
#include <string_view>

#include "handlers.h"
#include "texts.h"

namespace launcher {
namespace {

using K = ControlKind;
using C = CursorKind;
using P = PictureId;
constexpr std::optional<PictureId> none = std::nullopt;

struct Row {
    const char* name;
    K kind;
    const char* container;
    int stack_rank;
    float left, top, width, height;
    bool shown;
    std::optional<PictureId> picture;
    C cursor;
};

// Containers in their stored order, each one's controls front to back.
constexpr std::array<Row, 31> rows{{
    // name            kind            container   rank  left    top     width   height  shown  picture             cursor
    {"Vista",          K::window,      "",          0,     0,      0, 22665, 13665, true,  none,                C::arrow},
    {"FenStart",       K::picture_box, "Vista",     1,   135,    165, 22455, 11070, true,  P::start,            C::arrow},

    {"FenSeven",       K::picture_box, "FenStart",  1, 11850,    285,  9000,  4800, false, P::seven_steps,      C::arrow},
    {"FenVista",       K::picture_box, "FenStart",  2, 11205,   5205,  9000,  4800, false, P::vista_steps,      C::arrow},
    {"Quitter",        K::label,       "FenStart",  3, 11280,   3960,  1035,   375, false, none,                C::hand},
    {"Resol",          K::label,       "FenStart",  4, 11265,   3510,  1455,   270, false, none,                C::hand},
    {"Résolution",     K::image,       "FenStart",  5, 21255,   -735,  9000,  6000, false, P::notice,           C::arrow},
    {"Image12",        K::image,       "FenStart",  6,  9195,   4170,  1050,  1050, true,  P::validate,         C::arrow},
    {"Image11",        K::image,       "FenStart",  7,  9195,   2955,  1050,  1050, true,  P::validate_hover,   C::arrow},
    {"Image9",         K::image,       "FenStart",  8,  9150,    180,  1050,  1050, true,  P::back_hover,       C::arrow},
    {"Image8",         K::image,       "FenStart",  9,  9165,   1335,  1050,  1050, true,  P::back,             C::arrow},
    {"Image7",         K::image,       "FenStart", 10, 20865,   5370,  9000,  4800, false, P::help_steps,       C::arrow},
    {"Label11",        K::label,       "FenStart", 11,  6585,   6645,   495,   345, true,  none,                C::hand},
    {"Image6",         K::image,       "FenStart", 12,   120,   1590,  1050,  1050, true,  P::back,             C::hand},
    {"Image5",         K::image,       "FenStart", 13,   495,   6390,   600,   600, false, P::marker,           C::arrow},
    {"Image4",         K::image,       "FenStart", 14,   495,   5820,   600,   600, false, P::marker,           C::arrow},
    {"Image3",         K::image,       "FenStart", 15,   495,   5235,   600,   600, false, P::marker,           C::arrow},
    {"Image2",         K::image,       "FenStart", 16,   495,   4650,   600,   600, false, P::marker,           C::arrow},
    {"Image1",         K::image,       "FenStart", 17,   495,   4065,   600,   600, false, P::marker,           C::arrow},
    {"Label10",        K::label,       "FenStart", 18,  1140,   6480,  2145,   525, true,  none,                C::hand},
    {"LabelWindows8",  K::label,       "FenStart", 19,  1155,   5880,  2625,   540, true,  none,                C::hand},
    {"Label9",         K::label,       "FenStart", 20,     0,      0,  2910,   840, true,  none,                C::coloured_hand},
    {"Label5",         K::label,       "FenStart", 21,   255,   2430,   870,   840, true,  none,                C::hand},
    {"LabelSeven",     K::label,       "FenStart", 22,  1140,   5295,  2085,   525, true,  none,                C::hand},
    {"LabelVista",     K::label,       "FenStart", 23,  1095,   4725,  2715,   525, true,  none,                C::hand},
    {"LabelXP",        K::label,       "FenStart", 24,  1155,   4140,  2280,   525, true,  none,                C::hand},

    {"Image13",        K::image,       "FenSeven",  1,  7230,   3570,  1050,  1050, true,  P::validate,         C::hand},
    {"Label7",         K::label,       "FenSeven",  2,  3915,   1800,  1350,   360, true,  none,                C::hand},

    {"Image10",        K::image,       "FenVista",  1,  7710,   3705,  1050,  1050, true,  P::validate,         C::hand},
    {"Label1",         K::label,       "FenVista",  2,   615,   1275,  1395,   360, true,  none,                C::hand},
    {"Label2",         K::label,       "FenVista",  3,  6705,   2910,  1335,   360, true,  none,                C::hand},
}};

// Each row's container as an index into the rows, found once, at compile
// time: a container always comes before the controls it holds.
constexpr std::array<int, rows.size()> containers = [] {
    std::array<int, rows.size()> out{};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        out[r] = -1;
        for (std::size_t i = 0; i < r; ++i)
            if (std::string_view(rows[i].name) == rows[r].container) out[r] = static_cast<int>(i);
    }
    return out;
}();

constexpr Rgb window_grey{224, 224, 224};
constexpr Rgb start_panel_grey{128, 128, 128};
constexpr Rgb system_window_colour{255, 255, 255};  // COLOR_WINDOW

constexpr std::array<Binding, 31> bindings{{
    {"Vista", Event::load, &on_load},
    {"LabelXP", Event::click, &confirm_windows_xp},
    {"LabelWindows8", Event::click, &confirm_windows_8},
    {"Label10", Event::click, &confirm_windows_10},
    {"Image10", Event::click, &confirm_windows_vista},
    {"Image13", Event::click, &confirm_windows_7},
    {"LabelVista", Event::click, &open_vista_panel},
    {"LabelSeven", Event::click, &open_seven_panel},
    {"Label11", Event::click, &open_display_help},
    {"Image6", Event::click, &go_back},
    {"Label5", Event::click, &quit},
    {"Quitter", Event::click, &quit},
    {"Label1", Event::click, &link_user_accounts},
    {"Label7", Event::click, &link_user_accounts},
    {"Label2", Event::click, &link_security_center},
    {"FenStart", Event::mouse_move, &hover_start_panel},
    {"FenSeven", Event::mouse_move, &hover_seven_panel},
    {"FenVista", Event::mouse_move, &hover_vista_panel},
    {"Image7", Event::mouse_move, &hover_display_help},
    {"Image6", Event::mouse_move, &hover_back_button},
    {"Image10", Event::mouse_move, &hover_vista_validate},
    {"Image13", Event::mouse_move, &hover_seven_validate},
    {"LabelXP", Event::mouse_move, &hover_windows_xp},
    {"LabelVista", Event::mouse_move, &hover_windows_vista},
    {"LabelSeven", Event::mouse_move, &hover_windows_7},
    {"LabelWindows8", Event::mouse_move, &hover_windows_8},
    {"Label10", Event::mouse_move, &hover_windows_10},
    {"Label7", Event::mouse_move, &hover_seven_link},
    {"Label1", Event::mouse_move, &hover_vista_link_1},
    {"Label2", Event::mouse_move, &hover_vista_link_2},
    {"Label5", Event::mouse_move, &hover_quit_zone},
}};

}  // namespace

std::vector<Control> window_description() {
    std::vector<Control> controls;
    controls.reserve(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const Row& row = rows[r];
        Control c;
        c.name = row.name;
        c.kind = row.kind;
        c.container = containers[r];
        c.stack_rank = row.stack_rank;
        c.left = row.left;
        c.top = row.top;
        c.width = row.width;
        c.height = row.height;
        c.visible = row.shown;
        c.picture = row.picture;
        c.cursor = row.cursor;
        // Images and the two panels take their picture's pixel size at every
        // density. The notice is the exception: it must cover the whole
        // notice window, which keeps its twips, so that above 96 dpi the
        // start panel beside and below its picture takes no mouse; its
        // picture still shows at its own size.
        c.sized_to_picture = (row.kind == K::image && c.name != "Résolution") ||
                             (row.kind == K::picture_box && c.name != "FenStart");
        if (row.kind == K::label) c.transparent = true;
        if (c.name == "Vista") {
            c.caption = texts::window_title;
            c.back_colour = window_grey;
        } else if (c.name == "FenStart") {
            c.back_colour = start_panel_grey;
        } else if (row.kind == K::picture_box) {
            c.back_colour = system_window_colour;
        }
        controls.push_back(std::move(c));
    }
    for (Control& c : controls) {
        if (c.name == "Resol") {
            c.transparent = false;
            c.back_colour = window_grey;
            c.caption = "(1920 x 1080)";
            c.font = Font{"Arial", 12, 400, 0};
            c.fore_colour = {0, 192, 192};
            c.sized_to_caption = true;
        } else if (c.name == "Quitter") {
            c.transparent = false;
            c.back_colour = window_grey;
        }
    }
    return controls;
}

std::span<const Binding> event_bindings() { return bindings; }

}  // namespace launcher
