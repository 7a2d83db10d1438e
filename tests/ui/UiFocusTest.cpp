/*
 * Checks moving around a menu by keyboard: which widget holds the focus, where an arrow key takes
 * it, and what confirm and back do. The fixture binds keys to menu actions from inline JSON, then
 * builds a page, a full-screen popup that starts hidden, and a row of buttons wider than its view.
 * A simulated key press goes through the input's actions to the focus object on the next frame.
 * Clicks are appended by name to one string, so a single comparison checks both which buttons
 * fired and in what order.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/JsonFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiFocus.h"

namespace skid {
namespace {

// A page of two buttons and a slider, a popup that covers it, and a scrolled row of buttons.
class UiFocusTest : public ::testing::Test {
protected:
    void SetUp() override {
        JsonFile f = JsonFile::parse(R"({"actions": [
            {"name": "confirm", "group": "menu", "sources": ["key:return"]},
            {"name": "back", "group": "drive", "sources": ["key:escape"]},
            {"name": "menuup", "group": "menu", "sources": ["key:up"]},
            {"name": "menudown", "group": "menu", "sources": ["key:down"]},
            {"name": "menuleft", "group": "menu", "sources": ["key:left"]},
            {"name": "menuright", "group": "menu", "sources": ["key:right"]}]})",
                                     "controls.json");
        engine.input().actions().loadDefaults(f.root());
        SceneObject* canvas = engine.createObject("Canvas");
        canvas->addComponent<Canvas>();
        play = button(canvas, "Play", {100, 100, 200, 100});
        play->focusFirst = true;
        other = button(canvas, "Other", {400, 100, 200, 100});
        SceneObject* s = add(canvas, "Volume", {100, 300, 400, 40});
        s->addComponent<Image>();
        volume = s->addComponent<Slider>();
        SceneObject* view = add(canvas, "View", {100, 450, 400, 150});
        view->addComponent<Image>();
        view->addComponent<RectMask>();
        SceneObject* content = add(view, "Content", {0, 0, 1200, 150});
        // Buttons start 200 apart and are 180 wide, so Row5 spans 1010 to 1190 within the
        // 1200-wide content. The view shows 400 of that, leaving 800 to scroll.
        for (int i = 0; i < 6; ++i)
            row[i] = button(content, ("Row" + std::to_string(i)).c_str(), {10 + 200.0f * i, 20, 180, 110});
        auto* scroll = view->addComponent<ScrollRect>();
        scroll->content = content;
        this->scroll = scroll;

        // Added to the canvas after the page's widgets and as large as the 1280x720 canvas, so it
        // covers them all while active.
        popup = add(canvas, "Popup", {0, 0, 1280, 720});
        popup->addComponent<Image>();  // the backdrop: what lies under it is out of reach
        close = button(popup, "Close", {540, 300, 200, 100});
        close->focusFirst = close->backAction = true;
        // A second listener on the same button: the one added in button() records the name, this
        // one hides the popup. The test for back relies on both effects.
        close->onClick.listen([this](const Value&) { popup->setActive(false); });
        popup->setActive(false);
        frame();
    }
    SceneObject* add(SceneObject* parent, const char* name, Rect r) {
        SceneObject* o = engine.createObject(name, parent);
        o->addComponent<RectTransform>()->place(r.x, r.y, r.w, r.h);
        return o;
    }
    Button* button(SceneObject* parent, const char* name, Rect r) {
        SceneObject* o = add(parent, name, r);
        o->addComponent<Image>();
        auto* b = o->addComponent<Button>();
        // The name is copied into the listener because the pointer may not last: the row buttons
        // pass the c_str() of a temporary string that is gone once the call's statement ends.
        b->onClick.listen([this, n = std::string(name)](const Value&) { clicks += n + " "; });
        return b;
    }
    void frame() { engine.frame(1.0 / 60); }
    // Down and up each get a frame of their own, so the press is seen before the release and the
    // next tap of the same key counts as a new press.
    void tap(const char* key) {
        engine.input().keyDown(key);
        frame();
        engine.input().keyUp(key);
        frame();
    }

    Engine engine;
    PointerRouter router{engine};
    UiFocus focus{engine};
    Button *play = nullptr, *other = nullptr, *close = nullptr;
    Button* row[6] = {};
    Slider* volume = nullptr;
    ScrollRect* scroll = nullptr;
    SceneObject* popup = nullptr;
    std::string clicks;
};

TEST_F(UiFocusTest, TheFocusStartsOnTheMainActionAndMovesToTheNearestThatWay) {
    EXPECT_EQ(focus.focused(), play);
    EXPECT_FALSE(focus.ringShown()) << "no ring until a key is used";
    tap("right");
    EXPECT_EQ(focus.focused(), other);
    EXPECT_TRUE(focus.ringShown());
    tap("right");
    EXPECT_EQ(focus.focused(), other) << "nothing further right: it stays";
    tap("down");
    // Volume lies below Other and overlaps it in x, 100 to 500 against 400 to 600. While it has
    // the focus, right changes its value by 0.05 and does not look for a neighbour.
    EXPECT_EQ(focus.focused(), volume);
    tap("right");
    EXPECT_NEAR(volume->value(), 0.05f, 1e-5) << "left and right move a slider";
    tap("up");
    tap("left");
    EXPECT_EQ(focus.focused(), play);
    tap("return");
    EXPECT_EQ(clicks, "Play ");
}

TEST_F(UiFocusTest, APopupTakesTheFocusAndBackClosesIt) {
    popup->setActive(true);
    frame();
    EXPECT_EQ(focus.focused(), close);
    tap("left");
    EXPECT_EQ(focus.focused(), close) << "the page under the backdrop is out of reach";
    tap("escape");
    EXPECT_EQ(clicks, "Close ");
    EXPECT_FALSE(popup->activeSelf());
    // The popup was hidden by a click during the tap; a further frame makes sure the focus has
    // been chosen again from the widgets still in reach.
    frame();
    EXPECT_EQ(focus.focused(), play) << "back on the page's main action";
    tap("escape");
    EXPECT_EQ(clicks, "Close ") << "a page without a back button ignores back";
}

TEST_F(UiFocusTest, AWidgetInAScrollViewScrollsIntoViewWhenFocused) {
    focus.focus(row[1]);
    for (int i = 0; i < 4; ++i) tap("right");
    EXPECT_EQ(focus.focused(), row[5]) << "past the view's edge, one by one";
    // Row5's right edge is at 1190, so the smallest scroll that shows it is 1190 - 400 = 790 of
    // the 800 available. Centring the button or running to the end would give 1 instead.
    EXPECT_NEAR(scroll->position(), 790.0f / 800, 1e-4) << "just far enough to show its right edge";
    tap("return");
    EXPECT_EQ(clicks, "Row5 ");
}

}  // namespace
}  // namespace skid
