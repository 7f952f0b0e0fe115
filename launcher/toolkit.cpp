#include "toolkit.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace launcher {

// Halves away from zero, as lround does, without the maths library: the Linux
// program's hand-off loads no shared library it can do without. Exact for
// every distance a screen has (the fraction of a double is exact).
int to_pixels(float twips, float tpp) {
    const double pixels = static_cast<double>(twips) / tpp;
    const auto whole = static_cast<long long>(pixels);  // towards zero
    const double rest = pixels - static_cast<double>(whole);
    return static_cast<int>(whole + (rest >= 0.5) - (rest <= -0.5));
}

LauncherWindow::LauncherWindow(std::vector<Control> controls) : controls_(std::move(controls)) {}

int LauncherWindow::index(std::string_view name) const {
    for (std::size_t i = 0; i < controls_.size(); ++i)
        if (controls_[i].name == name) return static_cast<int>(i);
    throw std::logic_error("no control named " + std::string(name));
}

void LauncherWindow::set_left(std::string_view name, float twips) { assign((*this)[name].left, twips); }
void LauncherWindow::set_top(std::string_view name, float twips) { assign((*this)[name].top, twips); }
void LauncherWindow::set_width(std::string_view name, float twips) { assign((*this)[name].width, twips); }
void LauncherWindow::set_height(std::string_view name, float twips) { assign((*this)[name].height, twips); }
void LauncherWindow::set_visible(std::string_view name, bool visible) { assign((*this)[name].visible, visible); }
void LauncherWindow::set_picture(std::string_view name, std::optional<PictureId> picture) {
    assign((*this)[name].picture, picture);
}
void LauncherWindow::set_transparent(std::string_view name, bool transparent) {
    assign((*this)[name].transparent, transparent);
}
void LauncherWindow::set_tooltip(std::string_view name, std::string text) { (*this)[name].tooltip = std::move(text); }

void LauncherWindow::set_caption(std::string_view name, std::string text, Desktop& desktop, float tpp) {
    Control& c = (*this)[name];
    if (c.caption == text) return;
    c.caption = std::move(text);
    if (c.sizing == Sizing::caption) {
        const TextExtent e = c.caption.empty() || !c.font ? TextExtent{}
                                                          : desktop.text_measure(c.caption, *c.font);
        c.width = static_cast<float>(e.width) * tpp;
        c.height = static_cast<float>(e.height) * tpp;
    }
    touch();
}

PixelRect LauncherWindow::window_size_rect(float tpp) const {
    const Control& w = controls_[0];
    return {0, 0, to_pixels(w.width, tpp), to_pixels(w.height, tpp)};
}

PixelRect LauncherWindow::screen_place(float tpp) const {
    const Control& w = controls_[0];
    return {to_pixels(w.left, tpp), to_pixels(w.top, tpp), to_pixels(w.width, tpp), to_pixels(w.height, tpp)};
}

// A control's rectangle given its container's pixel origin. Edges are rounded
// one by one, so controls that touch in twips touch in pixels.
PixelRect LauncherWindow::own_rect(int i, int origin_x, int origin_y, float tpp) const {
    const Control& c = controls_[static_cast<std::size_t>(i)];
    PixelRect r;
    r.x = origin_x + to_pixels(c.left, tpp);
    r.y = origin_y + to_pixels(c.top, tpp);
    const bool from_picture = c.picture && c.sizing == Sizing::picture;
    if (from_picture) {
        const PictureSize s = picture_size(*c.picture);
        r.width = s.width;
        r.height = s.height;
    } else {
        r.width = origin_x + to_pixels(c.left + c.width, tpp) - r.x;
        r.height = origin_y + to_pixels(c.top + c.height, tpp) - r.y;
    }
    return r;
}

PixelRect LauncherWindow::pixel_rect(int i, float tpp) const {
    if (i == 0) return window_size_rect(tpp);
    const PixelRect p = pixel_rect(controls_[static_cast<std::size_t>(i)].container, tpp);
    return own_rect(i, p.x, p.y, tpp);
}

