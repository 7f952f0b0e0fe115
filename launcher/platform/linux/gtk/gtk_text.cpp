// The caption font through Pango and cairo, at the screen's pixel density.
// Fontconfig stands Liberation Sans in for Arial. Not here: the character
// set of the font (every caption is UTF-8), underline or italics.
#include <algorithm>

#include "platform/linux/gtk/gtk_gui.h"

namespace launcher::gtk {

PangoLayout* GtkGui::layout(const std::string& text, const Font& font) {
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

TextExtent GtkGui::text_measure(const std::string& text, const Font& font) {
    PangoLayout* l = layout(text, font);
    int width = 0, height = 0;
    pango_layout_get_pixel_size(l, &width, &height);
    g_object_unref(l);
    return {width, height};
}

void GtkGui::text_draw(Frame& frame, PixelRect clip, int x, int y, const std::string& text, const Font& font,
                       Rgb colour) {
    clip.width = std::min(clip.width, frame.width - clip.x);
    clip.height = std::min(clip.height, frame.height - clip.y);
    if (clip.width <= 0 || clip.height <= 0 || clip.x < 0 || clip.y < 0) return;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, clip.width, clip.height);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    auto pixel = [&](int px, int py) {
        return reinterpret_cast<std::uint32_t*>(data + py * stride) + px;
    };
    for (int py = 0; py < clip.height; ++py)
        for (int px = 0; px < clip.width; ++px) {
            const Rgb c = frame.at(clip.x + px, clip.y + py);
            *pixel(px, py) = (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
        }
    cairo_surface_mark_dirty(surface);

    cairo_t* cr = cairo_create(surface);
    cairo_translate(cr, -clip.x, -clip.y);
    cairo_set_source_rgb(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0);
    cairo_move_to(cr, x, y);
    PangoLayout* l = layout(text, font);
    pango_cairo_update_layout(cr, l);
    pango_cairo_show_layout(cr, l);
    g_object_unref(l);
    cairo_destroy(cr);
    cairo_surface_flush(surface);

    for (int py = 0; py < clip.height; ++py)
        for (int px = 0; px < clip.width; ++px) {
            const std::uint32_t v = *pixel(px, py);
            frame.set(clip.x + px, clip.y + py,
                      {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                       static_cast<std::uint8_t>(v)});
        }
    cairo_surface_destroy(surface);
}

}  // namespace launcher::gtk
