/*
 * Turns the active widget tree into Dear ImGui draw-list primitives in window pixels. paint()
 * stores the letterbox in box_ before anything else, because the helpers take their scale from it
 * and would size things wrongly without it. It then walks the objects in draw order: stateOf()
 * works out the button look an object inherits, one widget painter is chosen for its graphic, and
 * its text goes on top. The focus ring and the open dropdown list wait until the walk is over, so
 * that no later object covers them. Sizes named canvasSize are in canvas units and get multiplied
 * by the scale inside the string painters, while rectangles arrive already converted.
 */
#include "platform/ui/draw/UiPainter.h"

#include <imgui.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <tuple>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/gl/GlTextures.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/draw/FontSet.h"
#include "platform/ui/draw/UiTheme.h"

namespace skid {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Channels are clamped before the conversion to bytes, so a tint pushed past 1 saturates instead
// of spilling into the neighbouring channel. `alpha` multiplies the colour's own alpha: 0.5 on an
// opaque colour gives 127.5, rounded to 128.
ImU32 col(Color c, float alpha = 1) {
    auto b = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a * alpha));
}
Color scaled(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}
// Moves each channel the fraction t of the way to white and keeps the alpha; white itself does not
// change.
Color lighter(Color c, float t) {
    return {lerp(c.r, 1, t), lerp(c.g, 1, t), lerp(c.b, 1, t), c.a};
}
// The weights add up to 1, so white gives 1 and black 0. The thresholds used by the widget
// painters rely on that range.
float luma(Color c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}
// Pulls the channels towards the colour's own luma, which keeps its brightness while the hue
// fades, then lowers the alpha as well.
Color greyed(Color c) {
    float l = luma(c);
    return {lerp(c.r, l, theme::kDisabledGrey), lerp(c.g, l, theme::kDisabledGrey),
            lerp(c.b, l, theme::kDisabledGrey), c.a * theme::kDisabledAlpha};
}
ImVec2 v2(Vec2 p) {
    return {p.x, p.y};
}
ImVec2 tl(Rect r) {
    return {r.x, r.y};
}
ImVec2 br(Rect r) {
    return {r.x + r.w, r.y + r.h};
}
Rect moved(Rect r, float dy) {
    return {r.x, r.y + dy, r.w, r.h};
}
// The size stops at zero instead of going negative, but the corner still moves by d: a width of 4
// inset by 3 becomes 0, starting 3 further right.
Rect inset(Rect r, float d) {
    return {r.x + d, r.y + d, std::max(0.0f, r.w - 2 * d), std::max(0.0f, r.h - 2 * d)};
}

// The sprite's own aspect kept inside r.
Rect fitAspect(Rect r, std::pair<int, int> size) {
    // An unknown sprite size or an empty rectangle comes back unchanged, which also keeps zero out
    // of the divisions below.
    if (size.first <= 0 || size.second <= 0 || r.w <= 0 || r.h <= 0) return r;
    float a = float(size.first) / float(size.second);
    // The rectangle is wider than the sprite, so the height decides: a square sprite in 200 x 100
    // becomes 100 x 100, moved 50 to the right. Otherwise the width decides and the spare height
    // is split above and below.
    if (r.w / r.h > a) {
        float w = r.h * a;
        return {r.x + (r.w - w) * 0.5f, r.y, w, r.h};
    }
    float h = r.w / a;
    return {r.x, r.y + (r.h - h) * 0.5f, r.w, h};
}

// Rounded panels and button faces are drawn as shapes, crisp at any size, not as pictures.
bool isShape(const std::string& sprite) {
    // Names accepted here never reach the texture lookup in image(), so a sprite file with one of
    // these names would not be shown.
    return sprite.empty() || sprite == "panel" || sprite == "button";
}

// The scale of an object's transform and of its ancestors', each about the centre of its own
// rectangle: scale tweens grow a popup from its middle, and a mirrored arrow stays where it is
// laid out, so what is drawn stays over what takes the press (presses use the unscaled
// rectangles).

}  // namespace

// ImGui carries the texture as an opaque pointer, so the GL name is widened to pointer size first.
// A name of 0 turns into a null pointer, which image() draws as a plain coloured rectangle.
void* UiPainter::texture(const std::string& sprite) {
    GLuint id = textures_.get(sprite);
    return reinterpret_cast<void*>(static_cast<intptr_t>(id));
}

// Walks up from the object and stops at the first button, even a disabled one, so buttons further
// up have no say. Labels and icons inside a button get its press offset and greying this way, but
// isButton is set only on the object that holds the Button itself.
UiPainter::State UiPainter::stateOf(const SceneObject& o, const Selectable* hovered) const {
    State st;
    // The nearest button at or above the object decides how its part of the tree looks.
    for (const SceneObject* p = &o; p; p = p->parent()) {
        if (auto* b = p->getComponent<Button>()) {
            st.isButton = p == &o;
            st.pressed = b->pressed() && b->interactable;
            st.disabled = !b->interactable || !b->enabled();
            // A press wins over hover, so the two tints in button() are never applied together.
            st.hovered = hovered == b && !st.pressed;
            if (st.pressed) st.pressOffset = theme::kPressDepth * box_.scale;
            break;
        }
    }
    return st;
}

