#pragma once
// Draws the active widget trees with Dear ImGui draw lists, at their canvas rectangles mapped
// through the letterbox: images (colour, sprite, rounded corners, horizontal, vertical and
// radial fill), buttons with their pressed, hovered and disabled states, text with wrapping,
// alignment, best fit and outline, sliders, scroll bars and dropdowns (their open list on
// top of everything). Reads the widgets, never changes them.
#include <string>

#include "platform/core/Math.h"
#include "platform/ui/Letterbox.h"

struct ImDrawList;
struct ImFont;

namespace skid {

class Engine;
class SceneObject;
class GlTextures;
class FontSet;
class Image;
class Text;
class Slider;
class ScrollBar;
class Dropdown;
class Selectable;

class UiPainter {
public:
    UiPainter(GlTextures& textures, const FontSet& fonts) : textures_(textures), fonts_(fonts) {}

    // `pointer` is where the mouse is on the canvas (for hover), if it is over the window.
    void paint(const Engine& engine, ImDrawList& dl, const Letterbox& box, const Vec2* pointer);

private:
    struct State {
        float pressOffset = 0;  // window pixels the face moved down
        bool disabled = false, hovered = false, pressed = false, isButton = false;
        bool mirrored = false;  // drawn flipped left to right (a negative x scale)
        float textScale = 1;
    };
    State stateOf(const SceneObject& o, const Selectable* hovered) const;
    void image(ImDrawList& dl, const Image& img, Rect r, const State& st);
    void button(ImDrawList& dl, const Image& img, Rect r, const State& st);
    void text(ImDrawList& dl, const Text& t, Rect r, const State& st);
    void slider(ImDrawList& dl, const Slider& s, const Image* img, Rect r);
    void scrollBar(ImDrawList& dl, const ScrollBar& s, const Image* img, Rect r);
    void dropdownBox(ImDrawList& dl, const Dropdown& d, const Image* img, Rect r, const State& st);
    void dropdownList(ImDrawList& dl, const Dropdown& d, const Vec2* pointer);
    // A fan over the part of `r` swept from twelve o'clock by `amount` of a turn.
    void radial(ImDrawList& dl, Rect r, float amount, bool clockwise, void* texture, Color tint);
    // Text with <size=N>...</size> runs (N in canvas units); no wrapping, shrunk to fit.
    void drawRichString(ImDrawList& dl, const std::string& s, float canvasSize, bool bold, Rect r, int hAlign,
                        int vAlign, Color c, Color outline);
    void drawString(ImDrawList& dl, const std::string& s, float canvasSize, bool bold, Rect r, int hAlign,
                    int vAlign, Color c, Color outline);
    // One line with rich-text size runs ("80 <size=25>KMH</size>"): each run in its own size,
    // the runs sitting on a common bottom line.
    void drawSizedRuns(ImDrawList& dl, const std::string& s, float canvasSize, bool bold, Rect r, int hAlign,
                       int vAlign, Color c, Color outline);
    void* texture(const std::string& sprite);

    GlTextures& textures_;
    const FontSet& fonts_;
    Letterbox box_;
};

}  // namespace skid
