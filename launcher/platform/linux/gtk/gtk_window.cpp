// The window on GTK 3: undecorated, fixed size, no taskbar entry, titled and
// placed as the launcher says; one drawing area that paints the frame the
// launcher composes into an image surface of this module's, pixel for pixel
// (the window scale is pinned to 1); motion, the left button's press and
// release, a broken grab and the desktop's close forwarded to the event
// sink; the hand cursors from the embedded images, hot spot at their centre;
// tooltips through query-tooltip over the area the launcher gives; the end
// of the program, with a line that says so, when the X server goes away.
// Not here: keys, other buttons, resizing, what any of it means (the core).
#include <cstdio>
#include <cstring>
#include <new>
#include <unistd.h>

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include "platform/linux/gtk/gtk_desktop.h"
#include "platform/linux/gtk/module_desktop.h"

namespace launcher::gtk {
void out_of_memory() { throw std::bad_alloc(); }

namespace {

GdkCursor* cursor_from(const IconImage& icon) {
    GdkPixbuf* pixbuf = icon_pixbuf(icon);
    GdkCursor* cursor = gdk_cursor_new_from_pixbuf(gdk_display_get_default(), pixbuf, icon.width / 2,
                                                   icon.height / 2);
    g_object_unref(pixbuf);
    if (!cursor) out_of_memory();
    return cursor;
}

}  // namespace

void check_surface(cairo_surface_t* surface) {
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) return;
    cairo_surface_destroy(surface);
    out_of_memory();
}

GdkPixbuf* icon_pixbuf(const IconImage& icon) {
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, icon.width, icon.height);
    if (!pixbuf) out_of_memory();
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    for (int y = 0; y < icon.height; ++y)
        std::memcpy(pixels + y * stride, icon.rgba.data() + static_cast<std::size_t>(y) * icon.width * 4,
                    static_cast<std::size_t>(icon.width) * 4);
    return pixbuf;
}

GtkDesktop::GtkDesktop(const DesktopHost& host) : host_(host) {
    // The frame is drawn for device pixels: no HiDPI doubling.
    GdkDisplay* display = gdk_display_get_default();
    if (GDK_IS_X11_DISPLAY(display)) gdk_x11_display_set_window_scale(display, 1);
    hand_ = cursor_from(*host_.hand_cursor);
    coloured_hand_ = cursor_from(*host_.coloured_hand_cursor);
}

void GtkDesktop::window_create(PixelRect place, const std::string& title, EventSink& sink) {
    sink_ = &sink;
    frame_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, place.width, place.height);
    check_surface(frame_);
    GdkPixbuf* icon = icon_pixbuf(*host_.window_icon);

    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWindow* w = GTK_WINDOW(window_);
    gtk_window_set_title(w, title.c_str());
    gtk_window_set_decorated(w, FALSE);
    gtk_window_set_resizable(w, FALSE);
    gtk_window_set_skip_taskbar_hint(w, TRUE);
    gtk_window_set_skip_pager_hint(w, TRUE);
    gtk_window_set_icon(w, icon);
    g_object_unref(icon);
    gtk_window_set_gravity(w, GDK_GRAVITY_NORTH_WEST);
    // The launcher's screen places start at the primary monitor's top left.
    gtk_window_move(w, host_.origin_x + place.x, host_.origin_y + place.y);
    g_signal_connect(window_, "delete-event", G_CALLBACK(on_delete), this);

    area_ = gtk_drawing_area_new();
    gtk_widget_set_size_request(area_, place.width, place.height);
    gtk_widget_add_events(area_, GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK);
    gtk_widget_set_has_tooltip(area_, TRUE);
    g_signal_connect(area_, "draw", G_CALLBACK(on_draw), this);
    g_signal_connect(area_, "motion-notify-event", G_CALLBACK(on_motion), this);
    g_signal_connect(area_, "button-press-event", G_CALLBACK(on_press), this);
    g_signal_connect(area_, "button-release-event", G_CALLBACK(on_release), this);
    g_signal_connect(area_, "grab-broken-event", G_CALLBACK(on_grab_broken), this);
    g_signal_connect(area_, "query-tooltip", G_CALLBACK(on_query_tooltip), this);
    gtk_container_add(GTK_CONTAINER(window_), area_);
}

// RGB24 rows are four bytes a pixel, and a width's worth of them needs no
// padding: the frame's own form.
Frame GtkDesktop::window_frame() {
    cairo_surface_flush(frame_);
    return Frame{cairo_image_surface_get_width(frame_), cairo_image_surface_get_height(frame_),
            reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(frame_))};
}