void UiPainter::paint(const Engine& engine, ImDrawList& dl, const Letterbox& box, const Vec2* pointer) {
    box_ = box;
    // The pointer stays in canvas units here and in dropdownList(); only the rectangles are
    // converted to window pixels.
    const Selectable* hovered = pointer ? UiSystem::target(engine, *pointer) : nullptr;
    const Rect canvas = box.canvasRect();
    // The negative size differs from any ordinary clip, so the first object pushes its own.
    Rect lastClip{-1, -1, -1, -1};
    bool pushed = false;
    const Dropdown* open = nullptr;
    UiSystem::forEachInDrawOrder(engine, [&](SceneObject& o, const Rect& rect, const Rect& clip) {
        Rect c = box.toWindow(clip);
        // Neighbours with the same clip share one push, and the old clip is popped before a new
        // one goes on. At most one is therefore on the stack during the walk, and the single pop
        // after it balances the count.
        if (!(c == lastClip)) {
            if (pushed) dl.PopClipRect();
            // The clip is cut to the canvas by hand because PushClipRect is told not to intersect
            // with the current one; otherwise widgets could draw into the letterbox bars. Where
            // the two do not overlap the size is held at zero, which hides the object.
            Rect cc = {std::max(c.x, canvas.x), std::max(c.y, canvas.y), 0, 0};
            cc.w = std::min(c.x + c.w, canvas.x + canvas.w) - cc.x;
            cc.h = std::min(c.y + c.h, canvas.y + canvas.h) - cc.y;
            dl.PushClipRect(tl(cc), ImVec2(cc.x + std::max(0.0f, cc.w), cc.y + std::max(0.0f, cc.h)), false);
            pushed = true;
            lastClip = c;
        }
        State st = stateOf(o, hovered);
        UiScale ds = UiSystem::scaleOf(o);
        const Rect& shown = rect;                        // already through the scale
        if (shown.w < 0.01f || shown.h < 0.01f) return;  // scaled to nothing (a popup about to grow)
        st.mirrored = ds.sx < 0;
        st.textScale = std::fabs(ds.sy);
        // The whole subtree of a pressed button moves down with its face, since stateOf() hands
        // the same offset to its children.
        Rect r = moved(box.toWindow(shown), st.pressOffset);
        auto* img = o.getComponent<Image>();
        // An inactive image counts as no image at all: a slider or dropdown on the same object is
        // still drawn, with its default colours.
        if (img && !img->isActiveAndEnabled()) img = nullptr;
        // The order matters when an object carries several components. The first active widget
        // takes over the graphic, and the image then only supplies its colour instead of being
        // painted itself.
        if (auto* s = o.getComponent<Slider>(); s && s->isActiveAndEnabled()) {
            slider(dl, *s, img, r);
        } else if (auto* sb = o.getComponent<ScrollBar>(); sb && sb->isActiveAndEnabled()) {
            scrollBar(dl, *sb, img, r);
        } else if (auto* d = o.getComponent<Dropdown>(); d && d->isActiveAndEnabled()) {
            dropdownBox(dl, *d, img, r, st);
            // Only remembered for now. If several are expanded, the last in draw order is the one
            // whose list gets drawn.
            if (d->expanded) open = d;
        } else if (img) {
            if (st.isButton)
                button(dl, *img, r, st);
            else
                image(dl, *img, r, st);
        }
        // Comes after the graphic of the same object, so a label on a button or image is not
        // painted over.
        if (auto* t = o.getComponent<Text>(); t && t->isActiveAndEnabled()) text(dl, *t, r, st);
    });
    if (pushed) dl.PopClipRect();
    if (const UiFocus* focus = UiFocus::of(engine); focus && focus->ringShown()) {
        // The keyboard's focus: a bright ring outside the widget, dark-edged so that it shows
        // on light and dark faces alike.
        Rect r = box.toWindow(UiSystem::shownRect(*focus->focused()->object()));
        const float k = box.scale, out = 7 * k;
        Rect ring{r.x - out, r.y - out, r.w + 2 * out, r.h + 2 * out};
        // The object clips are gone by now, so a widget inside a clipped area still gets its whole
        // ring, limited only by the canvas.
        dl.PushClipRect(tl(canvas), br(canvas), false);
        // The dark stroke is 9 units wide and the bright one 5 on the same path, which leaves a
        // dark edge of 2 units on either side.
        dl.AddRect(tl(ring), br(ring), IM_COL32(10, 12, 20, 230), 18 * k, 0, 9 * k);
        dl.AddRect(tl(ring), br(ring), col(theme::kFocus), 18 * k, 0, 5 * k);
        dl.PopClipRect();
    }
    if (open) {
        // A fresh clip lets the list reach outside the area that clipped its dropdown. Being drawn
        // last, it also covers the focus ring.
        dl.PushClipRect(tl(canvas), br(canvas), false);
        dropdownList(dl, *open, pointer);
        dl.PopClipRect();
    }
}

