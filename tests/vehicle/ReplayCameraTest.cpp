/*
 * Tests the replay camera's three modes on a real car: chasing, standing at trackside points and
 * orbiting. The replay camera sits on the same object as the driving camera and either borrows it,
 * in chase mode, or switches it off and places the object itself. Choosing a trackside point is
 * also tested alone, as a static function on plain vectors. The other tests set a mode, run
 * frames, and then measure where the camera is and how directly it faces the car.
 */
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/ReplayCamera.h"
#include "platform/vehicle/VehicleCamera.h"
#include "vehicle/DriveFixture.h"

namespace skid::test {
namespace {

class ReplayCameraTest : public DriveFixture {
protected:
    // The base set-up must run first, since it loads the car data and makes the ground that
    // spawn() needs. spawn() also fills vc, which the replay camera then takes as its target.
    void SetUp() override {
        DriveFixture::SetUp();
        camObj = engine.createObject("Main Camera");
        camObj->addComponent<Camera>();
        chase = camObj->addComponent<VehicleCamera>();
        spawn(5);
        cam = camObj->addComponent<ReplayCamera>();
        cam->target = vc;
    }
    // Cosine of the angle between the view direction and the line to the car: 1 is dead centre,
    // 0.99 about 8 degrees off, 0.9 about 26.
    float facingCar() const {
        Vec3 toCar = (vc->transform().position() - camObj->transform().position()).normalized();
        return camObj->transform().forward().dot(toCar);
    }
    SceneObject* camObj = nullptr;
    VehicleCamera* chase = nullptr;
    ReplayCamera* cam = nullptr;
};

// The margin is 4 and the points are 20 apart. At x 11 the held point is 11 away and the next 9, a
// gain of only 2, so the pick stays; at x 13 it is 13 against 7, a gain of 6, so it changes. This
// stops the view flickering between two stands near the midpoint.
TEST(ReplayCameraPick, TheNearestPointWinsOnlyByItsMargin) {
    const std::vector<Vec3> pts = {{0, 0, 0}, {20, 0, 0}, {40, 0, 0}};
    struct Case {
        float x;
        int current, want;
    } cases[] = {
        {1, -1, 0},             // nothing picked yet: the nearest
        {11, 0, 0},             // just past half way: the old one holds within the margin
        {13, 0, 1},             // clearly nearer the next: it takes over
        {39, 0, 2},             // far past: straight to the nearest
        {9, 1, 1},              // and back again, the same hysteresis
        {5, 1, 0},  {5, 7, 0},  // an index from nowhere is dropped
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReplayCamera::pickPoint(pts, {c.x, 0, 0}, c.current, 4), c.want) << "at x " << c.x;
    // With no points the result is -1, the same value that means nothing is picked yet.
    EXPECT_EQ(ReplayCamera::pickPoint({}, {0, 0, 0}, -1, 4), -1);
}

TEST_F(ReplayCameraTest, ChaseHoldsTheDrivingCameraOnTheNearViewAndGivesItBack) {
    // The player's setting is made different from the near chase view, so the test can tell the
    // replay's temporary override from a change to the setting itself.
    VehicleSettings::cameraView = CameraView::Bonnet;
    cam->setMode(ReplayCameraMode::Chase);
    EXPECT_TRUE(chase->enabled());
    EXPECT_EQ(chase->view, CameraView::ChaseNear);
    engine.input().keyDown("c");  // the camera key belongs to the replay here
    run(0.1);
    engine.input().keyUp("c");
    EXPECT_EQ(VehicleSettings::cameraView, CameraView::Bonnet);
    EXPECT_GT(facingCar(), 0.9f);
    cam->setMode(ReplayCameraMode::Orbit);
    EXPECT_FALSE(chase->enabled());
    cam->setEnabled(false);
    EXPECT_TRUE(chase->enabled());
    EXPECT_FALSE(chase->view.has_value()) << "the player's own view again";
}

TEST_F(ReplayCameraTest, TracksideStandsAtTheNearestPointAndFollowsTheCar) {
    Vec3 car = vc->transform().position();
    // Distances are from the car's starting place. Point 1 is nearest at first; point 0 becomes
    // nearer after about 33 m and point 2 only after about 90 m, so the drive below has to end
    // between the two.
    cam->points = {car + Vec3{8, 3, 60}, car + Vec3{-6, 3, 5}, car + Vec3{8, 3, 120}};
    cam->setMode(ReplayCameraMode::Trackside);
    run(0.1);
    EXPECT_EQ(cam->tracksidePoint(), 1);
    EXPECT_NEAR((camObj->transform().position() - cam->points[1]).length(), 0, 0.01f);
    EXPECT_GT(facingCar(), 0.99f);
    reach(80);
    cruise(80, 2);  // about 50 m on down the road
    EXPECT_EQ(cam->tracksidePoint(), 0) << "at z " << vc->transform().position().z;
    EXPECT_GT(facingCar(), 0.99f);
}

TEST_F(ReplayCameraTest, ATracksideStandBehindAWallGivesWayToOneThatSeesTheCar) {
    Vec3 car = vc->transform().position();
    cam->points = {car + Vec3{-6, 3, 5}, car + Vec3{10, 3, 12}};
    SceneObject* wall = engine.createObject("Wall");
    // The wall stands halfway between the nearer stand and the car, crossing the line from one to
    // the other. The second stand is on the car's other side, farther away but with a clear view.
    wall->transform().setPosition(car + Vec3{-3, 2, 2.5f});
    wall->addComponent<BoxCollider>()->setSize({0.4f, 8, 8});
    cam->setMode(ReplayCameraMode::Trackside);
    run(0.1);
    EXPECT_EQ(cam->tracksidePoint(), 1);
    EXPECT_GT(facingCar(), 0.99f);
}

TEST_F(ReplayCameraTest, OrbitTurnsWithKeysAndDragsButNotWithAPressOnAWidget) {
    cam->setMode(ReplayCameraMode::Orbit);
    run(0.1);
    EXPECT_GT(facingCar(), 0.99f);
    Vec3 behind = camObj->transform().position() - vc->transform().position();
    EXPECT_LT(behind.dot(vc->transform().forward()), 0) << "it starts behind the car";
    engine.input().keyDown("e");
    run(0.5);
    engine.input().keyUp("e");
    // Half a second with the key down turns the orbit by about 60, so the drag checked later
    // starts from there.
    EXPECT_NEAR(cam->orbitYaw, 60, 3);
    SceneObject* canvas = engine.createObject("Canvas");
    canvas->addComponent<Canvas>();
    SceneObject* bar = engine.createObject("Bar", canvas);
    bar->addComponent<RectTransform>()->place(0, 600, 1280, 120);
    bar->addComponent<Image>();
    // Press, move and release each get a frame, so the camera first sees the finger at x 600 and
    // then 100 units of travel. Only the height varies: 300 is open canvas, 650 is on the bar,
    // which covers y 600 to 720.
    auto drag = [&](float y) {
        Input& in = engine.input();
        in.touchBegin(0, {600, y});
        engine.frame(1.0 / 60);
        in.touchMove(0, {700, y});
        engine.frame(1.0 / 60);
        in.touchEnd(0, {700, y});
        engine.frame(1.0 / 60);
    };
    drag(300);
    EXPECT_NEAR(cam->orbitYaw, 60 + 100 * cam->dragSpeed, 3);
    EXPECT_GT(facingCar(), 0.99f);
    float yaw = cam->orbitYaw;
    drag(650);  // a press on the replay bar is the bar's
    EXPECT_NEAR(cam->orbitYaw, yaw, 0.01f);
}

}  // namespace
}  // namespace skid::test
