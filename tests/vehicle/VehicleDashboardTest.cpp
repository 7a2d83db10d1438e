/*
 * Tests what the driver sees and touches: the speed readout, the on-screen pedals and steering,
 * and the camera behind the car. The dashboard is built over the base fixture's ground before any
 * car exists, and each test that needs it spawns one. Pedal and slider handlers are called
 * directly, then frames carry their input to the car, whose speed and steering angle are checked.
 * Settings are process-wide statics, which the base fixture resets before and after each test.
 */
#include <cmath>

#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasSize.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/TouchPedal.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleDashboard.h"
#include "platform/vehicle/VehicleTouchControls.h"
#include "vehicle/DriveFixture.h"

namespace skid::test {
namespace {

class VehicleDashboardTest : public DriveFixture {
protected:
    void SetUp() override {
        DriveFixture::SetUp();
        dash = VehicleDashboard::build(engine);
    }
    VehicleDashboard* dash = nullptr;
};

TEST_F(VehicleDashboardTest, ShowsTheActiveCarsSpeedInTheChosenUnits) {
    spawn(5);
    reach(100);
    drive(0);
    // One frame is enough for the readout to catch up, because run() rounds 1/60 x 60 to a single
    // step.
    run(1.0 / 60);
    EXPECT_NEAR(dash->speed, vc->speed(), 0.5f);
    EXPECT_EQ(dash->SpeedText->text, std::to_string(int(std::lround(dash->speed))));
    EXPECT_EQ(dash->UnitText->text, "KM/H");
    VehicleSettings::units = SpeedUnits::MPH;
    run(1.0 / 60);
    // The raw speed stays in km/h and only the displayed figure is converted: 100 km/h shows as 62
    // MPH. The text is rounded to the nearest whole number, not cut off.
    EXPECT_NEAR(dash->displaySpeed, dash->speed * 0.621371f, 0.01f);
    EXPECT_EQ(dash->UnitText->text, "MPH");
    EXPECT_EQ(dash->SpeedText->text, std::to_string(int(std::lround(dash->displaySpeed))));
}

TEST_F(VehicleDashboardTest, DisplayModesShowAndHideTheGaugesAndTheTouchControls) {
    spawn(5);
    // spawn() leaves a neutral input override in place and the driver's controls off. Both are
    // undone here so that the on-screen pedals can drive the car.
    vc->clearInputOverride();
    vc->driverControls = true;
    VehicleTouchControls* touch = dash->Controls.get();
    run(0.1);
    EXPECT_TRUE(dash->Gauges->activeSelf());
    EXPECT_FALSE(touch->shown()) << "no touch screen and no setting";
    engine.input().touchScreen = true;
    run(0.1);
    EXPECT_TRUE(touch->shown());
    // Type 1 keeps the gauges and hides the touch controls even though a touch screen is present;
    // type 2 hides the gauges as well.
    dash->SetDisplayType(1);
    run(0.1);
    EXPECT_FALSE(touch->shown()) << "the speedometer alone";
    EXPECT_TRUE(dash->Gauges->activeSelf());
    dash->SetDisplayType(2);
    run(0.1);
    EXPECT_FALSE(dash->Gauges->activeSelf());
    dash->setDisplayType(VehicleDashboard::DisplayType::Full);
    engine.input().touchScreen = false;
    VehicleSettings::touchControls = true;
    run(0.1);
    EXPECT_TRUE(touch->shown()) << "shown by the setting without a touch screen";

    // Holding the on-screen gas and the right arrow drives the car.
    touch->GasBtn->pointerDown({});
    run(2);
    EXPECT_GT(vc->speed(), 20.0f);
    touch->SteerRightBtn->pointerDown({});
    run(0.5);
    EXPECT_GT(vc->steerAngle(), 3.0f);
    touch->GasBtn->pointerUp({}, true);
    touch->SteerRightBtn->pointerUp({}, true);
    // The car is still moving from the two and a half seconds of gas, so locking the handbrake
    // makes it slide. Marks can be laid here because the fixture lifts the skid-mark gate.
    touch->HandbrakeBtn->pointerDown({});
    run(1);
    EXPECT_GT(marks->totalSections(), 0u);
}

// The driving camera keeps the car in the middle of the lower half; the speedometer must stay
// off it and off every touch control at each shape from 4:3 to 21:9, with and without them.
TEST_F(VehicleDashboardTest, TheGaugesKeepClearOfTheCarAndTheTouchControlsAtEveryShape) {
    spawn(5);
    vc->driverControls = true;
    VehicleTouchControls* touch = dash->Controls.get();
    // The comparisons are strict, so rectangles that only share an edge do not count as
    // overlapping.
    auto overlap = [](Rect a, Rect b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    for (float width : {CanvasSize::kMinWidth, CanvasSize::kReferenceWidth, CanvasSize::kMaxWidth}) {
        for (bool pedals : {false, true}) {
            SCOPED_TRACE("canvas " + std::to_string(int(width)) + (pedals ? " with" : " without") +
                         " touch controls");
            CanvasSize::set(engine, width);
            engine.input().touchScreen = pedals;
            run(0.1);
            ASSERT_EQ(touch->shown(), pedals);
            const Rect gauges = dash->Gauges->getComponent<RectTransform>()->rect();
            // A box for the car's place on screen, 260 wide and centred: on the 1280 canvas it
            // covers x 510 to 770 and y 290 to 530. It moves with the canvas width, while its size
            // stays the same.
            const Rect car{width * 0.5f - 130, 290, 260, 240};
            EXPECT_FALSE(overlap(gauges, car)) << "on the car at x " << gauges.x << " y " << gauges.y;
            EXPECT_TRUE(gauges.x >= 0 && gauges.x + gauges.w <= width && gauges.y >= 0 &&
                        gauges.y + gauges.h <= CanvasSize::kHeight);
            // Hidden controls cannot be covered, so their rectangles are compared only in the pass
            // that shows them.
            if (!pedals) continue;
            for (TouchPedal* p : {touch->SteerLeftBtn.get(), touch->SteerRightBtn.get(), touch->GasBtn.get(),
                                  touch->BrakeBtn.get(), touch->HandbrakeBtn.get()})
                EXPECT_FALSE(overlap(gauges, p->object()->getComponent<RectTransform>()->rect()))
                    << "under " << p->object()->name();
        }
    }
}

// Armed and shown are separate states: armed controls are hidden but will appear at the first
// touch. A driving key returns them to armed, while the Never mode clears that too.
TEST_F(VehicleDashboardTest, TouchControlsWaitForATouchAndSteerByButtonsOrSlider) {
    spawn(5);
    vc->clearInputOverride();
    vc->driverControls = true;
    VehicleTouchControls* touch = dash->Controls.get();
    run(0.1);
    EXPECT_TRUE(touch->armed()) << "ready for the first press";
    EXPECT_FALSE(touch->shown());
    engine.input().touchBegin(0, {640, 300});  // a mouse press counts as a touch
    run(1.0 / 60);
    engine.input().touchEnd(0, {640, 300});
    run(1.0 / 60);
    EXPECT_TRUE(touch->shown());
    engine.input().keyDown("up");
    run(1.0 / 60);
    engine.input().keyUp("up");
    EXPECT_FALSE(touch->shown()) << "a driving key hides them again";
    EXPECT_TRUE(touch->armed());

    VehicleSettings::touchMode = TouchMode::Never;
    run(0.1);
    EXPECT_FALSE(touch->armed());

    // The slider steers by where the finger is across it, and centres when let go.
    VehicleSettings::touchMode = TouchMode::Always;
    VehicleSettings::touchLayout = TouchLayout::Slider;
    run(0.1);
    EXPECT_FALSE(touch->SteerButtons->activeSelf());
    TouchSteerSlider* slider = touch->SteerSlider.get();
    ASSERT_TRUE(slider->object()->activeInHierarchy());
    Rect r = slider->object()->getComponent<RectTransform>()->rect();
    // The slider's value follows the finger's place across its width: the middle is 0 and the
    // right edge 1. On a straight scale 0.3 of the width is 2 x 0.3 - 1 = -0.4, which passes the
    // check below -0.3. The value is read right after each call, with no frame between.
    slider->pointerDown({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
    EXPECT_EQ(touch->steer(), 0.0f);
    slider->pointerDrag({r.x + r.w, r.y});
    EXPECT_FLOAT_EQ(touch->steer(), 1.0f);
    run(0.5);
    EXPECT_GT(vc->steerAngle(), 3.0f);
    slider->pointerDrag({r.x + r.w * 0.3f, r.y});
    EXPECT_LT(touch->steer(), -0.3f);
    // The finger lifts at the far left, where the value would be full left, so a zero here proves
    // that letting go centres the steering.
    slider->pointerUp({r.x, r.y}, true);
    EXPECT_EQ(touch->steer(), 0.0f);
}

TEST_F(VehicleDashboardTest, TheCameraFollowsFromBehindAndSwingsRoundWithTheCar) {
    SceneObject* camObj = engine.createObject("Main Camera");
    camObj->addComponent<Camera>();
    auto* cam = camObj->addComponent<VehicleCamera>();
    spawn(5);
    cam->setTarget(vc);
    run(0.1);
    Vec3 car = vc->transform().position(), at = camObj->transform().position();
    // The car has not turned since it was spawned and faces along +z, so straight behind it is
    // simply a smaller z.
    EXPECT_NEAR(at.z, car.z - cam->distance, 0.3f);
    EXPECT_NEAR(at.y, car.y + cam->height, 0.3f);
    EXPECT_GT(camObj->transform().forward().z, 0.9f) << "looking along the car";
    reach(50);
    // Four seconds of steady steering turn the car well away from +z, so the checks that follow
    // use its own forward direction and not the world axes.
    cruise(50, 4, 0.6f);
    Vec3 toCar = (vc->transform().position() - camObj->transform().position()).normalized();
    EXPECT_GT(camObj->transform().forward().dot(toCar), 0.95f) << "still looking at it";
    Vec3 behind = (camObj->transform().position() - vc->transform().position());
    // Height is dropped so that only the direction on the ground counts. A result below -0.5 puts
    // the camera within 60 degrees of straight behind.
    behind.y = 0;
    EXPECT_LT(behind.normalized().dot(vc->transform().forward()), -0.5f) << "and behind it";
    EXPECT_GT(camObj->getComponent<Camera>()->fieldOfView, cam->baseFieldOfView) << "wider with speed";
    // Speed does not leave the car behind: the camera keeps about its distance, a little
    // closer to make up for the wider view.
    Vec3 gap = vc->transform().position() - camObj->transform().position();
    gap.y = 0;
    // The allowed gap is lopsided, from 75 to 105 percent of the set distance, because the camera
    // moves closer as its view widens but should hardly fall back.
    EXPECT_LT(gap.length(), cam->distance * 1.05f);
    EXPECT_GT(gap.length(), cam->distance * 0.75f);
}

TEST_F(VehicleDashboardTest, TheCameraStopsShortOfAWallBehindTheCar) {
    SceneObject* camObj = engine.createObject("Main Camera");
    camObj->addComponent<Camera>();
    auto* cam = camObj->addComponent<VehicleCamera>();
    spawn(5);
    SceneObject* wall = engine.createObject("Wall");
    Vec3 car = vc->transform().position();
    // The wall's centre is 3 behind the car and it is 0.4 thick, so its near face is at car.z -
    // 2.8, the limit checked below. At 20 wide and 6 high it leaves no way round for a camera
    // directly behind.
    wall->transform().setPosition({car.x, car.y + 2, car.z - 3});
    wall->addComponent<BoxCollider>()->setSize({20, 6, 0.4f});
    cam->setTarget(vc);
    run(0.2);
    Vec3 at = camObj->transform().position();
    EXPECT_GT(at.z, car.z - 3 + 0.2f) << "in front of the wall, not behind it";
    EXPECT_LT(at.z, car.z) << "still behind the car";
}

}  // namespace
}  // namespace skid::test