// Builds the sweep from triangles that share the centre, with their outer points on the
// rectangle's border, so a full turn fills the rectangle and not just a circle within it.
void UiPainter::radial(ImDrawList& dl, Rect r, float amount, bool clockwise, void* tex, Color tint) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0 || r.w <= 0 || r.h <= 0) return;
    // A full turn takes 96 slices of 3.75 degrees and a half turn 48. Small sweeps still get six,
    // so 0.01 of a turn is cut into slices of 0.6 degrees.
    const int segments = std::max(6, int(std::ceil(96 * amount)));
    const Vec2 c = r.center();
    ImVec2 whiteUv = ImGui::GetFontTexUvWhitePixel();
    // Without a picture the vertices point at the white pixel of the font atlas, so the tint comes
    // out as a flat colour. With one, the position inside `r` is the texture coordinate, which
    // uncovers the picture without stretching it.
    auto uvOf = [&](Vec2 p) {
        if (!tex) return whiteUv;
        return ImVec2((p.x - r.x) / r.w, (p.y - r.y) / r.h);
    };
    // A point on the rectangle's edge in the direction of `a` (0 is straight up).
    auto edge = [&](float a) {
        Vec2 d{std::sin(a), -std::cos(a)};
        float tx = std::fabs(d.x) > 1e-6f ? (r.w * 0.5f) / std::fabs(d.x) : 1e9f;
        float ty = std::fabs(d.y) > 1e-6f ? (r.h * 0.5f) / std::fabs(d.y) : 1e9f;
        return c + d * std::min(tx, ty);
    };
    if (tex) dl.PushTextureID(tex);
    // The reservation has to match what the loop writes: each PrimVtx adds one vertex and one
    // index, three per slice.
    dl.PrimReserve(segments * 3, segments * 3);
    ImU32 cc = col(tint);
    float dir = clockwise ? 1.0f : -1.0f;
    for (int i = 0; i < segments; ++i) {
        float a0 = dir * 2 * kPi * amount * float(i) / float(segments);
        float a1 = dir * 2 * kPi * amount * float(i + 1) / float(segments);
        Vec2 p0 = edge(a0), p1 = edge(a1);
        // Corners between the two edge points would be cut: segments are small enough that
        // the error stays under a pixel except right at the corners, where both points sit.
        dl.PrimVtx(v2(c), uvOf(c), cc);
        dl.PrimVtx(v2(p0), uvOf(p0), cc);
        dl.PrimVtx(v2(p1), uvOf(p1), cc);
    }
    // Gives the draw list its previous texture back, so the shapes and text that follow do not
    // sample the sprite.
    if (tex) dl.PopTextureID();
}

void UiPainter::image(ImDrawList& dl, const Image& img, Rect r, const State& st) {
    Color c = st.disabled ? greyed(img.color) : img.color;
    if (c.a <= 0.001f || r.w <= 0 || r.h <= 0) return;
    void* tex = isShape(img.sprite) ? nullptr : texture(img.sprite);
    if (tex && img.preserveAspect) r = fitAspect(r, textures_.size(img.sprite));
    // No more than half the shorter side, the point at which the ends are already full half
    // circles.
    float rounding = std::min(img.cornerRadius * box_.scale, std::min(r.w, r.h) * 0.5f);
    float fill = std::clamp(img.fillAmount, 0.0f, 1.0f);
    ImVec2 uv0(0, 0), uv1(1, 1);
    Rect shown = r;
    // A partial fill cuts the rectangle and the texture coordinates by the same fraction, so the
    // picture is uncovered rather than squeezed. At 0.25 a horizontal fill 200 wide shows 50
    // pixels with u from 0 to 0.25; a vertical one shows the bottom quarter with v from 0.75 to 1.
    switch (img.fillMethod) {
        case FillMethod::None:
            break;
        case FillMethod::Horizontal:
            shown.w = r.w * fill;
            uv1.x = fill;
            break;
        case FillMethod::Vertical:  // fills from the bottom up
            shown.h = r.h * fill;
            shown.y = r.y + r.h - shown.h;
            uv0.y = 1 - fill;
            break;
        // Leaves early, so the shadow, corner rounding and mirroring below do not apply to radial
        // fills.
        case FillMethod::Radial360:
            radial(dl, r, fill, img.fillClockwise, tex, c);
            return;
    }
    if (shown.w <= 0.5f || shown.h <= 0.5f) return;
    // Swapping u flips the picture inside the same rectangle, so the covered area does not change.
    if (st.mirrored) std::swap(uv0.x, uv1.x);
    // Rounded panels (popups, cards) cast a soft shadow so they lift off what is behind.
    if (!tex && rounding > 0 && c.a > 0.9f && r.w < box_.scale * 1200) {
        // The shadow is the same shape 6 units lower and is drawn first, so the panel hides all
        // but a strip along the bottom. The test above leaves out translucent panels, through
        // which it would show, and anything 1200 canvas units or wider.
        float s = 6 * box_.scale;
        dl.AddRectFilled(ImVec2(shown.x, shown.y + s), ImVec2(shown.x + shown.w, shown.y + shown.h + s),
                         col(theme::kShadow), rounding);
    }
    if (tex) {
        if (rounding > 0)
            dl.AddImageRounded(tex, tl(shown), br(shown), uv0, uv1, col(c), rounding);
        else
            dl.AddImage(tex, tl(shown), br(shown), uv0, uv1, col(c));
    } else {
        dl.AddRectFilled(tl(shown), br(shown), col(c), rounding);
    }
}

