// The launcher's own window toolkit: the window and its tree of controls, the
// fixed stacking of the controls, their geometry and hit testing at window
// pixels, and the composition of the whole window into one frame. Which
// handler an event runs is the Launcher's (launcher.h).
//
// Places and sizes are single-precision twips relative to the container; the
// toolkit turns them into pixels at the platform's twips per pixel only when
// it hit-tests or draws.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pictures.h"
#include "platform/platform.h"

namespace launcher {

enum class ControlKind { window, picture_box, image, label };
enum class Event { load, click, mouse_move };
// How a control takes its size: its stored twips, its picture's pixel size
// at every density, or its caption's size as the desktop measures it (left
// and top stay).
enum class Sizing { stored, picture, caption };

struct Control {
    std::string name;
    ControlKind kind = ControlKind::label;
    int container = -1;  // index of the container; -1 for the window itself
    int stack_rank = 0;  // within the container, 1 lies on top
    float left = 0, top = 0, width = 0, height = 0;  // twips
    bool visible = true;
    std::optional<PictureId> picture;
    CursorKind cursor = CursorKind::arrow;
    Sizing sizing = Sizing::stored;
    bool transparent = false;  // nothing is painted under the picture or caption
    Rgb back_colour{};
    std::string caption;
    std::optional<Font> font;
    Rgb fore_colour{};
    std::string tooltip;
};

class LauncherWindow {
public:
    // controls[0] is the window itself; every other control names an
    // earlier one as its container.
    explicit LauncherWindow(std::vector<Control> controls);

    int index(std::string_view name) const;  // unknown names are a programming error
    Control& operator[](std::string_view name) { return controls_[static_cast<std::size_t>(index(name))]; }
    const Control& operator[](std::string_view name) const {
        return controls_[static_cast<std::size_t>(index(name))];
    }
    const Control& at(int i) const { return controls_[static_cast<std::size_t>(i)]; }
    int size() const { return static_cast<int>(controls_.size()); }

    // Property operations. Those that change what the frame shows mark the
    // window for repainting, and only when the value changes, so writing a
    // present value again changes nothing; a tooltip is not in the frame.
    void set_left(std::string_view name, float twips);
    void set_top(std::string_view name, float twips);
    void set_width(std::string_view name, float twips);
    void set_height(std::string_view name, float twips);
    void set_visible(std::string_view name, bool visible);
    bool visible(std::string_view name) const { return (*this)[name].visible; }
    std::optional<PictureId> picture_of(std::string_view name) const { return (*this)[name].picture; }
    void set_picture(std::string_view name, std::optional<PictureId> picture);
    void set_transparent(std::string_view name, bool transparent);
    void set_tooltip(std::string_view name, std::string text);
    // A label that sizes itself to its caption takes the text's size, as the
    // desktop measures it at `tpp`; its left and top stay.
    void set_caption(std::string_view name, std::string text, Desktop& desktop, float tpp);

    bool dirty() const { return dirty_; }
    void clear_dirty() { dirty_ = false; }

    // Geometry at a twips-per-pixel figure, in window pixels.
    PixelRect window_size_rect(float tpp) const;  // the inner area, at (0, 0)
    PixelRect screen_place(float tpp) const;      // where the window lies on the screen
    PixelRect pixel_rect(int i, float tpp) const;  // a control's whole rectangle
    PixelRect visible_rect(int i, float tpp) const;  // clipped by its containers and the window

    // Children of a container, front to back: picture boxes first, then
    // images and labels, each by stack rank.
    std::vector<int> front_to_back(int container) const;
    // The frontmost visible control under the pointer, else its container;
    // -1 outside the window.
    int hit_test(int x, int y, float tpp) const;

    // Draws the window's present look into a frame of the window's size.
    void compose(Frame frame, Desktop& desktop, float tpp) const;

private:
    void touch() { dirty_ = true; }
    template <class T>
    void assign(T& property, const T& value) {
        if (property != value) property = value, touch();
    }
    void paint(Frame frame, Desktop& desktop, int i, PixelRect clip, float tpp) const;
    PixelRect own_rect(int i, int origin_x, int origin_y, float tpp) const;

    std::vector<Control> controls_;
    bool dirty_ = true;
};

// Twips to whole pixels at a twips-per-pixel figure, to the nearest pixel.
int to_pixels(float twips, float tpp);

}  // namespace launcher
