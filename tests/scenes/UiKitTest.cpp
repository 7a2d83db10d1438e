// followEdges and FitWidth: a layout written on the 16:9 canvas keeps every box in place there,
// and on a 4:3 or 21:9 canvas keeps what sits at an edge at that edge, what is centred in the
// middle, and a row too wide for the canvas shrunk, drawn and pressed alike.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/CanvasSize.h"
#include "platform/ui/FitWidth.h"
#include "platform/ui/NarrowLayout.h"
#include "platform/ui/UiSystem.h"
#include "scenes/UiKit.h"

namespace skid {
namespace {

struct Layout {
    Engine e;
    SceneObject* canvas = ui::canvas(e, "Canvas");
    SceneObject* page = ui::box(e, "Page", canvas, 0, 0, 1280, 720);
    Button* back = ui::button(e, "Back", page, 30, 610, 220, 80, "BACK");
    Button* play = ui::button(e, "Play", page, 460, 330, 360, 130, "PLAY");
    Button* next = ui::button(e, "Next", page, 1040, 610, 220, 80, "NEXT");
    Text* hint = ui::label(e, "Hint", page, 24, 60, 900, 30, "a long line at the left", 20, TextAlign::Left);
    SceneObject* panel = ui::image(e, "Panel", page, 340, 130, 600, 460, ui::colour::Panel);
    SceneObject* inPanel = ui::box(e, "InPanel", panel, 400, 20, 100, 80);

    Layout() { ui::followEdges(canvas); }
    static Rect at(Component* c) { return c->object()->getComponent<RectTransform>()->rect(); }
    static Rect at(SceneObject* o) { return o->getComponent<RectTransform>()->rect(); }
};

TEST(UiKitTest, FollowEdgesKeepsEdgesAndCentresAtEveryWidthAndMovesNothingAt16By9) {
    Layout l;
    struct Case {
        float width;
        float playX, nextX, panelX;
    };
    for (const Case& c : {Case{1280, 460, 1040, 340}, Case{960, 300, 720, 180}, Case{1680, 660, 1440, 540}}) {
        SCOPED_TRACE(c.width);
        CanvasSize::set(l.e, c.width);
        EXPECT_EQ(Layout::at(l.page), (Rect{0, 0, c.width, 720}));
        EXPECT_EQ(Layout::at(l.back), (Rect{30, 610, 220, 80}));
        EXPECT_EQ(Layout::at(l.play), (Rect{c.playX, 330, 360, 130}));
        EXPECT_EQ(Layout::at(l.next), (Rect{c.nextX, 610, 220, 80}));
        EXPECT_EQ(Layout::at(l.hint).x, 24);  // by the side its text is aligned to
        EXPECT_EQ(Layout::at(l.panel).x, c.panelX);
        EXPECT_EQ(Layout::at(l.inPanel).x, c.panelX + 400);  // a panel moves as one
    }
}

TEST(UiKitTest, ARowTooWideForTheCanvasShrinksAndIsPressedWhereItIsDrawn) {
    Engine e;
    SceneObject* canvas = ui::canvas(e, "Canvas");
    SceneObject* row = ui::box(e, "Row", canvas, 95, 200, 1090, 380);
    auto* fit = row->addComponent<FitWidth>();
    Button* first = ui::button(e, "First", row, 0, 0, 330, 380, "");
    Button* last = ui::button(e, "Last", row, 760, 0, 330, 380, "");
    ui::followEdges(canvas);
    e.frame(1.0 / 60);
    EXPECT_FLOAT_EQ(fit->scale(), 1);
    CanvasSize::set(e, 960);
    e.frame(1.0 / 60);
    const float s = (960.0f - 2 * fit->margin) / 1090.0f;
    EXPECT_NEAR(fit->scale(), s, 1e-4);
    Rect shown = UiSystem::shownRect(*last->object());
    EXPECT_NEAR(shown.x + shown.w, 960 - fit->margin, 0.01);
    EXPECT_NEAR(shown.w, 330 * s, 0.01);
    // A press on what is drawn reaches it; one where the full-size button would have been does not.
    EXPECT_EQ(UiSystem::target(e, shown.center()), last);
    EXPECT_EQ(UiSystem::target(e, {UiSystem::shownRect(*first->object()).x + 5, 390}), first);
    EXPECT_EQ(UiSystem::pressButton(e, *last->object()), "");
    EXPECT_EQ(UiSystem::target(e, {100, 210}), nullptr);  // inside the full-size first button only
    // Back at 16:9 it is full size again.
    CanvasSize::set(e, 1280);
    e.frame(1.0 / 60);
    EXPECT_FLOAT_EQ(fit->scale(), 1);
    EXPECT_EQ(UiSystem::shownRect(*last->object()), (Rect{855, 200, 330, 380}));
}

TEST(UiKitTest, ARowThatWouldShrinkPastAFingerWrapsAndComesBackOnAWideCanvas) {
    Engine e;
    SceneObject* canvas = ui::canvas(e, "Canvas");
    SceneObject* bar = ui::box(e, "Bar", canvas, 600, 0, 656, 200);
    auto* wrap = bar->addComponent<NarrowLayout>();
    wrap->belowWidth = 1100;
    Button* a = ui::iconButton(e, "A", bar, 0, 20, 76, "");
    Button* b = ui::iconButton(e, "B", bar, 580, 20, 76, "");
    wrap->add(a->object(), {580, 110, 76, 76});
    ui::followEdges(canvas);  // the bar keeps to the right edge
    e.frame(1.0 / 60);
    EXPECT_EQ(UiSystem::shownRect(*a->object()), (Rect{600, 20, 76, 76}));
    CanvasSize::set(e, 960);
    e.frame(1.0 / 60);
    EXPECT_TRUE(wrap->narrow());
    EXPECT_EQ(UiSystem::shownRect(*a->object()), (Rect{860, 110, 76, 76}));  // under B, full size
    EXPECT_EQ(UiSystem::shownRect(*b->object()), (Rect{860, 20, 76, 76}));
    EXPECT_EQ(UiSystem::target(e, {898, 148}), a);
    CanvasSize::set(e, 1100);
    e.frame(1.0 / 60);
    EXPECT_FALSE(wrap->narrow());
    EXPECT_EQ(UiSystem::shownRect(*a->object()), (Rect{420, 20, 76, 76}));
}

}  // namespace
}  // namespace skid