void UiPainter::button(ImDrawList& dl, const Image& img, Rect r, const State& st) {
    if (!isShape(img.sprite) || img.fillMethod != FillMethod::None) {
        // Icon buttons and filled images keep their picture; the press still shows.
        State s = st;
        image(dl, img, r, s);
        // The picture gets no darker face colour of its own, so a thin black veil over the
        // rectangle stands for the press.
        if (st.pressed)
            dl.AddRectFilled(tl(r), br(r), col(Color{0, 0, 0, 0.12f}), img.cornerRadius * box_.scale);
        return;
    }
    Color face = img.color;
    if (face.a <= 0.001f) return;
    if (st.disabled) face = greyed(face);
    if (st.hovered) face = lighter(face, theme::kHoverLighten);
    if (st.pressed) face = scaled(face, theme::kPressDarken);
    const float k = box_.scale;
    // A radius set on the image wins; otherwise it follows the button's height up to a fixed
    // maximum.
    float rounding = img.cornerRadius > 0 ? img.cornerRadius * k
                                          : std::min(r.h * theme::kButtonRounding, theme::kMaxRounding * k);
    rounding = std::min(rounding, std::min(r.w, r.h) * 0.5f);
    // The face sits on a darker lip; pressing pushes the face down onto it.
    float lip = std::max(2.0f, theme::kLip * k) - st.pressOffset;
    // The rectangle has already moved down by pressOffset, so taking the same amount off the lip
    // keeps its lower edge in place. With a 6 pixel lip and an offset of 4, the face drops 4 and 2
    // pixels of lip remain. At least one pixel stays visible.
    lip = std::max(1.0f, lip);
    // Painted from back to front: shadow, lip, face, highlight, outline. Each takes its alpha from
    // the face, so a fading button fades as a whole.
    dl.AddRectFilled(tl(moved(r, lip + 2 * k)), br(moved(r, lip + 2 * k)), col(theme::kShadow, face.a),
                     rounding);
    dl.AddRectFilled(tl(moved(r, lip)), br(moved(r, lip)), col(scaled(face, theme::kLipDarken)), rounding);
    dl.AddRectFilled(tl(r), br(r), col(face), rounding);
    // A soft highlight over the upper half.
    Rect top{r.x + 2 * k, r.y + 2 * k, r.w - 4 * k, r.h * 0.45f};
    if (top.w > 0 && top.h > 0)
        dl.AddRectFilled(tl(top), br(top), col(Color{1, 1, 1, 0.16f}, face.a),
                         std::max(0.0f, rounding - 2 * k), ImDrawFlags_RoundCornersTop);
    dl.AddRect(tl(r), br(r), col(scaled(face, 0.55f), 0.6f), rounding, 0, std::max(1.0f, 1.5f * k));
}

