// The GTK half of the Linux platform, as the rest of the program sees it.
//
// GTK and its many libraries live in a module of their own (launcher-gtk.so)
// that the program loads the first time it needs the window, a message box
// or a font. A start that only hands off to the main program therefore never
// pays for loading, relocating or initialising GTK. This header is the whole
// contract between the program and that module: plain data and one abstract
// class, no GTK types.
#pragma once

#include <string>

#include "pictures.h"
#include "platform/platform.h"

namespace launcher::gtk {

// What the module needs from the program: the embedded icon images, the
// pixel density, and where to send the user's mouse.
struct GuiHost {
    const IconImage* window_icon = nullptr;
    const IconImage* hand_cursor = nullptr;
    const IconImage* coloured_hand_cursor = nullptr;
    float dpi = 96;
    void* context = nullptr;
    void (*mouse_move)(void* context, int x, int y) = nullptr;
    void (*press)(void* context, int x, int y) = nullptr;
    void (*release)(void* context, int x, int y) = nullptr;
};

class Gui {
public:
    virtual ~Gui() = default;

    virtual int message_box(const std::string& text, int style, const std::string& title) = 0;
    // The error box of a failure nobody caught; returns when it is closed.
    virtual void fatal_error(int number, const std::string& text) = 0;
    virtual void event_pump() = 0;
    // Runs the window's events until the program ends.
    [[noreturn]] virtual void run() = 0;

    virtual void window_show(PixelRect place) = 0;
    virtual void window_present(const Frame& frame) = 0;
    virtual void window_set_cursor(CursorKind cursor) = 0;
    virtual void window_set_tooltip(const std::string& text, PixelRect area) = 0;
    virtual TextExtent text_measure(const std::string& text, const Font& font) = 0;
    virtual void text_draw(Frame& frame, PixelRect clip, int x, int y, const std::string& text,
                           const Font& font, Rgb colour) = 0;
};

// The module's one exported function: initialises GTK on the display the
// program already uses; null when GTK cannot start there.
using CreateGui = Gui* (*)(const GuiHost& host);
inline constexpr const char* create_gui_symbol = "launcher_create_gui";

}  // namespace launcher::gtk
