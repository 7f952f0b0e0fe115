// Inside the GTK module: the Gui of gui.h on GTK 3, split by concern into
// gtk_window.cpp (the window, its frame, mouse, cursors, tooltip, event
// loop), gtk_dialogs.cpp (message boxes, the fatal error box) and
// gtk_text.cpp (the caption font, through Pango and cairo).
#pragma once

#include <gtk/gtk.h>

#include "platform/linux/gtk/gui.h"

namespace launcher::gtk {

class GtkGui final : public Gui {
public:
    explicit GtkGui(const GuiHost& host);

    int message_box(const std::string& text, int style, const std::string& title) override;
    void fatal_error(int number, const std::string& text) override;
    void event_pump() override;
    [[noreturn]] void run() override;

    void window_show(PixelRect place) override;
    void window_present(const Frame& frame) override;
    void window_set_cursor(CursorKind cursor) override;
    void window_set_tooltip(const std::string& text, PixelRect area) override;
    TextExtent text_measure(const std::string& text, const Font& font) override;
    void text_draw(Frame& frame, PixelRect clip, int x, int y, const std::string& text, const Font& font,
                   Rgb colour) override;

private:
    static gboolean on_draw(GtkWidget*, cairo_t* cr, gpointer self);
    static gboolean on_motion(GtkWidget*, GdkEventMotion* event, gpointer self);
    static gboolean on_press(GtkWidget*, GdkEventButton* event, gpointer self);
    static gboolean on_release(GtkWidget*, GdkEventButton* event, gpointer self);
    static gboolean on_query_tooltip(GtkWidget*, gint x, gint y, gboolean, GtkTooltip* tip, gpointer self);
    static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer);

    PangoLayout* layout(const std::string& text, const Font& font);

    GuiHost host_;
    GtkWidget* window_ = nullptr;
    GtkWidget* area_ = nullptr;
    cairo_surface_t* frame_ = nullptr;
    GdkCursor* hand_ = nullptr;
    GdkCursor* coloured_hand_ = nullptr;
    std::string tip_;
    PixelRect tip_area_;
    bool pressed_ = false;  // the left button went down in the window
    bool in_dialog_ = false;  // a message box is open: the window takes no input
    PangoContext* text_context_ = nullptr;
};

// A GdkPixbuf copy of one of the launcher's icon images.
GdkPixbuf* icon_pixbuf(const IconImage& icon);

}  // namespace launcher::gtk
