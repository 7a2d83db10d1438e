/*
 * Runs tweens through a real engine, frame by frame, and checks the transforms, colours and
 * callbacks they drive. Each test builds a tween, steps a chosen number of frames of 1/60 s and
 * compares the result with a value worked out by hand, so durations are picked to be whole numbers
 * of frames. Linear easing is used where the timing is the point, since progress then equals
 * elapsed time over duration. The two small components receive callbacks by name and create tweens
 * from inside a running frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/Probe.h"

namespace skid {
namespace {

using test::frames;

// Receives tween callbacks by name, as a results panel would.
class TweenListener : public ComponentOf<TweenListener> {
    SKID_COMPONENT(TweenListener)
public:
    std::vector<int> values;
    int completed = 0;
    void UpdateValue(int v) { values.push_back(v); }
    void Done() { ++completed; }
    // The strings registered here are the ones the tests pass to onUpdate and onComplete; a method
    // left out could not be found by name.
    static void describe(TypeBuilder<TweenListener>& t) {
        t.op("UpdateValue", &TweenListener::UpdateValue);
        t.op("Done", &TweenListener::Done);
    }
};

// Runs a step in its first update, to make tweens from inside a frame as game code does.
class TweenStarter : public ComponentOf<TweenStarter> {
    SKID_COMPONENT(TweenStarter)
public:
    std::function<void(TweenStarter&)> onFirstUpdate;
    void update() override {
        // The function is taken out before it is called, so later updates find it empty and do
        // nothing, and the call may set a new one without destroying the function that is running.
        if (auto fn = std::exchange(onFirstUpdate, nullptr)) fn(*this);
    }
    uint64_t frame() const { return engine().time().frameCount; }
};

// Difference of two angles in degrees, the short way round.
float angleGap(float a, float b) {
    // Euler angles may come back as 345 where a test says -15: the difference is 360, fmod makes
    // it 0 and the gap is 0. For 350 and 10 the difference is 340, and the gap 20.
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

class TweenTest : public ::testing::Test {
protected:
    // Must be declared before obj, whose initialiser uses it. Each test gets its own engine, so
    // frame counts and running tweens do not carry over.
    Engine engine;
    SceneObject* obj = engine.createObject("Obj");
    TweenManager& tweens() { return TweenManager::of(engine); }
    Vec3 scale() const { return obj->transform().localScale; }
};

TEST_F(TweenTest, DefaultsAreOutExpoOverOneSecondInWorldSpaceAndLandExactly) {
    SceneObject* parent = engine.createObject("Parent");
    parent->transform().localPosition = {100, 0, 0};
    obj->setParent(parent, false);
    int done = 0;
    // Neither a duration nor an ease is given, so the numbers below pin the defaults. Half way,
    // out-expo has covered 31/32 of the distance, which puts x at 109.6875.
    Tween::moveTo(obj, {110, 0, 0}).onComplete([&] { ++done; });

    frames(engine, 30);
    EXPECT_NEAR(obj->transform().position().x, 100 + 10 * (1 - 1.0 / 32), 1e-4) << "out-expo at half time";
    // 59 of the 60 frames have now run; the tween must still be alive one frame before its end.
    frames(engine, 29);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(Tween::isTweening(obj));
    frames(engine, 1);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Tween::isTweening(obj));
    EXPECT_FLOAT_EQ(obj->transform().position().x, 110) << "world space: the parent's offset counts";
    EXPECT_FLOAT_EQ(obj->transform().localPosition.x, 10);
    frames(engine, 30);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, LocalMoveOnOneAxisLeavesTheOtherAxesToOthers) {
    SceneObject* parent = engine.createObject("Parent");
    parent->transform().localPosition = {100, 0, 0};
    obj->setParent(parent, false);
    obj->transform().localPosition = {0, 119, 0};
    // 1.1 s is 66 frames, so 33 frames are half way. The target's y of 0 must be ignored because
    // only x is driven.
    Tween::moveTo(obj, {500, 0, 0}, 1.1).local().axes(Axes::X).ease(Ease::Linear);

    frames(engine, 33);
    EXPECT_NEAR(obj->transform().localPosition.x, 250, 1e-3);
    EXPECT_FLOAT_EQ(obj->transform().localPosition.y, 119);
    obj->transform().localPosition.y = 50;  // someone else moves the label up meanwhile
    frames(engine, 33);
    EXPECT_EQ(obj->transform().localPosition, (Vec3{500, 50, 0}));
}

TEST_F(TweenTest, SpringScalePingPongsForeverBetweenStartAndTarget) {
    obj->transform().localScale = {1, 1, 2};
    // The target's z differs from the starting z of 2, so a tween that wrongly drove z would show
    // up in the last check.
    Tween::scaleTo(obj, {1.1f, 1.1f, 1}, 0.25).axes(Axes::XY).ease(Ease::Spring).loop(LoopType::PingPong);
    auto expectX = [&](double progress) {
        EXPECT_NEAR(scale().x, 1 + 0.1 * easeValue(Ease::Spring, progress), 1e-5);
    };

    frames(engine, 6);  // 0.1 s: 0.4 of the way there
    expectX(0.4);
    EXPECT_FLOAT_EQ(scale().y, scale().x);
    // On the way back the curve is read at 1 - 0.4 = 0.6. Easing the return as a fresh pass from
    // target to start would give another value, as the spring is not symmetric.
    frames(engine, 15);  // 0.35 s: 0.4 of the way back, the way there played in reverse
    expectX(0.6);
    frames(engine, 9);  // 0.5 s: home
    EXPECT_NEAR(scale().x, 1, 1e-5);
    frames(engine, 6);  // 0.6 s: out again
    expectX(0.4);
    // Ten more seconds are forty more passes, enough to show that a loop without a count does not
    // run out.
    frames(engine, 600);
    EXPECT_TRUE(Tween::isTweening(obj));
    EXPECT_FLOAT_EQ(scale().z, 2) << "z is not driven";
}

TEST_F(TweenTest, PunchScaleRingsFromItsStartingScaleAndLoops) {
    Tween::punchScale(obj, {0.1f, 0.1f, 0.1f}, 0.5).local().loop(LoopType::Loop);
    // The factor 0.1 is the punch amount, added to the starting scale of 1. At p = 0.1 the offset
    // is about 0.043; at p = 0.3 the sine has made one full turn and the offset is 0.
    auto punch = [](double p) {
        return 0.1 * std::pow(2, -10 * p) * std::sin(p * 2 * std::numbers::pi / 0.3);
    };

    frames(engine, 3);  // p = 0.1
    EXPECT_NEAR(scale().x, 1 + punch(0.1), 1e-5);
    frames(engine, 6);  // p = 0.3
    EXPECT_NEAR(scale().z, 1 + punch(0.3), 1e-5);
    // The punch curve is 0 at both ends, so the scale is 1 here whether this frame counts as the
    // end of one pass or the start of the next.
    frames(engine, 21);  // 0.5 s: the first punch is over
    EXPECT_NEAR(scale().x, 1, 1e-5);
    frames(engine, 3);  // and the next one rings the same from the same base
    EXPECT_NEAR(scale().x, 1 + punch(0.1), 1e-5);
    frames(engine, 600);
    EXPECT_TRUE(Tween::isTweening(obj));
}

TEST_F(TweenTest, LoopRestartsAndPingPongComesBackCountingPasses) {
    struct Case {
        const char* name;
        LoopType type;
        // 0 means without end. For ping-pong, the way out and the way back count as one pass each.
        int passes;
        int frames;
        float x;
        bool running;
    };
    // A pass lasts 60 frames. After 75 frames, 1.25 passes, a loop is at 2.5 and a ping-pong at 10
    // - 2.5 = 7.5; after 135 frames the ping-pong is a quarter into its third pass, outward again,
    // at 2.5.
    const Case cases[] = {
        {"loop restarts from the start", LoopType::Loop, 0, 75, 2.5f, true},
        {"ping-pong is on its way back", LoopType::PingPong, 0, 75, 7.5f, true},
        {"ping-pong back out again", LoopType::PingPong, 0, 135, 2.5f, true},
        {"three loops end at the end", LoopType::Loop, 3, 180, 10, false},
        {"two ping-pong passes end home", LoopType::PingPong, 2, 120, 0, false},
        {"three ping-pong passes end out", LoopType::PingPong, 3, 180, 10, false},
        {"no loop ignores a count", LoopType::None, 5, 60, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* o = engine.createObject(c.name);
        int done = 0;
        Tween::moveBy(o, {10, 0, 0}, 1).ease(Ease::Linear).loop(c.type, c.passes).onComplete([&] { ++done; });
        frames(engine, c.frames);
        EXPECT_NEAR(o->transform().position().x, c.x, 1e-4);
        EXPECT_EQ(Tween::isTweening(o), c.running);
        EXPECT_EQ(done, c.running ? 0 : 1);
        // Another full pass: finished tweens must not report again, and endless ones must not
        // report at the end of a pass.
        frames(engine, 60);
        EXPECT_EQ(done, c.running ? 0 : 1) << "completes once";
        // Ends the endless tweens, which would otherwise keep running through the later cases.
        engine.destroy(o);
    }
}

TEST_F(TweenTest, ANewTweenOfTheSameKindReplacesTheRunningOne) {
    int firstDone = 0, secondDone = 0;
    Tween::moveTo(obj, {10, 0, 0}, 1).ease(Ease::Linear).onComplete([&] { ++firstDone; });
    frames(engine, 30);
    // Begins at x = 5, where the first tween has got to, and so has to bring x back to 0 as well
    // as move z.
    Tween::moveTo(obj, {0, 0, 20}, 1).ease(Ease::Linear).onComplete([&] { ++secondDone; });
    Tween::scaleTo(obj, {2, 2, 2}, 1).ease(Ease::Linear);  // another kind runs alongside
    frames(engine, 1);
    // One move and one scale; a first move still running would make it three.
    EXPECT_EQ(tweens().count(), 2u);
    frames(engine, 60);
    EXPECT_EQ(firstDone, 0) << "a replaced tween never completes";
    EXPECT_EQ(secondDone, 1);
    EXPECT_EQ(obj->transform().position(), (Vec3{0, 0, 20}));
    EXPECT_EQ(scale(), (Vec3{2, 2, 2}));

    // Scale tweens on separate axes do not replace each other.
    SceneObject* strip = engine.createObject("Strip");
    // The zeros on the other axes are not targets: z stays at 1, and y is left to the second
    // tween. Had either tween replaced the other, 3 or 4 would be missing at the end.
    Tween::scaleTo(strip, {3, 0, 0}).axes(Axes::X).ease(Ease::Linear);
    Tween::scaleTo(strip, {0, 4, 0}).axes(Axes::Y).ease(Ease::Linear);
    frames(engine, 60);
    EXPECT_EQ(strip->transform().localScale, (Vec3{3, 4, 1}));
}

TEST_F(TweenTest, ADelayedTweenReplacesTheRunningOneOnlyWhenItBegins) {
    // A score label pops up slowly and, 1.5 s later, settles back fast.
    int settled = 0;
    // With the default out-expo, one second of three brings the scale to about 1.45, which is why
    // 1.4 is a fair bound below.
    Tween::scaleTo(obj, {1.5f, 1.5f, 1}, 3).axes(Axes::XY);
    Tween::scaleTo(obj, {1, 1, 1}, 0.2).delay(1.5).axes(Axes::XY).onComplete([&] { ++settled; });
    frames(engine, 60);
    EXPECT_GT(scale().x, 1.4f) << "the pop runs while the settle waits";
    // A tween still waiting out its delay is counted too.
    EXPECT_EQ(tweens().count(), 2u);
    // Now at 1.6 s, 0.1 s into the settle. The pop left alone would stand near 1.49, so a scale
    // below 1.45 shows that the settle is driving.
    frames(engine, 36);
    EXPECT_EQ(tweens().count(), 1u) << "the settle began and took over";
    EXPECT_LT(scale().x, 1.45f);
    frames(engine, 6);  // 1.7 s
    EXPECT_EQ(settled, 1);
    EXPECT_EQ(scale(), (Vec3{1, 1, 1}));
}

TEST_F(TweenTest, IgnoreTimeScaleTweensRunAtTimeScaleZero) {
    SceneObject* scaled = engine.createObject("Scaled");
    // Both tweens are made while scaled time stands still; only the one that ignores the time
    // scale may move.
    engine.setTimeScale(0);
    Tween::moveTo(obj, {10, 0, 0}, 0.5).ignoreTimeScale().delay(0.25).ease(Ease::Linear);
    Tween::moveTo(scaled, {10, 0, 0}, 0.5).ease(Ease::Linear);
    frames(engine, 15);
    EXPECT_FLOAT_EQ(obj->transform().position().x, 0) << "its delay counts unscaled time";
    // 30 frames are 0.5 s of unscaled time: 0.25 s of delay, then half of the 0.5 s move.
    frames(engine, 15);
    EXPECT_NEAR(obj->transform().position().x, 5, 1e-4);
    frames(engine, 15);
    EXPECT_FLOAT_EQ(obj->transform().position().x, 10);
    EXPECT_FALSE(Tween::isTweening(obj));
    EXPECT_FLOAT_EQ(scaled->transform().position().x, 0) << "a scaled tween is frozen";
    // At double speed 15 frames give 0.5 s of scaled time, the whole length of the frozen tween,
    // which has lost nothing by waiting.
    engine.setTimeScale(2);
    frames(engine, 15);
    EXPECT_FLOAT_EQ(scaled->transform().position().x, 10);
}

TEST_F(TweenTest, TweensMadeInAFrameSeeNoneOfItsTimeAndZeroLengthsFinishAtTheNextPass) {
    auto* starter = obj->addComponent<TweenStarter>();
    SceneObject* slow = engine.createObject("Slow");
    // 0 stands for not yet done, as the first frame is number 1.
    uint64_t zeroDone = 0, chainedDone = 0, slowDone = 0;
    // Runs in the component's update, before the same frame's tween pass. The callbacks keep a
    // reference to s, the component itself, which lives on after this function returns.
    starter->onFirstUpdate = [&](TweenStarter& s) {
        Tween::moveTo(slow, {1, 0, 0}, 0.5).onComplete([&] { slowDone = s.frame(); });
        Tween::moveTo(obj, {7, 0, 0}, 0).onComplete([&] {
            zeroDone = s.frame();
            // Made inside the pass: waits for the next one.
            Tween::scaleTo(obj, {9, 9, 9}, 0).delay(0).onComplete([&] { chainedDone = s.frame(); });
        });
    };
    frames(engine, 1);
    EXPECT_EQ(zeroDone, 1u) << "made in update, finished in the same frame's tween pass";
    EXPECT_FLOAT_EQ(obj->transform().position().x, 7);
    EXPECT_EQ(chainedDone, 0u);
    frames(engine, 1);
    EXPECT_EQ(chainedDone, 2u);
    EXPECT_EQ(scale().x, 9);
    // 30 frames have run in all, but the slow tween was made in the first and counts only the 29
    // after it, one short of its 0.5 s.
    frames(engine, 28);
    EXPECT_EQ(slowDone, 0u);
    frames(engine, 1);
    EXPECT_EQ(slowDone, 31u) << "30 frames of 1/60 s after the frame that made it";
}

TEST_F(TweenTest, TweensDieWithTheirObjectAndStopLeavesThemWhereTheyAre) {
    int done = 0;
    Tween::moveTo(obj, {10, 0, 0}).onComplete([&] { ++done; });
    frames(engine, 10);
    // After 10 of 60 frames the tween is still running, so the completion must be dropped rather
    // than called early.
    engine.destroy(obj);
    frames(engine, 60);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(tweens().count(), 0u);

    SceneObject* button = engine.createObject("Button");
    Tween::scaleTo(button, {2, 2, 2}, 1).ease(Ease::Linear).onComplete([&] { ++done; });
    Tween::rotateBy(button, {0, 90, 0}, 1);
    frames(engine, 30);
    // Stops tweens of both kinds at once, half way through. The scale stays at 1.5, and stopping
    // does not count as completing.
    Tween::stop(button);
    EXPECT_FALSE(Tween::isTweening(button));
    frames(engine, 60);
    EXPECT_NEAR(button->transform().localScale.x, 1.5f, 1e-4);
    EXPECT_EQ(done, 0);

    // A callback target that dies is skipped.
    auto* listener = button->addComponent<TweenListener>();
    Tween::scaleTo(button, {1, 1, 1}, 0.1).onComplete(*listener, "Done");
    // Only the component goes; the button and its tween stay. The tween therefore still runs its 6
    // frames and ends, with nobody to tell.
    engine.destroy(listener);
    frames(engine, 10);
    EXPECT_FALSE(Tween::isTweening(button));
}

TEST_F(TweenTest, ValueTweenCallsUpdateByNameWithTheValueAndEndsOnTheTarget) {
    auto* panel = obj->addComponent<TweenListener>();
    Tween::value(*panel, 0, 5000, 1).onUpdate("UpdateValue").onComplete("Done");
    frames(engine, 60);
    // One call for each frame, the last with the final value; making the tween does not itself
    // call back.
    ASSERT_EQ(panel->values.size(), 60u);
    EXPECT_TRUE(std::is_sorted(panel->values.begin(), panel->values.end()));
    EXPECT_EQ(panel->values.back(), 5000) << "the count reaches the target within 1 s";
    EXPECT_EQ(panel->completed, 1);

    // Made on an object, a callback by name reaches every component there that has it.
    SceneObject* slider = engine.createObject("Slider");
    auto* a = slider->addComponent<TweenListener>();
    auto* b = slider->addComponent<TweenListener>();
    // Outside the range of 10 to 20, so a callback that never ran cannot pass for one that did.
    float last = -1;
    // The second onUpdate adds to the first instead of replacing it. The function gets the value
    // as a float, here 15 after half of the 30 frames.
    Tween::value(slider, 10, 20, 0.5).ease(Ease::Linear).onUpdate("UpdateValue").onUpdate([&](float v) {
        last = v;
    });
    frames(engine, 15);
    EXPECT_NEAR(last, 15, 1e-3);
    EXPECT_EQ(a->values, b->values);
    frames(engine, 15);
    EXPECT_EQ(last, 20);
}

TEST_F(TweenTest, AlphaFadesGraphicsAndOwnMaterialCopies) {
    auto* image = obj->addComponent<Image>();
    // A child of obj, so that the fade has to reach down the hierarchy, which it does unless told
    // otherwise.
    SceneObject* label = engine.createObject("Label", obj);
    auto* text = label->addComponent<Text>();
    text->color.a = 0.5f;
    auto shared = std::make_shared<Material>("Paint");
    auto* mine = obj->addComponent<Renderer>();
    mine->setSharedMaterial(shared);
    auto* other = engine.createObject("Other")->addComponent<Renderer>();
    other->setSharedMaterial(shared);

    Tween::alphaTo(obj, 0, 1.2).ease(Ease::Linear);
    // Half of 1.2 s. The image goes from 1 to 0.5 and the text from 0.5 to 0.25.
    frames(engine, 36);
    EXPECT_NEAR(image->color.a, 0.5f, 1e-4);
    EXPECT_NEAR(text->color.a, 0.25f, 1e-4) << "each colour fades from its own alpha";
    // By now this renderer holds a copy of its own; fading the original would have faded the other
    // renderer too.
    EXPECT_NEAR(mine->sharedMaterial()->color().a, 0.5f, 1e-4);
    EXPECT_EQ(shared->color().a, 1) << "the shared material and its other users are untouched";
    EXPECT_EQ(other->sharedMaterial(), shared);
    frames(engine, 36);
    EXPECT_EQ(image->color.a, 0);
    EXPECT_EQ(text->color.a, 0);

    // The text must stay at 0 this time, as it sits on the child.
    Tween::alphaTo(obj, 1, 0.1).includeChildren(false);
    frames(engine, 6);
    EXPECT_EQ(image->color.a, 1);
    EXPECT_EQ(text->color.a, 0);
}

TEST_F(TweenTest, RotationsTurnTheShortWayAndRotateByAddsWholeTurns) {
    // A pendulum: from -15 to 15 degrees about z and back, 2 s each way.
    obj->transform().setLocalEulerAngles({0, 0, -15});
    // The two ends are 30 degrees apart through 0. Read as 345 and 15, plain interpolation would
    // pass through 180 instead.
    Tween::rotateTo(obj, {0, 0, 15}, 2).local().axes(Axes::Z).ease(Ease::InOutSine).loop(LoopType::PingPong);
    auto z = [&] { return obj->transform().localEulerAngles().z; };
    frames(engine, 60);
    EXPECT_LT(angleGap(z(), 0), 1e-3f) << "through the bottom, not round the top";
    frames(engine, 60);
    EXPECT_LT(angleGap(z(), 15), 1e-3f);
    frames(engine, 120);
    EXPECT_LT(angleGap(z(), -15), 1e-3f);

    // A crane at 95 degrees heading for 85 passes 90, not 270.
    SceneObject* crane = engine.createObject("Crane");
    crane->transform().setLocalEulerAngles({0, 95, 0});
    Tween::rotateTo(crane, {0, 85, 0}, 1).local().axes(Axes::Y).ease(Ease::Linear);
    // The short way is 10 degrees, with 90 in its middle; the long way is 350 and would be at 270
    // now.
    frames(engine, 30);
    EXPECT_LT(angleGap(crane->transform().localEulerAngles().y, 90), 1e-3f);

    SceneObject* spinner = engine.createObject("Spinner");
    int done = 0;
    // A whole turn ends in the orientation it began with, so the amount has to be kept as an
    // angle: a short-way turn between the two ends would not move at all. The quarter and half
    // turn checks below show that it does.
    Tween::rotateBy(spinner, {0, 360, 0}, 1).ease(Ease::Linear).onComplete([&] { ++done; });
    frames(engine, 15);
    EXPECT_LT(angleGap(spinner->transform().eulerAngles().y, 90), 1e-3f);
    frames(engine, 15);
    EXPECT_LT(angleGap(spinner->transform().eulerAngles().y, 180), 1e-3f);
    frames(engine, 30);
    EXPECT_LT(angleGap(spinner->transform().eulerAngles().y, 0), 1e-3f);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, ScaleFromGrowsToTheNormalScaleEvenWhenRepeatedMidway) {
    obj->transform().localScale = {2, 3, 1};
    // Runs from the given scale to the one the object has now: y from 0 to 3 in 30 frames, so the
    // first frame gives 0.1.
    Tween::scaleFrom(obj, {0, 0, 0}, 0.5).axes(Axes::Y).local().ease(Ease::Linear).ignoreTimeScale();
    frames(engine, 1);
    EXPECT_NEAR(scale().y, 3 * (1.0 / 60) / 0.5, 1e-5);
    EXPECT_EQ(scale().x, 2) << "only y grows";
    frames(engine, 14);
    EXPECT_NEAR(scale().y, 1.5f, 1e-4);

    // Shown again mid grow-in: it grows in again, to the normal size, not to the halfway size.
    Tween::scaleFrom(obj, {0, 0, 0}, 1.3).ease(Ease::Spring);
    // No axes were named this time, so x restarts from 0 as well; one frame of 78 brings it to
    // about 0.09.
    frames(engine, 1);
    EXPECT_LT(scale().x, 0.1f);
    frames(engine, 78);
    // y ends at 3, not at the 1.5 it had when the second tween was made, so the normal scale must
    // be remembered from the first.
    EXPECT_EQ(scale(), (Vec3{2, 3, 1}));
}

TEST_F(TweenTest, AMissingObjectGivesAnInertBuilder) {
    SceneObject* none = nullptr;
    // The chained calls must work on a builder without a tween, so callers need no null check
    // before setting options.
    TweenBuilder b = Tween::scaleTo(none, {2, 2, 2}).ease(Ease::Spring).onComplete("Done");
    EXPECT_FALSE(b);
    EXPECT_EQ(b.id(), 0u);
    Tween::stop(none);
    EXPECT_FALSE(Tween::isTweening(none));
    // Lets the tween pass run, to show that nothing was left behind for it to trip over.
    frames(engine, 2);
}

}  // namespace
}  // namespace skid