// Splits the string into lines of runs, measures them, shrinks the whole block until it fits and
// then draws it. Within this class only drawString() calls it, which in practice means dropdown
// labels, because text() sends tagged strings to drawSizedRuns().
void UiPainter::drawRichString(ImDrawList& dl, const std::string& s, float canvasSize, bool bold, Rect r,
                               int hAlign, int vAlign, Color c, Color outline) {
    struct Run {
        std::string text;
        float size;  // canvas units
        float w = 0;
    };
    std::vector<std::vector<Run>> lines(1);
    // A stack, so tags can nest: after "<size=40>A<size=20>B</size>" the text goes on at 40. The
    // base size at the bottom is never popped, and a closing tag with nothing to close is printed
    // as ordinary text.
    std::vector<float> sizes{canvasSize};
    std::string cur;
    auto flush = [&] {
        if (!cur.empty()) lines.back().push_back({cur, sizes.back()});
        cur.clear();
    };
    for (size_t i = 0; i < s.size();) {
        if (s.compare(i, 6, "<size=") == 0) {
            size_t close = s.find('>', i);
            if (close != std::string::npos) {
                flush();
                float n = std::strtof(s.c_str() + i + 6, nullptr);
                // An unusable number repeats the current size instead of being skipped, so that
                // its closing tag still has an entry of its own to pop.
                sizes.push_back(n > 0 && n < 1000 ? n : sizes.back());
                i = close + 1;
                continue;
            }
        }
        if (s.compare(i, 7, "</size>") == 0 && sizes.size() > 1) {
            flush();
            sizes.pop_back();
            i += 7;
            continue;
        }
        if (s[i] == '\n') {
            flush();
            // The size stack is left alone, so a tag opened on one line carries on into the next.
            lines.emplace_back();
        } else {
            cur += s[i];
        }
        ++i;
    }
    flush();
    // One face, picked for the base size, serves all the runs; they differ only in the pixel size
    // they are drawn at.
    ImFont* font = fonts_.pick(canvasSize, bold);
    if (!font) return;
    float scale = box_.scale;
    auto measure = [&] {
        float widest = 0, height = 0;
        for (auto& line : lines) {
            // Half the base size is the least height of a line, which gives an empty line some
            // room.
            float w = 0, h = canvasSize * scale * 0.5f;
            for (Run& run : line) {
                // The width is stored in the run as well as summed. The drawing loop uses it to
                // advance x, so measure() has to run again after every change of scale.
                run.w = font->CalcTextSizeA(run.size * scale, FLT_MAX, 0, run.text.c_str()).x;
                w += run.w;
                h = std::max(h, run.size * scale);
            }
            widest = std::max(widest, w);
            height += h * 1.12f;
        }
        return std::pair{widest, height};
    };
    auto [widest, height] = measure();
    // Small overshoots, 2% in width and 5% in height, are accepted. Eight steps of 0.9 take the
    // text down to about 0.43 of its size, after which it is drawn even if it is still too large.
    for (int attempt = 0; attempt < 8 && (widest > r.w * 1.02f || height > r.h * 1.05f); ++attempt) {
        scale *= 0.9f;
        std::tie(widest, height) = measure();
    }
    float y = vAlign == 0 ? r.y : (vAlign == 1 ? r.y + (r.h - height) * 0.5f : r.y + r.h - height);
    for (const auto& line : lines) {
        float w = 0, h = canvasSize * scale * 0.5f;
        for (const Run& run : line) w += run.w, h = std::max(h, run.size * scale);
        float lineH = h * 1.12f;
        float x = hAlign == 0 ? r.x : (hAlign == 1 ? r.x + (r.w - w) * 0.5f : r.x + r.w - w);
        for (const Run& run : line) {
            // ImGui places text by its top left corner, so a smaller run needs pushing down:
            // beside a 40 pixel run, one of 20 pixels starts 0.8 * 20 = 16 pixels lower.
            float px = run.size * scale;
            // Runs share a baseline: smaller ones sit lower.
            ImVec2 pos(std::round(x), std::round(y + (lineH - h) * 0.5f + (h - px) * 0.8f));
            // The outline is eight copies of the text set in a circle, 7% of the text size away
            // and at least one pixel, painted before the text itself. Its alpha is multiplied by
            // the text's, so both fade together.
            if (outline.a > 0.001f) {
                float t = std::max(1.0f, px * 0.07f);
                for (int i = 0; i < 8; ++i) {
                    float a = float(i) * kPi / 4;
                    dl.AddText(font, px, ImVec2(pos.x + std::cos(a) * t, pos.y + std::sin(a) * t),
                               col(outline, c.a), run.text.c_str());
                }
            }
            dl.AddText(font, px, pos, col(c), run.text.c_str());
            x += run.w;
        }
        y += lineH;
    }
}

