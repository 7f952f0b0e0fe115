// The caption font through Pango and cairo, at the screen's pixel density.
// Fontconfig stands Liberation Sans in for Arial. Not here: the character
// set of the font (every caption is UTF-8), underline or italics.
#include "platform/linux/gtk/gtk_desktop.h"

namespace launcher::gtk {

PangoLayout* GtkDesktop::layout(const std::string& text, const Font& font) {
    if (!text_context_) {
        text_context_ = pango_font_map_create_context(pango_cairo_font_map_get_default());
        pango_cairo_context_set_resolution(text_context_, host_.dpi);
    }
    PangoLayout* layout = pango_layout_new(text_context_);
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, font.face.c_str());
    pango_font_description_set_size(description, static_cast<gint>(font.points * PANGO_SCALE));
    pango_font_description_set_weight(description, static_cast<PangoWeight>(font.weight));
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);
    pango_layout_set_text(layout, text.c_str(), -1);
    return layout;
}

TextExtent GtkDesktop::text_measure(const std::string& text, const Font& font) {
    PangoLayout* l = layout(text, font);
    int width = 0, height = 0;
    pango_layout_get_pixel_size(l, &width, &height);
    g_object_unref(l);
    return TextExtent{width, height};
}

// Straight into the frame, within the clip, so smoothed edges blend with
// what the label lies on.
void GtkDesktop::text_draw(Frame frame, PixelRect clip, int x, int y, const std::string& text, const Font& font,
                         Rgb colour) {
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(frame.pixels), CAIRO_FORMAT_RGB24, frame.width, frame.height,
        frame.width * 4);
    check_surface(surface);
    cairo_t* cr = cairo_create(surface);
    cairo_rectangle(cr, clip.x, clip.y, clip.width, clip.height);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0);
    cairo_move_to(cr, x, y);
    PangoLayout* l = layout(text, font);
    pango_cairo_update_layout(cr, l);
    pango_cairo_show_layout(cr, l);
    g_object_unref(l);
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) out_of_memory();
}

}  // namespace launcher::gtk
