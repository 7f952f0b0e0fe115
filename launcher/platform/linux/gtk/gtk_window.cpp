// The window on GTK 3: undecorated, fixed size, no taskbar entry, placed
// where the launcher says; one drawing area that paints the launcher's frame
// pixel for pixel (the window scale is pinned to 1); motion and the left
// button's press and release forwarded in window pixels; the hand
// cursors from the embedded images, hot spot at their centre; tooltips
// through query-tooltip over the area the launcher gives. Not here: keys,
// other buttons, resizing; closing the window by the desktop ends the program.
#include <cstring>
#include <unistd.h>

#include <gdk/gdkx.h>

#include "platform/linux/gtk/gtk_gui.h"

namespace launcher::gtk {

GdkPixbuf* icon_pixbuf(const IconImage& icon) {
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, icon.width, icon.height);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    for (int y = 0; y < icon.height; ++y)
        std::memcpy(pixels + y * stride, icon.rgba.data() + static_cast<std::size_t>(y) * icon.width * 4,
                    static_cast<std::size_t>(icon.width) * 4);
    return pixbuf;
}

namespace {

GdkCursor* cursor_from(const IconImage& icon) {
    GdkPixbuf* pixbuf = icon_pixbuf(icon);
    GdkCursor* cursor = gdk_cursor_new_from_pixbuf(gdk_display_get_default(), pixbuf, icon.width / 2,
                                                   icon.height / 2);
    g_object_unref(pixbuf);
    return cursor;
}

}  // namespace

GtkGui::GtkGui(const GuiHost& host) : host_(host) {
    // The frame is drawn for device pixels: no HiDPI doubling.
    GdkDisplay* display = gdk_display_get_default();
    if (GDK_IS_X11_DISPLAY(display)) gdk_x11_display_set_window_scale(display, 1);
    hand_ = cursor_from(*host_.hand_cursor);
    coloured_hand_ = cursor_from(*host_.coloured_hand_cursor);
}

void GtkGui::window_show(PixelRect place) {
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWindow* w = GTK_WINDOW(window_);
    gtk_window_set_decorated(w, FALSE);
    gtk_window_set_resizable(w, FALSE);
    gtk_window_set_skip_taskbar_hint(w, TRUE);
    gtk_window_set_skip_pager_hint(w, TRUE);
    GdkPixbuf* icon = icon_pixbuf(*host_.window_icon);
    gtk_window_set_icon(w, icon);
    g_object_unref(icon);
    gtk_window_set_gravity(w, GDK_GRAVITY_NORTH_WEST);
    gtk_window_move(w, place.x, place.y);
    g_signal_connect(window_, "delete-event", G_CALLBACK(on_delete), this);

    area_ = gtk_drawing_area_new();
    gtk_widget_set_size_request(area_, place.width, place.height);
    gtk_widget_add_events(area_, GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK);
    gtk_widget_set_has_tooltip(area_, TRUE);
    g_signal_connect(area_, "draw", G_CALLBACK(on_draw), this);
    g_signal_connect(area_, "motion-notify-event", G_CALLBACK(on_motion), this);
    g_signal_connect(area_, "button-press-event", G_CALLBACK(on_press), this);
    g_signal_connect(area_, "button-release-event", G_CALLBACK(on_release), this);
    g_signal_connect(area_, "query-tooltip", G_CALLBACK(on_query_tooltip), this);
    gtk_container_add(GTK_CONTAINER(window_), area_);
    gtk_widget_show_all(window_);
}

void GtkGui::window_present(const Frame& frame) {
    if (!frame_ || cairo_image_surface_get_width(frame_) != frame.width ||
        cairo_image_surface_get_height(frame_) != frame.height) {
        if (frame_) cairo_surface_destroy(frame_);
        frame_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, frame.width, frame.height);
    }
    cairo_surface_flush(frame_);
    unsigned char* data = cairo_image_surface_get_data(frame_);
    const int stride = cairo_image_surface_get_stride(frame_);
    for (int y = 0; y < frame.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        const std::uint8_t* src = &frame.rgb[static_cast<std::size_t>(y) * frame.width * 3];
        for (int x = 0; x < frame.width; ++x, src += 3)
            row[x] = (std::uint32_t{src[0]} << 16) | (std::uint32_t{src[1]} << 8) | src[2];
    }
    cairo_surface_mark_dirty(frame_);
    if (area_) gtk_widget_queue_draw(area_);
}

