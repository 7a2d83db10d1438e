/*
 * Exercises pointer and key input end to end on a headless engine, through both script commands
 * and direct touch calls. The fixture places widgets at fixed canvas rectangles, and their
 * listeners bump counters that the tests compare after frames have run. Script text goes through a
 * runner whose step callback advances the same engine, so widget state carries over from one
 * script to the next within a test. Touch calls made directly on the input need a frame before
 * their effect is read. The table at the end feeds malformed commands through the same path and
 * expects exit code 2.
 */
#include <gtest/gtest.h>

#include "platform/app/HeadlessApp.h"
#include "platform/app/ScriptRunner.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"

namespace skid {
namespace {

// Counts how many frames a key was seen held.
class KeyWatcher : public ComponentOf<KeyWatcher> {
    SKID_COMPONENT(KeyWatcher)
public:
    int heldFrames = 0, presses = 0, releases = 0;
    void update() override {
        Input& in = engine().input();
        // The key query is added as a number, so a frame with the key down adds one. The two edge
        // counters below work the same way, which lets a test tell one long hold from repeated
        // presses.
        heldFrames += in.key("space");
        presses += in.keyPressed("space");
        releases += in.keyReleased("space");
    }
};

class PointerRouterTest : public ::testing::Test {
protected:
    // The rectangles are kept apart so that a coordinate picks out one widget; the exception is
    // Under, which the open list overlaps on purpose. Each widget also gets an Image beside its
    // control. The closing frame runs the new objects once before a test sends input.
    void SetUp() override {
        SceneObject* canvas = engine.createObject("Canvas");
        canvas->addComponent<Canvas>();
        play = add(canvas, "Play", {100, 100, 200, 100});
        play->addComponent<Image>();
        play->addComponent<Button>()->onClick.listen([this](const Value&) { ++playClicks; });
        other = add(canvas, "Other", {400, 100, 200, 100});
        other->addComponent<Image>();
        other->addComponent<Button>()->onClick.listen([this](const Value&) { ++otherClicks; });
        SceneObject* s = add(canvas, "Volume", {100, 400, 400, 40});
        s->addComponent<Image>();
        slider = s->addComponent<Slider>();
        slider->onPress.listen([this](const Value&) { ++sliderPresses; });
        slider->onRelease.listen([this](const Value&) { ++sliderReleases; });
        SceneObject* d = add(canvas, "Quality", {700, 400, 200, 50});
        d->addComponent<Image>();
        dropdown = d->addComponent<Dropdown>();
        // The list opens below the closed box, which ends at y 450, in rows 50 high. Row 2,
        // "High", therefore spans 550 to 600 and shares y 550 to 570 with the Under button.
        dropdown->options = {"Low", "Medium", "High"};
        // A button that the open list covers (rows at y 450..600).
        SceneObject* under = add(canvas, "Under", {700, 520, 200, 50});
        under->addComponent<Image>();
        under->addComponent<Button>()->onClick.listen([this](const Value&) { ++underClicks; });
        watcher = engine.createObject("Watcher")->addComponent<KeyWatcher>();
        engine.frame(1.0 / 60);
    }
    SceneObject* add(SceneObject* parent, const char* name, Rect r) {
        SceneObject* o = engine.createObject(name, parent);
        o->addComponent<RectTransform>()->place(r.x, r.y, r.w, r.h);
        return o;
    }
    // A fresh runner is built for each call, but the engine is the fixture's own, so an opened
    // dropdown or a moved slider is still there for the next script. The step of 1/60 second
    // matches the 60 given to the runner; half a second of script time is then 30 frames.
    ScriptRunner::Result run(const std::string& text) {
        ScriptRunner runner(engine, 60, [this] { engine.frame(1.0 / 60); });
        HeadlessApp::installCommands(runner);
        return runner.runText(text, "t.skid");
    }
    void frame() { engine.frame(1.0 / 60); }