void GtkDesktop::window_present() {
    cairo_surface_mark_dirty(frame_);
    if (!shown_) {
        // Mapped with its first frame, so no empty window ever shows.
        shown_ = true;
        gtk_widget_show_all(window_);
    }
    gtk_widget_queue_draw(area_);
}

void GtkDesktop::window_set_cursor(CursorKind cursor) {
    if (!area_) return;
    gtk_widget_realize(area_);
    GdkCursor* c = cursor == CursorKind::hand ? hand_ : cursor == CursorKind::coloured_hand ? coloured_hand_ : nullptr;
    gdk_window_set_cursor(gtk_widget_get_window(area_), c);
}

void GtkDesktop::window_set_tooltip(const std::string& text, PixelRect area) {
    tip_ = text;
    tip_area_ = area;
    if (area_) gtk_widget_trigger_tooltip_query(area_);
}

gboolean GtkDesktop::on_draw(GtkWidget*, cairo_t* cr, gpointer self) {
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, static_cast<GtkDesktop*>(self)->frame_, 0, 0);
    cairo_paint(cr);
    return TRUE;
}

// The sink catches everything itself: nothing unwinds through GTK.
gboolean GtkDesktop::on_motion(GtkWidget*, GdkEventMotion* event, gpointer self) {
    static_cast<GtkDesktop*>(self)->sink_->mouse_move(static_cast<int>(event->x), static_cast<int>(event->y));
    return TRUE;
}

// A double click comes as a second press of its own; its extra event is dropped.
gboolean GtkDesktop::on_press(GtkWidget*, GdkEventButton* event, gpointer self) {
    if (event->button == 1 && event->type == GDK_BUTTON_PRESS)
        static_cast<GtkDesktop*>(self)->sink_->press(static_cast<int>(event->x), static_cast<int>(event->y));
    return TRUE;
}

gboolean GtkDesktop::on_release(GtkWidget*, GdkEventButton* event, gpointer self) {
    if (event->button == 1)
        static_cast<GtkDesktop*>(self)->sink_->release(static_cast<int>(event->x), static_cast<int>(event->y));
    return TRUE;
}

gboolean GtkDesktop::on_grab_broken(GtkWidget*, GdkEvent*, gpointer self) {
    static_cast<GtkDesktop*>(self)->sink_->capture_lost();
    return FALSE;
}

gboolean GtkDesktop::on_query_tooltip(GtkWidget*, gint x, gint y, gboolean, GtkTooltip* tip, gpointer self) {
    auto* desktop = static_cast<GtkDesktop*>(self);
    if (desktop->tip_.empty() || !desktop->tip_area_.contains(x, y)) return FALSE;
    gtk_tooltip_set_text(tip, desktop->tip_.c_str());
    const PixelRect& a = desktop->tip_area_;
    const GdkRectangle area{a.x, a.y, a.width, a.height};
    gtk_tooltip_set_tip_area(tip, &area);
    return TRUE;
}

// The window stays until the launcher ends the program.
gboolean GtkDesktop::on_delete(GtkWidget*, GdkEvent*, gpointer self) {
    static_cast<GtkDesktop*>(self)->sink_->close_requested();
    return TRUE;
}

void GtkDesktop::event_pump() {
    // What is waiting, without blocking; the budget stops a stream of new
    // events from holding the program end back.
    for (int budget = 256; budget > 0 && gtk_events_pending(); --budget) gtk_main_iteration_do(FALSE);
}

void GtkDesktop::run() {
    gtk_main();
}

namespace {

// The X server went away under the window or a box: one line, as when there
// is no display to start with, and the end. Xlib would end the program
// itself if this returned; GDK's own handler says nothing.
int display_lost(Display* display) {
    std::fprintf(stderr, "launcher: lost the connection to the X display \"%s\"\n", DisplayString(display));
    ::_exit(1);
}

}  // namespace
}  // namespace launcher::gtk

extern "C" __attribute__((visibility("default"))) launcher::Desktop* launcher_create_desktop(
    const launcher::gtk::DesktopHost& host) {
    g_set_prgname("launcher");
    // Positions and the screen come from X; the window lives there too.
    gdk_set_allowed_backends("x11");
    // The program set the locale's texts and encoding itself; gtk_init would
    // set every category, numbers' included.
    gtk_disable_setlocale();
    if (!gtk_init_check(nullptr, nullptr)) return nullptr;
    XSetIOErrorHandler(launcher::gtk::display_lost);
    // Made without allocating; the GTK desktop itself is made by its first call.
    static launcher::gtk::ModuleDesktop<launcher::gtk::GtkDesktop> desktop(host);
    return &desktop;
}