// Plain strings are laid out as pointers into `s` instead of copies, so `s` must stay unchanged
// until the last line is drawn.
void UiPainter::drawString(ImDrawList& dl, const std::string& s, float canvasSize, bool bold, Rect r,
                           int hAlign, int vAlign, Color c, Color outline) {
    if (s.empty() || c.a <= 0.001f) return;
    if (s.find("<size=") != std::string::npos) {
        drawRichString(dl, s, canvasSize, bold, r, hAlign, vAlign, c, outline);
        return;
    }
    ImFont* font = fonts_.pick(canvasSize, bold);
    if (!font) return;
    struct Line {
        const char* b;
        const char* e;
        float w;
    };
    std::vector<Line> lines;
    float px = canvasSize * box_.scale;
    // Wrap to the rectangle; shrink (down to half) when the text still does not fit.
    for (int attempt = 0; attempt < 8; ++attempt) {
        lines.clear();
        // The wrap call wants the scale relative to the baked font size, whereas CalcTextSizeA and
        // AddText take pixels.
        float scale = px / font->FontSize;
        float widest = 0;
        const char* p = s.c_str();
        const char* end = p + s.size();
        // Running up to and including `end` gives text that finishes with a newline its last,
        // empty line. Once `nl` is `end`, p steps past it and the loop stops.
        while (p <= end) {
            const char* nl = std::find(p, end, '\n');
            const char* q = p;
            if (q == nl) lines.push_back({q, q, 0});
            while (q < nl) {
                const char* cut = r.w > 0 ? font->CalcWordWrapPositionA(scale, q, nl, r.w) : nl;
                // Moving on by at least one byte is also what makes this loop end when the box is
                // very narrow.
                if (cut <= q) cut = q + 1;  // one word wider than the box: break inside it
                // Spaces at a break are left out on both sides. Counted in the width, they would
                // shift centred and right-aligned lines.
                const char* lineEnd = cut;
                while (lineEnd > q && lineEnd[-1] == ' ') --lineEnd;
                float w = font->CalcTextSizeA(px, FLT_MAX, 0, q, lineEnd).x;
                widest = std::max(widest, w);
                lines.push_back({q, lineEnd, w});
                q = cut;
                while (q < nl && *q == ' ') ++q;
            }
            p = nl + 1;
        }
        float height = float(lines.size()) * px * 1.12f;
        // The size is tested after the lines are laid out, so the lines drawn always match px.
        // Seven cuts of 0.9 leave 0.478 of the size, below the half limit, so the eighth pass
        // stops here at the latest and never shrinks after measuring.
        if ((height <= r.h * 1.05f && widest <= r.w * 1.02f) || px <= canvasSize * box_.scale * 0.5f) break;
        px *= 0.9f;
    }
    float lineH = px * 1.12f;
    float total = float(lines.size()) * lineH;
    float y = vAlign == 0 ? r.y : (vAlign == 1 ? r.y + (r.h - total) * 0.5f : r.y + r.h - total);
    float t = std::max(1.0f, px * 0.07f);
    for (const Line& l : lines) {
        float x = hAlign == 0 ? r.x : (hAlign == 1 ? r.x + (r.w - l.w) * 0.5f : r.x + r.w - l.w);
        // Whole pixels keep the glyphs sharp; a fractional position would blend neighbouring
        // texels of the atlas.
        ImVec2 pos(std::round(x), std::round(y + (lineH - px) * 0.5f));
        if (outline.a > 0.001f) {
            ImU32 oc = col(outline, c.a);
            for (int i = 0; i < 8; ++i) {
                float a = float(i) * kPi / 4;
                dl.AddText(font, px, ImVec2(pos.x + std::cos(a) * t, pos.y + std::sin(a) * t), oc, l.b, l.e);
            }
        }
        dl.AddText(font, px, pos, col(c), l.b, l.e);
        y += lineH;
    }
}

void UiPainter::text(ImDrawList& dl, const Text& t, Rect r, const State& st) {
    // Both codes run 0, 1, 2: left, centre, right for h and top, middle, bottom for v. The string
    // painters treat whatever is neither 0 nor 1 as right or bottom.
    int h = 1, v = 1;
    switch (t.align) {
        case TextAlign::TopLeft:
            h = 0, v = 0;
            break;
        case TextAlign::Top:
            h = 1, v = 0;
            break;
        case TextAlign::TopRight:
            h = 2, v = 0;
            break;
        case TextAlign::Left:
            h = 0, v = 1;
            break;
        case TextAlign::Center:
            h = 1, v = 1;
            break;
        case TextAlign::Right:
            h = 2, v = 1;
            break;
        case TextAlign::BottomLeft:
            h = 0, v = 2;
            break;
        case TextAlign::Bottom:
            h = 1, v = 2;
            break;
        case TextAlign::BottomRight:
            h = 2, v = 2;
            break;
    }
    Color c = t.color;
    // Text only fades when disabled and keeps its hue, unlike images and faces, which go through
    // greyed().
    if (st.disabled) c.a *= theme::kDisabledAlpha;
    if (t.text.find("<size=") != std::string::npos)
        drawSizedRuns(dl, t.text, t.fontSize * st.textScale, t.bold, r, h, v, c, t.outlineColor);
    else
        drawString(dl, t.text, t.fontSize * st.textScale, t.bold, r, h, v, c, t.outlineColor);
}

