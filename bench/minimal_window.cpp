// The floor of a first frame: a minimal GTK 3 program that shows one
// undecorated 600 x 680 window painting one image.
#include <gtk/gtk.h>

#include <cstdint>

static gboolean draw(GtkWidget*, cairo_t* cr, gpointer image) {
    cairo_set_source_surface(cr, static_cast<cairo_surface_t*>(image), 0, 0);
    cairo_paint(cr);
    return TRUE;
}

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 600, 680);
    unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < 680; ++y)
        for (int x = 0; x < 600; ++x)
            reinterpret_cast<std::uint32_t*>(data + y * stride)[x] = static_cast<std::uint32_t>(x * 7 + y * 3);
    cairo_surface_mark_dirty(image);

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
    gtk_window_move(GTK_WINDOW(window), 660, 200);
    GtkWidget* area = gtk_drawing_area_new();
    gtk_widget_set_size_request(area, 600, 680);
    g_signal_connect(area, "draw", G_CALLBACK(draw), image);
    gtk_container_add(GTK_CONTAINER(window), area);
    gtk_widget_show_all(window);
    gtk_main();
}
