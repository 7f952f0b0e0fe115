#include "window_description.h"

#include <array>
#include <string_view>

#include "handlers.h"
#include "texts.h"

namespace launcher {
namespace {

using enum ControlKind;
using enum CursorKind;
using P = PictureId;
using S = Sizing;
constexpr std::optional<PictureId> none = std::nullopt;

// What a control paints under its picture or caption: its back colour, or
// nothing at all (images, and labels with a transparent background).
struct Back {
    bool opaque;
    Rgb colour;
};
constexpr Back clear{false, {}};
constexpr Back window_grey{true, {224, 224, 224}};
constexpr Back start_grey{true, {128, 128, 128}};
constexpr Back window_colour{true, {255, 255, 255}};  // the system's window colour, COLOR_WINDOW

// The font and colour a caption is drawn in.
struct CaptionFont {
    const char* face;
    float points;
    int weight;
    int charset;
    Rgb fore;
};
constexpr CaptionFont resolution_font{"Arial", 12, 400, 0, {0, 192, 192}};  // regular, ANSI_CHARSET
constexpr const CaptionFont* no_font = nullptr;

// One control as stored. The role says what its stored name stands for.
struct Row {
    const char* name;
    ControlKind kind;
    const char* role;
    const char* container;
    int stack_rank;
    float left, top, width, height;  // twips, from the container's top left
    bool shown;
    std::optional<PictureId> picture;
    CursorKind cursor;
    Sizing sizing;
    Back back;
    const char* caption;
    const CaptionFont* font;
};

// Containers in their stored order, each one's controls front to back
// (stack rank 1 on top). Images and the two panels take their picture's size;
// the notice picture alone keeps its stored twips, so that above 96 dpi it
// still covers the whole notice window, which keeps its twips too, and the
// start panel beside and below its picture takes no mouse (its picture still
// shows at its own size). The stored backgrounds of `Quitter` and `Resol`
// and the stored caption of `Resol` never show: the load handler replaces
// them before either is shown.
constexpr std::array<Row, 31> rows{{
    // name           kind         role                                      container   rank   left   top  width  height  shown  picture            cursor         sizing      back           caption              font
    {"Vista",         window,      "the window",                             "",          0,     0,    0, 22665, 13665, true,  none,              arrow,         S::stored,  window_grey,   texts::window_title, no_font},
    {"FenStart",      picture_box, "start panel",                            "Vista",     1,   135,  165, 22455, 11070, true,  P::start,          arrow,         S::stored,  start_grey,    "",                  no_font},

    {"FenSeven",      picture_box, "Windows 7 instruction panel",            "FenStart",  1, 11850,  285,  9000,  4800, false, P::seven_steps,    arrow,         S::picture, window_colour, "",                  no_font},
    {"FenVista",      picture_box, "Vista instruction panel",                "FenStart",  2, 11205, 5205,  9000,  4800, false, P::vista_steps,    arrow,         S::picture, window_colour, "",                  no_font},
    {"Quitter",       label,       "quit zone of the resolution notice",     "FenStart",  3, 11280, 3960,  1035,   375, false, none,              hand,          S::stored,  window_grey,   "",                  no_font},
    {"Resol",         label,       "current resolution on the notice",       "FenStart",  4, 11265, 3510,  1455,   270, false, none,              hand,          S::caption, window_grey,   "(1920 x 1080)",     &resolution_font},
    {"Résolution",    image,       "picture of the resolution notice",       "FenStart",  5, 21255, -735,  9000,  6000, false, P::notice,         arrow,         S::stored,  clear,         "",                  no_font},
    {"Image12",       image,       "holder of the validate picture",         "FenStart",  6,  9195, 4170,  1050,  1050, true,  P::validate,       arrow,         S::picture, clear,         "",                  no_font},
    {"Image11",       image,       "holder of the validate hover picture",   "FenStart",  7,  9195, 2955,  1050,  1050, true,  P::validate_hover, arrow,         S::picture, clear,         "",                  no_font},
    {"Image9",        image,       "holder of the back hover picture",       "FenStart",  8,  9150,  180,  1050,  1050, true,  P::back_hover,     arrow,         S::picture, clear,         "",                  no_font},
    {"Image8",        image,       "holder of the back picture",             "FenStart",  9,  9165, 1335,  1050,  1050, true,  P::back,           arrow,         S::picture, clear,         "",                  no_font},
    {"Image7",        image,       "display-help picture",                   "FenStart", 10, 20865, 5370,  9000,  4800, false, P::help_steps,     arrow,         S::picture, clear,         "",                  no_font},
    {"Label11",       label,       "link zone of the display-help picture",  "FenStart", 11,  6585, 6645,   495,   345, true,  none,              hand,          S::stored,  clear,         "",                  no_font},
    {"Image6",        image,       "back button",                            "FenStart", 12,   120, 1590,  1050,  1050, true,  P::back,           hand,          S::picture, clear,         "",                  no_font},
    {"Image5",        image,       "hover marker of the Windows 10 line",    "FenStart", 13,   495, 6390,   600,   600, false, P::marker,         arrow,         S::picture, clear,         "",                  no_font},
    {"Image4",        image,       "hover marker of the Windows 8/8.1 line", "FenStart", 14,   495, 5820,   600,   600, false, P::marker,         arrow,         S::picture, clear,         "",                  no_font},
    {"Image3",        image,       "hover marker of the Windows 7 line",     "FenStart", 15,   495, 5235,   600,   600, false, P::marker,         arrow,         S::picture, clear,         "",                  no_font},
    {"Image2",        image,       "hover marker of the Windows Vista line", "FenStart", 16,   495, 4650,   600,   600, false, P::marker,         arrow,         S::picture, clear,         "",                  no_font},
    {"Image1",        image,       "hover marker of the Windows XP line",    "FenStart", 17,   495, 4065,   600,   600, false, P::marker,         arrow,         S::picture, clear,         "",                  no_font},
    {"Label10",       label,       "version zone of the Windows 10 line",    "FenStart", 18,  1140, 6480,  2145,   525, true,  none,              hand,          S::stored,  clear,         "",                  no_font},
    {"LabelWindows8", label,       "version zone of the Windows 8/8.1 line", "FenStart", 19,  1155, 5880,  2625,   540, true,  none,              hand,          S::stored,  clear,         "",                  no_font},
    {"Label9",        label,       "zone over the header's left end",        "FenStart", 20,     0,    0,  2910,   840, true,  none,              coloured_hand, S::stored,  clear,         "",                  no_font},
    {"Label5",        label,       "quit zone of the start panel",           "FenStart", 21,   255, 2430,   870,   840, true,  none,              hand,          S::stored,  clear,         "",                  no_font},
    {"LabelSeven",    label,       "version zone of the Windows 7 line",     "FenStart", 22,  1140, 5295,  2085,   525, true,  none,              hand,          S::stored,  clear,         "",                  no_font},
    {"LabelVista",    label,       "version zone of the Windows Vista line", "FenStart", 23,  1095, 4725,  2715,   525, true,  none,              hand,          S::stored,  clear,         "",                  no_font},
    {"LabelXP",       label,       "version zone of the Windows XP line",    "FenStart", 24,  1155, 4140,  2280,   525, true,  none,              hand,          S::stored,  clear,         "",                  no_font},

    {"Image13",       image,       "validate button of the Windows 7 panel", "FenSeven",  1,  7230, 3570,  1050,  1050, true,  P::validate,       hand,          S::picture, clear,         "",                  no_font},
    {"Label7",        label,       "link zone of step 1: user accounts",     "FenSeven",  2,  3915, 1800,  1350,   360, true,  none,              hand,          S::stored,  clear,         "",                  no_font},

    {"Image10",       image,       "validate button of the Vista panel",     "FenVista",  1,  7710, 3705,  1050,  1050, true,  P::validate,       hand,          S::picture, clear,         "",                  no_font},
    {"Label1",        label,       "link zone of step 1: user accounts",     "FenVista",  2,   615, 1275,  1395,   360, true,  none,              hand,          S::stored,  clear,         "",                  no_font},
    {"Label2",        label,       "link zone of step 2: security center",   "FenVista",  3,  6705, 2910,  1335,   360, true,  none,              hand,          S::stored,  clear,         "",                  no_font},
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
        c.sizing = row.sizing;
        c.transparent = !row.back.opaque;
        c.back_colour = row.back.colour;
        c.caption = row.caption;
        if (row.font) {
            c.font = Font{row.font->face, row.font->points, row.font->weight, row.font->charset};
            c.fore_colour = row.font->fore;
        }
        controls.push_back(std::move(c));
    }
    return controls;
}

std::span<const Binding> event_bindings() { return bindings; }

}  // namespace launcher