// Lays all the runs out on one line at their requested sizes, without wrapping or shrinking, so
// long text can run past `r`. Each run gets the baked face that suits its own size.
void UiPainter::drawSizedRuns(ImDrawList& dl, const std::string& s, float canvasSize, bool bold, Rect r,
                              int hAlign, int vAlign, Color c, Color outline) {
    struct Run {
        std::string text;
        float size;  // canvas units
        ImFont* font = nullptr;
        float px = 0, w = 0;
    };
    std::vector<Run> runs;
    float size = canvasSize;
    size_t i = 0;
    while (i < s.size()) {
        if (s.compare(i, 6, "<size=") == 0) {
            size_t close = s.find('>', i);
            if (close != std::string::npos) {
                float v = 0;
                auto [p, ec] = std::from_chars(s.data() + i + 6, s.data() + close, v);
                // The number must fill the tag right up to '>' and be positive. "<size=25px>"
                // fails that and is printed as it stands.
                if (ec == std::errc() && p == s.data() + close && v > 0) {
                    size = v;
                    i = close + 1;
                    continue;
                }
            }
        }
        if (s.compare(i, 7, "</size>") == 0) {
            // Goes back to the base size whatever was set before; nested tags are not remembered
            // here.
            size = canvasSize;
            i += 7;
            continue;
        }
        // Searching from i + 1 steps over a '<' that did not open a valid tag, so it becomes part
        // of the run and the loop always moves forward.
        size_t next = s.find('<', i + 1);
        if (next == std::string::npos) next = s.size();
        runs.push_back({s.substr(i, next - i), size});
        i = next;
    }
    float total = 0, tallest = 0;
    for (Run& run : runs) {
        run.font = fonts_.pick(run.size, bold);
        // Nothing has been drawn yet at this point, so a missing font drops the whole string
        // rather than part of it.
        if (!run.font) return;
        run.px = run.size * box_.scale;
        run.w = run.font->CalcTextSizeA(run.px, FLT_MAX, 0, run.text.c_str()).x;
        total += run.w;
        tallest = std::max(tallest, run.px);
    }
    float lineH = tallest * 1.12f;
    float x = hAlign == 0 ? r.x : (hAlign == 1 ? r.x + (r.w - total) * 0.5f : r.x + r.w - total);
    float top = vAlign == 0 ? r.y : (vAlign == 1 ? r.y + (r.h - lineH) * 0.5f : r.y + r.h - lineH);
    // The line is 12% taller than its tallest run, with the spare split above and below. For a 100
    // pixel run the line is 112 and the bottom lies 106 below its top; a 25 pixel run then starts
    // at 81 and ends at the same height.
    float bottom = top + (lineH + tallest) * 0.5f;
    for (const Run& run : runs) {
        ImVec2 pos(std::round(x), std::round(bottom - run.px));
        if (outline.a > 0.001f) {
            float t = std::max(1.0f, run.px * 0.07f);
            ImU32 oc = col(outline, c.a);
            for (int k = 0; k < 8; ++k) {
                float a = float(k) * kPi / 4;
                dl.AddText(run.font, run.px, ImVec2(pos.x + std::cos(a) * t, pos.y + std::sin(a) * t), oc,
                           run.text.c_str());
            }
        }
        dl.AddText(run.font, run.px, pos, col(c), run.text.c_str());
        x += run.w;
    }
}

void UiPainter::slider(ImDrawList& dl, const Slider& s, const Image* img, Rect r) {
    const float k = box_.scale;
    float t = std::clamp(s.normalizedValue(), 0.0f, 1.0f);
    Color track = img ? img->color : theme::kTrack;
    if (img && luma(track) > 0.9f && track.a > 0.99f) track = theme::kTrack;  // a plain white hit area
    // Thickness and knob follow the short side up to a limit. At scale 1, a slider 60 high gets a
    // bar of 18 * 0.55 = 9.9 and a knob radius of 22.
    float thick = std::min(s.vertical ? r.w : r.h, 18 * k) * 0.55f;
    float knob = std::min(s.vertical ? r.w : r.h, 44 * k) * 0.5f;
    Rect bar = s.vertical ? Rect{r.x + (r.w - thick) * 0.5f, r.y, thick, r.h}
                          : Rect{r.x, r.y + (r.h - thick) * 0.5f, r.w, thick};
    dl.AddRectFilled(tl(bar), br(bar), col(track), thick * 0.5f);
    // A vertical slider fills from the bottom, so its top edge moves up as the value grows.
    Rect filled = s.vertical ? Rect{bar.x, bar.y + bar.h * (1 - t), bar.w, bar.h * t}
                             : Rect{bar.x, bar.y, bar.w * t, bar.h};
    Color accent = s.interactable ? theme::kAccent : greyed(theme::kAccent);
    if (filled.w > 0 && filled.h > 0) dl.AddRectFilled(tl(filled), br(filled), col(accent), thick * 0.5f);
    // The knob's centre travels the full length of the bar, so at either end half of the knob
    // reaches beyond the slider's rectangle.
    Vec2 at = s.vertical ? Vec2{r.x + r.w * 0.5f, bar.y + bar.h * (1 - t)}
                         : Vec2{bar.x + bar.w * t, r.y + r.h * 0.5f};
    dl.AddCircleFilled(ImVec2(at.x, at.y + 2 * k), knob, col(theme::kShadow), 32);
    dl.AddCircleFilled(v2(at), knob, col(s.pressed() ? scaled(theme::kHandle, 0.9f) : theme::kHandle), 32);
    dl.AddCircle(v2(at), knob, col(scaled(accent, 0.8f)), 32, std::max(1.5f, 3 * k));
}