void GtkGui::window_set_cursor(CursorKind cursor) {
    if (!area_) return;
    gtk_widget_realize(area_);
    GdkCursor* c = cursor == CursorKind::hand ? hand_ : cursor == CursorKind::coloured_hand ? coloured_hand_ : nullptr;
    gdk_window_set_cursor(gtk_widget_get_window(area_), c);
}

void GtkGui::window_set_tooltip(const std::string& text, PixelRect area) {
    tip_ = text;
    tip_area_ = area;
    if (area_) gtk_widget_trigger_tooltip_query(area_);
}

gboolean GtkGui::on_draw(GtkWidget*, cairo_t* cr, gpointer self) {
    auto* gui = static_cast<GtkGui*>(self);
    if (!gui->frame_) return TRUE;
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, gui->frame_, 0, 0);
    cairo_paint(cr);
    return TRUE;
}

gboolean GtkGui::on_motion(GtkWidget*, GdkEventMotion* event, gpointer self) {
    auto* gui = static_cast<GtkGui*>(self);
    if (!gui->in_dialog_)
        gui->host_.mouse_move(gui->host_.context, static_cast<int>(event->x), static_cast<int>(event->y));
    return TRUE;
}

gboolean GtkGui::on_press(GtkWidget*, GdkEventButton* event, gpointer self) {
    auto* gui = static_cast<GtkGui*>(self);
    if (event->button == 1 && event->type == GDK_BUTTON_PRESS && !gui->in_dialog_) {
        gui->pressed_ = true;
        gui->host_.press(gui->host_.context, static_cast<int>(event->x), static_cast<int>(event->y));
    }
    return TRUE;
}

// The launcher decides whether a press and its release make a click.
gboolean GtkGui::on_release(GtkWidget*, GdkEventButton* event, gpointer self) {
    auto* gui = static_cast<GtkGui*>(self);
    if (event->button != 1 || !gui->pressed_) return TRUE;
    gui->pressed_ = false;
    if (!gui->in_dialog_)
        gui->host_.release(gui->host_.context, static_cast<int>(event->x), static_cast<int>(event->y));
    return TRUE;
}

gboolean GtkGui::on_query_tooltip(GtkWidget*, gint x, gint y, gboolean, GtkTooltip* tip, gpointer self) {
    auto* gui = static_cast<GtkGui*>(self);
    if (gui->tip_.empty() || !gui->tip_area_.contains(x, y)) return FALSE;
    gtk_tooltip_set_text(tip, gui->tip_.c_str());
    const GdkRectangle area{gui->tip_area_.x, gui->tip_area_.y, gui->tip_area_.width, gui->tip_area_.height};
    gtk_tooltip_set_tip_area(tip, &area);
    return TRUE;
}

gboolean GtkGui::on_delete(GtkWidget*, GdkEvent*, gpointer) { ::_exit(0); }

void GtkGui::event_pump() {
    // What is waiting, without blocking; the budget stops a stream of new
    // events from holding the program end back.
    for (int budget = 256; budget > 0 && gtk_events_pending(); --budget) gtk_main_iteration_do(FALSE);
}

void GtkGui::run() {
    gtk_main();
    ::_exit(0);
}

}  // namespace launcher::gtk

extern "C" __attribute__((visibility("default"))) launcher::gtk::Gui* launcher_create_gui(
    const launcher::gtk::GuiHost& host) {
    g_set_prgname("launcher");
    // Positions and the screen come from X; the window lives there too.
    gdk_set_allowed_backends("x11");
    // The program set the locale's texts and encoding itself; gtk_init would
    // set every category, numbers' included.
    gtk_disable_setlocale();
    if (!gtk_init_check(nullptr, nullptr)) return nullptr;
    return new launcher::gtk::GtkGui(host);
}
