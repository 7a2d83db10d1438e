/*
 * Turns and moves the garage camera through a running engine, with made-up touches and frames of
 * 1/60 s. The fixture builds a pivot that carries the camera component, an anchor for each of the
 * seven moves, a separate camera object and a button on a canvas. Drags go in through the engine's
 * input, and the tests read the result from rotationX, rotationY and the pivot's transform; the
 * moves are judged by where the camera object ends up. Each test runs one frame before its first
 * touch or move.
 */
#include <gtest/gtest.h>

#include "garage/CameraControllesAssaults.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace skid {
namespace {

class GarageCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The batch lives until SetUp returns, so it spans the making of the objects and the
        // setting of the component's fields.
        Engine::Batch batch(engine);
        SceneObject* pivot = engine.createObject("CameraPivot");
        cam = pivot->addComponent<CameraControllesAssaults>();
        cam->_minYAngle = -10;
        cam->_maxYAngle = 20;
        cam->sensitivityX = 1;
        cam->tweenSpeed = 0.5f;
        // Each anchor has a place and a heading of its own, so a move that ends at the wrong one
        // fails on position and on rotation.
        auto anchor = [&](const char* name, Vec3 p, Vec3 euler) {
            SceneObject* a = engine.createObject(name);
            a->transform().localPosition = p;
            a->transform().setLocalEulerAngles(euler);
            return a;
        };
        cam->Wheel_camPos = anchor("wheel", {1, 0, 0}, {0, 10, 0});
        cam->FullbodyPaint_camPos = anchor("full", {2, 0, 0}, {0, 20, 0});
        cam->bodyPaint_camPos = anchor("body", {3, 0, 0}, {0, 30, 0});
        cam->engineDooePaint_camPos = anchor("engine", {4, 0, 0}, {0, 40, 0});
        cam->topPaint_camPos = anchor("top", {5, 0, 0}, {0, 50, 0});
        cam->drive_camPos = anchor("drive", {6, 0, 0}, {0, 60, 0});
        cam->originalCamPos = anchor("original", {0, 0, -5}, {0, 0, 0});
        cam->myCamera = engine.createObject("myCamera");

        SceneObject* canvas = engine.createObject("Canvas");
        canvas->addComponent<Canvas>();
        SceneObject* b = engine.createObject("Btn", canvas);
        // The button covers 0 to 200 on both axes: a touch at (100, 100) begins on it, one at
        // (600, 400) does not.
        b->addComponent<RectTransform>()->place(0, 0, 200, 200);
        b->addComponent<Image>();
        b->addComponent<Button>();
    }
    void frame() { engine.frame(1.0 / 60); }
    // One finger (or two) moving by `d` each frame for `n` frames, starting at `at`.
    void drag(std::vector<Vec2> at, Vec2 d, int n) {
        Input& in = engine.input();
        for (size_t f = 0; f < at.size(); ++f) in.touchBegin(int(f), at[f]);
        // The touch gets a frame of its own before it moves, so n moves are seen as n separate
        // steps of d.
        frame();
        for (int i = 0; i < n; ++i) {
            for (size_t f = 0; f < at.size(); ++f) {
                at[f] = at[f] + d;
                in.touchMove(int(f), at[f]);
            }
            frame();
        }
        for (size_t f = 0; f < at.size(); ++f) in.touchEnd(int(f), at[f]);
        // One more frame lets the component notice the lift before a test reads its fields or
        // starts the next drag.
        frame();
    }

    Engine engine;
    CameraControllesAssaults* cam = nullptr;
};

TEST_F(GarageCameraTest, DragsTurnTheViewAndTwoFingersTurnFaster) {
    frame();
    drag({{600, 400}}, {10, 0}, 10);
    // Ten moves of 10 times 1.5 times 0.5 make 75, the heading that the smoothed view has to reach
    // in the 240 frames (4 s) that follow.
    EXPECT_FLOAT_EQ(cam->rotationX, 10 * 10 * 1.5f * 0.5f);  // f/40 = 1.5, one finger: x 0.5
    for (int i = 0; i < 240; ++i) frame();
    EXPECT_NEAR(cam->transform().localEulerAngles().y, 75, 0.5) << "the smoothing settles on the drag";
    float before = cam->rotationX;
    drag({{600, 400}, {700, 400}}, {10, 0}, 10);
    // Measured as a difference because rotationX keeps the 75 of the first drag. Both fingers
    // count and the factor is 1 instead of 0.5, so the same movement gives 300, four times as
    // much.
    EXPECT_FLOAT_EQ(cam->rotationX - before, 2 * 10 * 10 * 1.5f * 1.0f);
}