    Engine engine;
    // Declared after the engine because it is built from it; members are destroyed in reverse
    // order, so the router goes first.
    PointerRouter router{engine};
    SceneObject *play = nullptr, *other = nullptr;
    Slider* slider = nullptr;
    Dropdown* dropdown = nullptr;
    KeyWatcher* watcher = nullptr;
    int playClicks = 0, otherClicks = 0, underClicks = 0, sliderPresses = 0, sliderReleases = 0;
};

TEST_F(PointerRouterTest, TapsAndDragsPressWhatAPlayerWould) {
    // The first tap hits the middle of Play, the second lands on bare canvas, and the drag starts
    // on Play and ends at x 500, inside Other (400 to 600). One click in total means that press
    // and release must fall on the same button.
    auto r = run("tap 200 150\ntap 10 10\ndrag 150 150 500 150 0.2\n");
    ASSERT_EQ(r.exitCode, 0) << r.message;
    EXPECT_EQ(playClicks, 1);  // the drag began on Play but ended on Other: neither clicks
    EXPECT_EQ(otherClicks, 0);
    EXPECT_FALSE(play->getComponent<Button>()->pressed());

    r = run("drag 100 420 400 420 0.5\n");
    ASSERT_EQ(r.exitCode, 0) << r.message;
    // The slider runs from x 100 to 500, so letting go at 400 gives (400 - 100) / 400 = 0.75. The
    // whole drag counts as one press and one release, however many frames it spans.
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4);
    EXPECT_EQ(sliderPresses, 1);
    EXPECT_EQ(sliderReleases, 1);
}

// Two fingers press different buttons in the same frame, and lifting one must click only its own
// button while the other stays pressed. Cancelling the remaining finger clears both the pressed
// state and the over-UI answer without a click.
TEST_F(PointerRouterTest, FingersAreIndependentAndAQuickClickBetweenFramesCounts) {
    Input& in = engine.input();
    in.touchBegin(1, {200, 150});
    in.touchBegin(2, {500, 150});
    frame();
    EXPECT_TRUE(router.overUi(1));
    EXPECT_TRUE(play->getComponent<Button>()->pressed());
    in.touchEnd(2, {500, 150});
    frame();
    EXPECT_EQ(otherClicks, 1);
    EXPECT_EQ(playClicks, 0);
    in.touchCancel(1);  // the window lost focus: no click
    frame();
    EXPECT_EQ(playClicks, 0);
    EXPECT_FALSE(play->getComponent<Button>()->pressed());
    EXPECT_FALSE(router.overUi(1));

    // Begin and end arrive with no frame between them. The router must handle the queued pair in
    // order; looking only at whether the finger is down at frame time would miss the click.
    in.touchBegin(0, {200, 150});
    in.touchEnd(0, {200, 150});
    frame();
    EXPECT_EQ(playClicks, 1);
}

TEST_F(PointerRouterTest, AnOpenDropdownListTakesTheNextPress) {
    auto r = run("tap 800 425\n");
    ASSERT_EQ(r.exitCode, 0) << r.message;
    ASSERT_TRUE(dropdown->expanded);
    // At y 560 the point is inside both row 2 and the Under button, so this checks that the list
    // gets the press and does not let it through.
    r = run("tap 800 560\n");  // row 2 (550..600), over the Under button
    ASSERT_EQ(r.exitCode, 0) << r.message;
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_FALSE(dropdown->expanded);
    EXPECT_EQ(underClicks, 0);

    // The second tap is on Play, yet Play must not click: closing the list uses up the press. The
    // chosen value stays at 2 because no row was hit.
    r = run("tap 800 425\ntap 200 150\n");  // a press beside the open list only closes it
    ASSERT_EQ(r.exitCode, 0) << r.message;
    EXPECT_FALSE(dropdown->expanded);
    EXPECT_EQ(playClicks, 0);
    EXPECT_EQ(dropdown->value(), 2);
}

// Scroll position runs from 0 to 1 over the hidden width, here 1200 - 400 = 800. The swipe moves
// the finger 380 to the left, so the position at release should be near 380 / 800 = 0.475.
TEST_F(PointerRouterTest, ASwipeOverButtonsInAScrollViewScrollsItWithoutAClick) {
    // A view 400 wide over content 1200 wide, full of buttons (at y 600, clear of the rest).
    SceneObject* canvas = engine.find("Canvas");
    SceneObject* view = add(canvas, "View", {0, 600, 400, 100});
    view->addComponent<Image>();
    view->addComponent<RectMask>();
    SceneObject* content = add(view, "Content", {0, 0, 1200, 100});
    int clicks = 0;
    for (int i = 0; i < 6; ++i) {
        SceneObject* b = add(content, "Item", {float(i) * 200, 0, 180, 100});
        b->addComponent<Image>();
        b->addComponent<Button>()->onClick.listen([&clicks](const Value&) { ++clicks; });
    }
    auto* scroll = view->addComponent<ScrollRect>();
    scroll->content = content;
    frame();

    auto r = run("tap 90 650\ndrag 390 650 10 650 0.3\n");
    ASSERT_EQ(r.exitCode, 0) << r.message;
    EXPECT_EQ(clicks, 1);  // the tap clicked; the swipe did not
    // The content follows the finger, then glides on after the release and comes to rest.
    EXPECT_NEAR(scroll->position(), 380.0f / 800.0f, 0.05f);
    r = run("frames 120\n");
    EXPECT_GT(scroll->position(), 380.0f / 800.0f + 0.1f);
    // The comparison is exact, so the glide has to end at a true zero within the 120 frames (two
    // seconds), not merely fade towards it.
    EXPECT_EQ(scroll->flingSpeed(), 0.0f);
    // A press that wanders less than a tap's slack still clicks.
    scroll->setPosition(0);
    // The content is back at its start, so both ends of this 10-unit drag lie on the first button,
    // which spans x 0 to 180. The count goes from 1 to 2.
    r = run("drag 90 650 100 650 0.1\n");
    ASSERT_EQ(r.exitCode, 0) << r.message;
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerRouterTest, KeysAreHeldForTheFramesOfAHold) {
    // The hold covers 0.5 x 60 = 30 frames and the explicit down and up enclose 2 more. The single
    // frames after each release give the watcher an update in which to see the release edge.
    auto r = run("hold space 0.5\nframes 1\nkey down space\nframes 2\nkey up space\nframes 1\n");
    ASSERT_EQ(r.exitCode, 0) << r.message;
    EXPECT_EQ(watcher->heldFrames, 30 + 2);
    EXPECT_EQ(watcher->presses, 2);
    EXPECT_EQ(watcher->releases, 2);
}

struct BadLine {
    const char* line;
    const char* message;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadLine.
// Without it a failure would print the struct as raw bytes.
void PrintTo(const BadLine& b, std::ostream* os) {
    *os << b.message;
}

// Mixing in the parameter interface reuses the whole fixture, so each bad line runs against a
// newly built canvas and engine.
class InputCommandErrors : public PointerRouterTest, public ::testing::WithParamInterface<BadLine> {};

// The expected text is searched for within the message, so a table row needs only the telling part
// and survives changes to the wording around it.
TEST_P(InputCommandErrors, StopWithExitTwo) {
    auto r = run(GetParam().line);
    EXPECT_EQ(r.exitCode, 2) << r.message;
    EXPECT_NE(r.message.find(GetParam().message), std::string::npos) << r.message;
}

// Key names are case-sensitive: "Space" is refused although "space" works in the test above. The
// first row fails because x 1300 is past the canvas width of 1280.
INSTANTIATE_TEST_SUITE_P(Table, InputCommandErrors,
                         ::testing::Values(BadLine{"tap 1300 10", "off the 1280x720 canvas"},
                                           BadLine{"tap 10", "usage: tap X Y"},
                                           BadLine{"drag 0 0 10 10 -1", "negative time"},
                                           BadLine{"key down Space", "unknown key \"Space\""},
                                           BadLine{"key sideways up", "usage: key down|up|press KEY"},
                                           BadLine{"hold jump 1", "unknown key"},
                                           BadLine{"screenshot \"a.png\"", "needs the window face"}),
                         [](const ::testing::TestParamInfo<BadLine>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names and needs them unique. The messages hold spaces and quotes,
                             // so the row index is used.
                             return "line" + std::to_string(info.index);
                         });

}  // namespace
}  // namespace skid