static PixelRect intersect(PixelRect a, PixelRect b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

PixelRect LauncherWindow::visible_rect(int i, float tpp) const {
    PixelRect r = pixel_rect(i, tpp);
    for (int p = controls_[static_cast<std::size_t>(i)].container; p >= 0;
         p = controls_[static_cast<std::size_t>(p)].container)
        r = intersect(r, pixel_rect(p, tpp));
    return r;
}

std::vector<int> LauncherWindow::front_to_back(int container) const {
    std::vector<int> order;
    for (int i = 1; i < size(); ++i)
        if (controls_[static_cast<std::size_t>(i)].container == container) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const Control& ca = controls_[static_cast<std::size_t>(a)];
        const Control& cb = controls_[static_cast<std::size_t>(b)];
        const bool ba = ca.kind == ControlKind::picture_box, bb = cb.kind == ControlKind::picture_box;
        if (ba != bb) return ba;  // picture boxes are windows of their own: above the rest
        return ca.stack_rank < cb.stack_rank;
    });
    return order;
}

int LauncherWindow::hit_test(int x, int y, float tpp) const {
    PixelRect clip = window_size_rect(tpp);
    if (!clip.contains(x, y) || !controls_[0].visible) return -1;
    int container = 0;
    for (;;) {
        int taken = -1;
        for (int child : front_to_back(container)) {
            const Control& c = controls_[static_cast<std::size_t>(child)];
            if (!c.visible) continue;
            const PixelRect r = intersect(pixel_rect(child, tpp), clip);
            if (r.contains(x, y)) {
                taken = child;
                clip = r;
                break;
            }
        }
        if (taken < 0) return container;
        if (controls_[static_cast<std::size_t>(taken)].kind != ControlKind::picture_box) return taken;
        container = taken;
    }
}

static void fill(Frame frame, PixelRect r, Rgb colour) {
    const std::uint32_t pixel = pixel_of(colour);
    for (int y = r.y; y < r.y + r.height; ++y) std::fill_n(frame.row(y) + r.x, r.width, pixel);
}

static void blit(Frame frame, const Picture& pic, int at_x, int at_y, PixelRect clip) {
    const PixelRect r = intersect(clip, {at_x, at_y, pic.width, pic.height});
    for (int y = r.y; y < r.y + r.height; ++y) {
        const std::uint32_t* src = &pic.pixels[static_cast<std::size_t>(y - at_y) * pic.width + (r.x - at_x)];
        std::memcpy(frame.row(y) + r.x, src, static_cast<std::size_t>(r.width) * sizeof *src);
    }
}

void LauncherWindow::paint(Frame frame, Desktop& desktop, int i, PixelRect clip, float tpp) const {
    const Control& c = controls_[static_cast<std::size_t>(i)];
    const PixelRect r = pixel_rect(i, tpp);
    const PixelRect area = intersect(r, clip);
    if (area.width == 0 || area.height == 0) return;
    switch (c.kind) {
        case ControlKind::window:
        case ControlKind::picture_box: {
            fill(frame, area, c.back_colour);
            if (c.picture) blit(frame, picture(*c.picture), r.x, r.y, area);
            // Back to front, so images and labels first and the picture
            // boxes, which lie above them, last.
            const std::vector<int> order = front_to_back(i);
            for (auto it = order.rbegin(); it != order.rend(); ++it)
                if (controls_[static_cast<std::size_t>(*it)].visible) paint(frame, desktop, *it, area, tpp);
            break;
        }
        case ControlKind::image:
            if (c.picture) blit(frame, picture(*c.picture), r.x, r.y, area);
            break;
        case ControlKind::label:
            if (!c.transparent) fill(frame, area, c.back_colour);
            if (!c.caption.empty() && c.font)
                desktop.text_draw(frame, area, r.x, r.y, c.caption, *c.font, c.fore_colour);
            break;
    }
}

void LauncherWindow::compose(Frame frame, Desktop& desktop, float tpp) const {
    const PixelRect whole = window_size_rect(tpp);
    if (frame.width != whole.width || frame.height != whole.height)
        throw std::logic_error("a frame of another size than the window");
    paint(frame, desktop, 0, whole, tpp);
}

}  // namespace launcher