void UiPainter::scrollBar(ImDrawList& dl, const ScrollBar& s, const Image* img, Rect r) {
    const float k = box_.scale;
    Color track = img ? img->color : theme::kTrack;
    if (img && luma(track) > 0.9f && track.a > 0.99f) track = theme::kTrack;
    float rounding = std::min(r.w, r.h) * 0.5f;
    dl.AddRectFilled(tl(r), br(r), col(track), rounding);
    // The handle keeps at least a twentieth of the track, however long the content is.
    float size = std::clamp(s.size, 0.05f, 1.0f), v = std::clamp(s.value(), 0.0f, 1.0f);
    Rect handle;
    if (s.vertical) {
        float h = r.h * size;
        // The handle moves only through the space it does not fill itself. In a track 200 high
        // with size 0.25 it is 50 high, and value 0.4 puts it 150 * 0.6 = 90 below the top.
        handle = {r.x, r.y + (r.h - h) * (1 - v), r.w, h};  // value 1 at the top
    } else {
        float w = r.w * size;
        handle = {r.x + (r.w - w) * v, r.y, w, r.h};
    }
    handle = inset(handle, std::max(1.0f, 2 * k));
    dl.AddRectFilled(tl(handle), br(handle), col(s.pressed() ? theme::kAccent : Color{1, 1, 1, 0.9f}),
                     std::min(handle.w, handle.h) * 0.5f);
}

void UiPainter::dropdownBox(ImDrawList& dl, const Dropdown& d, const Image* img, Rect r, const State& st) {
    const float k = box_.scale;
    Color face = img ? img->color : Color::white();
    if (!d.interactable) face = greyed(face);
    float rounding = std::min(r.h * 0.25f, 14 * k);
    dl.AddRectFilled(ImVec2(r.x, r.y + 3 * k), ImVec2(r.x + r.w, r.y + r.h + 3 * k), col(theme::kShadow),
                     rounding);
    dl.AddRectFilled(tl(r), br(r), col(d.pressed() ? scaled(face, theme::kPressDarken) : face), rounding);
    dl.AddRect(tl(r), br(r), col(scaled(face, 0.6f), 0.7f), rounding, 0, std::max(1.0f, 1.5f * k));
    // Dark ink on light faces and white on dark ones, judged after greying so that it suits the
    // colour really drawn.
    Color ink = luma(face) > 0.55f ? Color::hex(0x1c2530) : Color::white();
    float pad = r.h * 0.3f;
    // Keeps the label clear of the caret: a box of 200 x 50 has a pad of 15, so the text spans 15
    // to 160 and the caret 168 to 182.
    Rect textRect{r.x + pad, r.y, r.w - pad * 2 - r.h * 0.5f, r.h};
    // Dividing by k turns the height back into canvas units, because drawString() multiplies by
    // the scale again.
    drawString(dl, d.selectedText(), r.h / k * 0.42f, true, textRect, 0, 1, ink, Color::clear());
    // The caret: down when closed, up when open.
    float cx = r.x + r.w - pad - r.h * 0.2f, cy = r.y + r.h * 0.5f, s = r.h * 0.14f;
    if (d.expanded)
        dl.AddTriangleFilled(ImVec2(cx - s, cy + s * 0.6f), ImVec2(cx + s, cy + s * 0.6f),
                             ImVec2(cx, cy - s * 0.6f), col(ink));
    else
        dl.AddTriangleFilled(ImVec2(cx - s, cy - s * 0.6f), ImVec2(cx + s, cy - s * 0.6f),
                             ImVec2(cx, cy + s * 0.6f), col(ink));
    (void)st;
}

void UiPainter::dropdownList(ImDrawList& dl, const Dropdown& d, const Vec2* pointer) {
    const float k = box_.scale;
    Rect l = box_.toWindow(d.listRect());
    if (l.w <= 0 || l.h <= 0) return;
    float rounding = 10 * k;
    dl.AddRectFilled(ImVec2(l.x, l.y + 6 * k), ImVec2(l.x + l.w, l.y + l.h + 6 * k), col(theme::kShadow),
                     rounding);
    dl.AddRectFilled(tl(l), br(l), col(theme::kListBack), rounding);
    // With no pointer the index is -1, which matches no row.
    int hover = pointer ? d.optionAt(*pointer) : -1;
    for (int i = 0; size_t(i) < d.options.size(); ++i) {
        Rect row = box_.toWindow(d.optionRect(i));
        // A row that is both chosen and hovered gets the accent colour; the faint white is for
        // hover alone.
        if (i == d.value() || i == hover) {
            Rect hi = inset(row, 3 * k);
            dl.AddRectFilled(tl(hi), br(hi), col(i == d.value() ? theme::kAccent : Color{1, 1, 1, 0.12f}),
                             rounding * 0.7f);
        }
        float pad = row.h * 0.3f;
        // The chosen row lies on the accent colour and takes dark ink, while the rest use the
        // colour meant for the list's background.
        Color ink = i == d.value() ? Color::hex(0x1c2530) : theme::kListText;
        drawString(dl, d.options[size_t(i)], row.h / k * 0.42f, true,
                   Rect{row.x + pad, row.y, row.w - 2 * pad, row.h}, 0, 1, ink, Color::clear());
    }
}

}  // namespace skid
