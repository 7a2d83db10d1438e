/*
 * Checks layout, hit testing and presses by calling the UI classes directly, without stepping a
 * frame. Each test builds its own canvases and widgets with the fixture's helpers, then reads
 * rects or sends points straight to UiSystem or a UiPointer. Points and root rects are in the
 * 1280x720 canvas that applies when nothing sets another size.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace skid {
namespace {

class UiSystemTest : public ::testing::Test {
protected:
    SceneObject* canvas(const char* name, int order) {
        SceneObject* c = engine.createObject(name);
        c->addComponent<Canvas>()->sortOrder = order;
        return c;
    }
    // The listener keeps the pointer, so the caller's counter must live for as long as the button
    // can be clicked.
    SceneObject* button(const char* name, SceneObject* parent, Rect r, int* clicks) {
        SceneObject* o = engine.createObject(name, parent);
        o->addComponent<RectTransform>()->place(r.x, r.y, r.w, r.h);
        o->addComponent<Image>();
        o->addComponent<Button>()->onClick.listen([clicks](const Value&) { ++*clicks; });
        return o;
    }
    Engine engine;
};

TEST_F(UiSystemTest, LayoutFollowsAnchorsThroughParents) {
    SceneObject* c = canvas("C", 0);
    SceneObject* panel = engine.createObject("Panel", c);
    // The arguments are insets from the left, top, right and bottom: 1280 - 100 - 100 = 1080 wide
    // and 720 - 50 - 50 = 620 high.
    panel->addComponent<RectTransform>()->stretch(100, 50, 100, 50);
    EXPECT_EQ(panel->getComponent<RectTransform>()->rect(), (Rect{100, 50, 1080, 620}));
    SceneObject* corner = engine.createObject("Coins", panel);
    // The panel's top right is (1180, 50). Ten pixels in from there puts the right edge at 1170,
    // so x is 1170 - 200 = 970 and y is 50 + 10 = 60.
    corner->addComponent<RectTransform>()->anchored({1, 0}, -10, 10, 200, 60);  // top right, inset
    EXPECT_EQ(corner->getComponent<RectTransform>()->rect(), (Rect{970, 60, 200, 60}));
    SceneObject* mid = engine.createObject("Mid", panel);
    // The point is the widget's centre, measured from the panel's corner: x is 100 + 540 - 50 =
    // 590 and y is 50 + 310 - 20 = 340.
    mid->addComponent<RectTransform>()->centred(540, 310, 100, 40);
    EXPECT_EQ(mid->getComponent<RectTransform>()->rect(), (Rect{590, 340, 100, 40}));
}

TEST_F(UiSystemTest, PressGoesToTopmostAcrossCanvasesAndLabelsDoNotBlock) {
    int under = 0, over = 0;
    SceneObject* high = canvas("High", 5);
    SceneObject* low = canvas("Low", 0);  // created later but drawn below
    button("Over", high, {100, 100, 200, 100}, &over);
    SceneObject* u = button("Under", low, {100, 100, 200, 100}, &under);
    // The label fills Under completely, so the press further down succeeds only if text lets the
    // pointer through to the button.
    SceneObject* label = engine.createObject("Label", u);
    label->addComponent<RectTransform>()->stretch();
    label->addComponent<Text>()->text = "Go";

    EXPECT_EQ(UiSystem::target(engine, {150, 150})->object()->name(), "Over");
    // An empty string means the press went through. Over has the same rect on a higher canvas, so
    // here the result must not be empty and Under must not click.
    EXPECT_NE(UiSystem::pressButton(engine, *u), "");
    // An inactive object drops out of the hit test, which leaves Under on top.
    engine.find("Over")->setActive(false);
    EXPECT_EQ(UiSystem::pressButton(engine, *u), "");
    EXPECT_EQ(under, 1);
    EXPECT_EQ(over, 0);
}

TEST_F(UiSystemTest, ReleasingOutsideDoesNotClickAndMasksClip) {
    int clicks = 0;
    SceneObject* c = canvas("C", 0);
    SceneObject* view = engine.createObject("View", c);
    view->addComponent<RectTransform>()->place(0, 0, 300, 300);
    view->addComponent<RectMask>();
    // It spans x 250..450 while the view ends at 300, so only x 250..300 can be pressed.
    button("Inside", view, {250, 100, 200, 100}, &clicks);  // half outside the view

    UiPointer p;
    p.down(engine, {260, 150});
    p.up(engine, {900, 600});
    EXPECT_EQ(clicks, 0);
    p.down(engine, {260, 150});
    // The release point differs from the press point but is still on the button, which is enough
    // for a click.
    p.up(engine, {270, 160});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(UiSystem::target(engine, {400, 150}), nullptr) << "clipped by the mask";
}

TEST_F(UiSystemTest, SliderFollowsPointerAndFiresPressAndRelease) {
    SceneObject* c = canvas("C", 0);
    SceneObject* o = engine.createObject("S", c);
    o->addComponent<RectTransform>()->place(100, 100, 400, 40);
    o->addComponent<Image>();
    auto* s = o->addComponent<Slider>();
    s->minValue = 0;
    s->maxValue = 100;
    s->wholeNumbers = true;
    std::vector<std::string> events;
    s->onPress.listen([&](const Value&) { events.push_back("press"); });
    // The value arrives as a float even with wholeNumbers set; std::get would throw on another
    // type.
    s->onValueChanged.listen(
        [&](const Value& v) { events.push_back(std::to_string(int(std::get<float>(v)))); });
    s->onRelease.listen([&](const Value&) { events.push_back("release"); });
    UiPointer p;
    // (200 - 100) / 400 of the range 0..100 is 25, reported after the press event.
    p.down(engine, {200, 120});
    // x 600 is past the slider's right end at 500, so the value stops at 100. Releasing at the
    // same point reports no further change.
    p.move(engine, {600, 120});
    p.up(engine, {600, 120});
    EXPECT_EQ(events, (std::vector<std::string>{"press", "25", "100", "release"}));
}

}  // namespace
}  // namespace skid
