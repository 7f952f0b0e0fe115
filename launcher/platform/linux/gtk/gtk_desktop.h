// Inside the GTK module: the desktop part of the seam on GTK 3, split by
// concern into gtk_window.cpp (the window, its frame, mouse, cursors,
// tooltip, event loop), gtk_dialogs.cpp (message boxes) and gtk_text.cpp
// (the caption font, through Pango and cairo).
#pragma once

#include <gtk/gtk.h>

#include "platform/linux/gtk/module.h"

namespace launcher::gtk {

// The desktop on GTK: the seam's calls, each throwing Failure or
// std::bad_alloc as the rest of the code base does. ModuleDesktop
// (module_desktop.h) runs them so that nothing leaves the module.
class GtkDesktop {
public:
    explicit GtkDesktop(const DesktopHost& host);

    int message_box(const std::string& text, int style, const std::string& title);
    void event_pump();
    void run();

    void window_create(PixelRect place, const std::string& title, EventSink& sink);
    Frame window_frame();
    void window_present();
    void window_set_cursor(CursorKind cursor);
    void window_set_tooltip(const std::string& text, PixelRect area);
    TextExtent text_measure(const std::string& text, const Font& font);
    void text_draw(Frame frame, PixelRect clip, int x, int y, const std::string& text, const Font& font,
                   Rgb colour);

private:
    static gboolean on_draw(GtkWidget*, cairo_t* cr, gpointer self);
    static gboolean on_motion(GtkWidget*, GdkEventMotion* event, gpointer self);
    static gboolean on_press(GtkWidget*, GdkEventButton* event, gpointer self);
    static gboolean on_release(GtkWidget*, GdkEventButton* event, gpointer self);
    static gboolean on_grab_broken(GtkWidget*, GdkEvent*, gpointer self);
    static gboolean on_query_tooltip(GtkWidget*, gint x, gint y, gboolean, GtkTooltip* tip, gpointer self);
    static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer self);

    PangoLayout* layout(const std::string& text, const Font& font);

    DesktopHost host_;
    EventSink* sink_ = nullptr;
    GtkWidget* window_ = nullptr;
    GtkWidget* area_ = nullptr;
    cairo_surface_t* frame_ = nullptr;  // the window's frame, where the core composes
    bool shown_ = false;
    GdkCursor* hand_ = nullptr;
    GdkCursor* coloured_hand_ = nullptr;
    std::string tip_;
    PixelRect tip_area_;
    PangoContext* text_context_ = nullptr;
};

// A GdkPixbuf copy of one of the launcher's icon images.
GdkPixbuf* icon_pixbuf(const IconImage& icon);
// Memory that GTK or cairo could not give: std::bad_alloc, so that the
// launcher reports it as any other shortage of memory.
[[noreturn]] void out_of_memory();
// The same for a cairo surface that could not be made.
void check_surface(cairo_surface_t* surface);

}  // namespace launcher::gtk
