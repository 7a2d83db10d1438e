/*
 * Builds widgets as scene objects from coordinates on the 1280x720 layout and then adapts their
 * horizontal anchors to the real canvas width. box() is the base of image() and label(), and the
 * larger widgets are stacked from those two and fill(). Lay out first, then run followEdges over
 * the tree, and only then call pinX or spanX where a widget needs another anchor than its position
 * gave it.
 */
#include "scenes/UiKit.h"

#include "platform/ui/Canvas.h"
#include "shell/UiMotion.h"

namespace skid::ui {

SceneObject* canvas(Engine& e, const std::string& name, int sortOrder) {
    SceneObject* c = e.createObject(name);
    c->addComponent<Canvas>()->sortOrder = sortOrder;
    c->addComponent<RectTransform>()->stretch();
    return c;
}

namespace {

// A box still placed the way place() and centred() leave it: anchored at its parent's left.
bool placedAtLeft(const RectTransform& rt) {
    return rt.anchorMin.x == 0 && rt.anchorMax.x == 0;
}

}  // namespace

// Moves the anchor and corrects the position by the same distance, so the box stays put at the
// reference width. A box at x 1100 anchored at 0 and pinned to 1 gets 1100 + 1280 * (0 - 1) =
// -180, which is 180 left of the right edge. A null object, one without a RectTransform and one
// that already stretches are left alone.
void pinX(SceneObject* o, float anchor, float referenceWidth) {
    auto* rt = o ? o->getComponent<RectTransform>() : nullptr;
    if (!rt || rt->anchorMin.x != rt->anchorMax.x) return;
    // This reads the old anchor, so it has to run before the next line overwrites it.
    rt->anchoredPosition.x += referenceWidth * (rt->anchorMin.x - anchor);
    rt->anchorMin.x = rt->anchorMax.x = anchor;
}

// After this the width is stored as a difference from the parent. With pivot 0, a box at x 40 and
// 1200 wide keeps x 40 and gets a width of 1200 - 1280 = -80, a margin of 40 on both sides at any
// canvas width. A second call returns early because the anchors now differ, so the width is not
// reduced twice.
void spanX(SceneObject* o, float referenceWidth) {
    auto* rt = o ? o->getComponent<RectTransform>() : nullptr;
    if (!rt || rt->anchorMin.x != rt->anchorMax.x) return;
    rt->anchoredPosition.x += referenceWidth * (rt->anchorMin.x - rt->pivot.x);
    rt->anchorMin.x = 0;
    rt->anchorMax.x = 1;
    rt->sizeDelta.x -= referenceWidth;
}

// Running this again with the same width changes nothing: boxes pinned to the centre or right are
// skipped, stretched ones are only descended into, and left ones get the same anchor again.
void followEdges(SceneObject* root, float referenceWidth) {
    if (!root) return;
    for (size_t i = 0; i < root->childCount(); ++i) {
        SceneObject* c = root->child(i);
        auto* rt = c->getComponent<RectTransform>();
        if (!rt) continue;
        if (rt->anchorMin.x == 0 && rt->anchorMax.x == 1) {  // stretches already
            // The size of a stretched box is relative to its parent, so -80 under a 1280 parent
            // means its children were laid out in 1200.
            followEdges(c, referenceWidth + rt->sizeDelta.x);
            continue;
        }
        if (!placedAtLeft(*rt)) continue;
        // x0 and x1 are the left and right edges in the parent. The position marks the pivot, so
        // the part of the width left of the pivot is taken off first.
        const float w = rt->sizeDelta.x, x0 = rt->anchoredPosition.x - rt->pivot.x * w, x1 = x0 + w;
        // Half a unit of slack absorbs rounding, and a box that overhangs its parent counts as
        // spanning too.
        if (x0 <= 0.5f && x1 >= referenceWidth - 0.5f) {
            spanX(c, referenceWidth);
            // w was read before spanX changed the size, so it is still the width the children were
            // laid out in.
            followEdges(c, w);
            continue;
        }
        // A text goes by the side it is aligned to: a long left-aligned line belongs at the left.
        float at = (x0 + x1) * 0.5f;
        // An 800 wide left-aligned text at x 40 has its centre at 440, in the middle third, but
        // its left edge pins it to the left. An object that also has an Image goes by its centre.
        if (auto* t = c->getComponent<Text>(); t && !c->getComponent<Image>()) {
            if (t->align == TextAlign::Left || t->align == TextAlign::TopLeft ||
                t->align == TextAlign::BottomLeft)
                at = x0;
            else if (t->align == TextAlign::Right || t->align == TextAlign::TopRight ||
                     t->align == TextAlign::BottomRight)
                at = x1;
        }
        // With 1280 the limits are about 426.7 and 853.3: a centre at 1100 goes to the right edge,
        // and one exactly on a limit stays centred. There is no descent here, so the children keep
        // their place inside the box.
        pinX(c, at < referenceWidth / 3 ? 0.0f : at > referenceWidth * 2 / 3 ? 1.0f : 0.5f, referenceWidth);
    }
}

SceneObject* box(Engine& e, const std::string& name, SceneObject* parent, float x, float y, float w,
                 float h) {
    SceneObject* o = e.createObject(name, parent);
    o->addComponent<RectTransform>()->place(x, y, w, h);
    return o;
}

SceneObject* image(Engine& e, const std::string& name, SceneObject* parent, float x, float y, float w,
                   float h, Color color, const std::string& spriteName, float radius) {
    SceneObject* o = box(e, name, parent, x, y, w, h);
    auto* img = o->addComponent<Image>();
    img->color = color;
    img->sprite = spriteName;
    img->cornerRadius = radius;
    return o;
}

SceneObject* fill(Engine& e, const std::string& name, SceneObject* parent, Color color,
                  const std::string& spriteName) {
    SceneObject* o = e.createObject(name, parent);
    o->addComponent<RectTransform>()->stretch();
    auto* img = o->addComponent<Image>();
    img->color = color;
    img->sprite = spriteName;
    return o;
}

Text* label(Engine& e, const std::string& name, SceneObject* parent, float x, float y, float w, float h,
            const std::string& text, float size, TextAlign align, Color color) {
    SceneObject* o = box(e, name, parent, x, y, w, h);
    auto* t = o->addComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->align = align;
    t->color = color;
    t->outlineColor = Color{0, 0, 0, 0.55f};
    return t;
}

Button* button(Engine& e, const std::string& name, SceneObject* parent, float x, float y, float w, float h,
               const std::string& caption, Color color, float textSize) {
    // The corner radius grows with the height: a button 100 high gets a radius of 30.
    SceneObject* o = image(e, name, parent, x, y, w, h, color, sprite::Button, h * 0.3f);
    if (!caption.empty()) label(e, name + "Text", o, 0, 0, w, h, caption, textSize);
    return o->addComponent<Button>();
}

Button* iconButton(Engine& e, const std::string& name, SceneObject* parent, float x, float y, float size,
                   const std::string& spriteName, Color color) {
    SceneObject* o = image(e, name, parent, x, y, size, size, color, sprite::Button, size * 0.5f);
    // The icon takes the middle 60 percent, so a size of 100 gives a 60 wide icon at 20, 20. It is
    // no raycast target, which leaves presses to the button face beneath it.
    image(e, name + "Icon", o, size * 0.2f, size * 0.2f, size * 0.6f, size * 0.6f, colour::Text, spriteName,
          0)
        ->getComponent<Image>()
        ->raycastTarget = false;
    return o->addComponent<Button>();
}

SceneObject* reach(Engine& e, SceneObject* widget, float above, float below) {
    SceneObject* o = e.createObject(widget->name() + "Reach", widget);
    // Negative insets push the band out past the widget's own edges at the top and bottom.
    o->addComponent<RectTransform>()->stretch(0, -above, 0, -below);
    o->addComponent<Image>()->color = Color{0, 0, 0, 0};
    return o;
}

SceneObject* popup(Engine& e, const std::string& name, SceneObject* parent, float w, float h,
                   const std::string& title, SceneObject** panelOut) {
    SceneObject* back = fill(e, name, parent, colour::Dim);
    // The offsets centre the panel on the reference canvas: 800 x 500 lands at 240, 110. Its
    // centre is then 640, so followEdges keeps a panel narrower than the canvas in the middle.
    SceneObject* panel =
        image(e, name + "Panel", back, (1280 - w) / 2, (720 - h) / 2, w, h, colour::Panel, sprite::Panel, 28);
    label(e, name + "Title", panel, 0, 18, w, 64, title, 44, TextAlign::Center, colour::Gold);
    if (panelOut) *panelOut = panel;
    return back;
}

SceneObject* loadingScreen(Engine& e, const std::string& name, SceneObject* parent) {
    SceneObject* loading = fill(e, name, parent, colour::Picture, sprite::Backdrop);
    label(e, "LoadingText", loading, 0, 300, 1280, 80, "LOADING...", 56, TextAlign::Center, colour::Gold);
    image(e, "LoadingBarBack", loading, 340, 420, 600, 24, Color{1, 1, 1, 0.15f}, sprite::Panel, 12);
    // The bar has the same rectangle as the faint one behind it, which shows through as the
    // unfilled part.
    auto* bar = image(e, "LoadingBar", loading, 340, 420, 600, 24, colour::Accent, sprite::Panel, 12)
                    ->getComponent<Image>();
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillAmount = 0.05f;
    // The bar fills towards the hand-over the screen waits for (about a second everywhere).
    auto* motion = loading->addComponent<UiMotion>();
    motion->fillBar = bar;
    motion->fillSeconds = 1.0f;
    // It is hidden only once fully built; whoever starts a load has to activate it.
    loading->setActive(false);
    return loading;
}

Text* balance(Engine& e, const std::string& textName, SceneObject* parent, float x, float y,
              const std::string& iconSprite, Color iconColor) {
    // A radius of 29 is half the height of 58, which rounds the ends fully. The icon covers 6 to
    // 54 and the number 60 to 200 of the 210 width.
    SceneObject* pill =
        image(e, textName + "Pill", parent, x, y, 210, 58, Color{1, 1, 1, 0.14f}, sprite::Panel, 29);
    image(e, textName + "Icon", pill, 6, 5, 48, 48, iconColor, iconSprite, 0);
    return label(e, textName, pill, 60, 0, 140, 58, "0", 30, TextAlign::Left);
}

}  // namespace skid::ui