TEST_F(GarageCameraTest, ATouchThatBeginsOnAWidgetDoesNotTurnUntilLifted) {
    frame();
    drag({{100, 100}}, {0, 10}, 5);
    EXPECT_EQ(cam->rotationX, 0);
    EXPECT_EQ(cam->rotationY, 0);
    EXPECT_EQ(cam->Ignorevalue, -1) << "released: the next touch counts again";
    // This is finger 0 again, the one ignored a moment ago, so the drag also shows that the
    // ignoring ended with the lift.
    drag({{600, 400}}, {0, -2}, 2);
    EXPECT_GT(cam->rotationY, 0) << "an upward drag raises the angle";
}

TEST_F(GarageCameraTest, VerticalBoundsHoldAndNothingMovesAtTimeScaleZero) {
    frame();
    // Canvas y grows downward: an upward drag raises the angle to its top bound, a downward
    // one lowers it to the bottom.
    drag({{600, 300}}, {0, -40}, 20);
    // The bounds reach past the plain fields by a margin that differs at each end: with f at 60,
    // the top is 20 + 60/20 = 23 and the bottom is -10 + 60/40 = -8.5.
    EXPECT_FLOAT_EQ(cam->rotationY, 20 + 3);  // _maxYAngle + f/20
    // Angles may read back as 0 to 360, so one above 180 has 360 taken off: 350 becomes -10.
    EXPECT_LT(cam->transform().localEulerAngles().x > 180 ? cam->transform().localEulerAngles().x - 360
                                                          : cam->transform().localEulerAngles().x,
              0.0f)
        << "looking up from below: a negative x angle";
    drag({{600, 300}}, {0, 40}, 40);
    EXPECT_FLOAT_EQ(cam->rotationY, -10 + 1.5f);  // _minYAngle + f/40
    Quat before = cam->transform().localRotation;
    engine.setTimeScale(0);
    // The drag is diagonal because the vertical angle already sits at its lower bound; the
    // sideways half would still turn the view if time counted.
    drag({{600, 300}}, {30, 30}, 10);
    EXPECT_FLOAT_EQ(cam->rotationY, -8.5f);
    EXPECT_EQ(cam->transform().localRotation, before) << "no drag, no smoothing, no sway";
}

TEST_F(GarageCameraTest, TheSevenMovesEndAtTheirAnchors) {
    frame();
    // By operation name, as the customisation pages call them.
    const std::pair<const char*, const char*> moves[] = {
        {"CameraMoveToWheelPos", "wheel"},       {"FullBodyPaint_CameraMovePos", "full"},
        {"BodyPaint_CameraMovePos", "body"},     {"EngineDoorPaint_CameraMovePos", "engine"},
        {"TopPaint_CameraMovePos", "top"},       {"Drive_CameraMovePos", "drive"},
        {"CameraMoveToOriginalPos", "original"},
    };
    SceneObject* camera = cam->myCamera.get();
    for (const auto& [move, name] : moves) {
        // The operation is looked up by its text, so the strings in the table must match the names
        // the component answers to.
        ASSERT_TRUE(cam->call(move));
        ASSERT_TRUE(cam->call(move));  // twice in a row ends at the same place
        // 40 frames are about 0.67 s, enough for a move to finish with tweenSpeed at 0.5.
        for (int i = 0; i < 40; ++i) frame();
        SceneObject* a = engine.find(name);
        Vec3 d = camera->transform().position() - a->transform().position();
        EXPECT_LT(d.length(), 1e-3) << name;
        // A quaternion and its negative are the same rotation, so the absolute value of the dot
        // product is compared with 1.
        EXPECT_NEAR(std::fabs(camera->transform().rotation().dot(a->transform().rotation())), 1.0, 1e-4)
            << name;
    }
    // Another move during a move heads for the new anchor.
    cam->CameraMoveToWheelPos();
    // Ten frames leave the first move part way, so the next one sets out from between two anchors
    // and the first must not pull the camera back.
    for (int i = 0; i < 10; ++i) frame();
    cam->Drive_CameraMovePos();
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_LT((camera->transform().position() - engine.find("drive")->transform().position()).length(), 1e-3);
}

}  // namespace
}  // namespace skid
