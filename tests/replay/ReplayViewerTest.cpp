#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/VehicleCamera.h"
#include "replay/ReplayViewer.h"
#include "scenes/ReplayBarUi.h"
#include "vehicle/DriveFixture.h"

namespace skid::test {
namespace {

// A run of `length` seconds that plays in the engine's scaled time, with gates at `gates`.
class ClockPlayback : public ReplayTransport {
public:
    // The seek counter belongs to the caller and must outlive the playback, which is handed over
    // to the viewer.
    ClockPlayback(Engine& e, VehicleController* car, double length, std::vector<double> gates, int* seeks)
        : engine_(e), car_(car), length_(length), gates_(std::move(gates)), seeks_(seeks) {
        from_ = engine_.time().time;
    }
    double duration() const override { return length_; }
    // Time is the last seek target plus the scaled time since then, held at the length. After a
    // seek to 6 at engine time 10, engine time 12 gives 8; at time scale 0 it stands still.
    double time() const override { return std::min(length_, base_ + engine_.time().time - from_); }
    // Both the base and the starting moment have to move, or the time played before the seek would
    // be added again.
    void seek(double s) override {
        base_ = s;
        from_ = engine_.time().time;
        ++*seeks_;
    }
    std::vector<double> gateTimes() const override { return gates_; }
    VehicleController* car() const override { return car_.get(); }

private:
    Engine& engine_;
    // A handle rather than a plain pointer, because one test destroys the car while the replay is
    // open.
    Handle<VehicleController> car_;
    double length_, base_ = 0, from_ = 0;
    std::vector<double> gates_;
    int* seeks_;
};

class ReplayViewerTest : public DriveFixture {
protected:
    void SetUp() override {
        DriveFixture::SetUp();
        SceneObject* cam = engine.createObject("Main Camera");
        cam->addComponent<Camera>();
        cam->addComponent<VehicleCamera>();
        viewer = scenes::buildReplayViewer(engine, cam);
        hud = engine.createObject("Hud");
        panel = engine.createObject("Panel");
        // The hud is hidden through the viewer's standing list, while the panel is given anew with
        // each open(); the first test checks both ways.
        viewer->hideWhileWatching.emplace_back(hud);
        spawn(5);
    }
    // The gate jump cases are worked out from these defaults: 20 seconds with gates at 4, 9 and
    // 15.
    void open(double length = 20, std::vector<double> gates = {4, 9, 15}) {
        viewer->open(
            std::make_unique<ClockPlayback>(engine, vc, length, std::move(gates), &seeks), {},
            [this] { ++left; }, panel);
    }
    std::string text(const char* name) { return engine.find(name, true)->getComponent<Text>()->text; }
    // Asks the viewer's current playback, so a replay must be open.
    double now() { return viewer->playback()->time(); }

    ReplayViewer* viewer = nullptr;
    SceneObject *hud = nullptr, *panel = nullptr;
    int seeks = 0, left = 0;
};

TEST_F(ReplayViewerTest, OpeningHidesTheDriversScreensAndLeavingGivesThemBack) {
    open();
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(engine.find("replayBar", true)->activeSelf());
    EXPECT_TRUE(viewer->camera->enabled());
    EXPECT_EQ(viewer->camera->target.get(), vc);
    // One second in is still before the first gate at 4, hence 0 of 3.
    run(1);
    EXPECT_EQ(text("replayGate"), "GATE 0/3");
    EXPECT_EQ(engine.find("replayGateMarks", true)->children().size(), 3u);
    viewer->Leave();
    EXPECT_TRUE(hud->activeSelf());
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(engine.find("replayBar", true)->activeSelf());
    EXPECT_FALSE(viewer->camera->enabled());
    EXPECT_EQ(left, 1);
    EXPECT_FALSE(viewer->watching());
    // Leaving again when nothing is being watched must not call the leave callback a second time.
    viewer->Leave();
    EXPECT_EQ(left, 1) << "once";
}

TEST_F(ReplayViewerTest, SpeedsAndPauseAreTheTimeScale) {
    engine.setTimeScale(0);  // the results panel had the game stopped
    open();
    EXPECT_EQ(engine.time().timeScale, 1);
    for (int i = 0; i < 4; ++i) viewer->Faster();
    EXPECT_EQ(viewer->speed(), 4);
    EXPECT_EQ(text("replaySpeed"), "4x");
    for (int i = 0; i < 6; ++i) viewer->Slower();
    EXPECT_EQ(viewer->speed(), 0.25f);
    EXPECT_EQ(engine.time().timeScale, 0.25);
    EXPECT_EQ(text("replaySpeed"), "0.25x");
    viewer->PlayPause();
    EXPECT_EQ(engine.time().timeScale, 0);
    EXPECT_EQ(text("replayPlayText"), "PLAY");
    // The exact comparison below works because the playback clock adds nothing while the time
    // scale is 0.
    double t = now();
    run(0.5);
    EXPECT_EQ(now(), t) << "paused";
    // Playing again before leaving matters: the 0 found afterwards is then the value from before
    // open(), not what is left of the pause.
    viewer->PlayPause();
    viewer->Leave();
    EXPECT_EQ(engine.time().timeScale, 0) << "back as it was";
}

TEST_F(ReplayViewerTest, GateJumpsAndTheScrubBarSeek) {
    open();
    struct Case {
        double at;
        bool next;
        double to;
    } cases[] = {
        {0, true, 4},   {4, true, 9},    {10, true, 15}, {16, true, 20},  // past the last: the end
        {11, false, 9}, {9.5, false, 4},                                  // just past a gate: the one before
        {3, false, 0},  {0, false, 0},
    };
    // Each case seeks to its own start, so none depends on the one before, and no frame runs in
    // between to move the clock. Standing exactly on gate 4, next goes to 9; from 9.5, previous
    // passes over 9 and goes to 4, while from 11 it goes to 9.
    for (const Case& c : cases) {
        viewer->SeekTo(float(c.at));
        c.next ? viewer->NextGate() : viewer->PrevGate();
        EXPECT_NEAR(now(), c.to, 1e-6) << (c.next ? "next" : "previous") << " from " << c.at;
    }
    viewer->SeekTo(12);
    EXPECT_EQ(viewer->gate(), 2);
    Slider* scrub = viewer->scrub.get();
    // Setting the slider's value is enough to seek; Scrub() is not called until the release below.
    scrub->setValue(6);  // a drag or a key step on the bar
    EXPECT_NEAR(now(), 6, 1e-6);
    int before = seeks;
    viewer->Scrub();  // its release at the same place
    EXPECT_EQ(seeks, before) << "no second seek to where it is";
}

TEST_F(ReplayViewerTest, TheEndPausesAndPlayStartsAgain) {
    open(2);
    // Runs half a second past the end; the playback holds at 2 and the viewer stops the time
    // scale.
    run(2.5);
    EXPECT_FALSE(viewer->playing());
    EXPECT_EQ(engine.time().timeScale, 0);
    EXPECT_NEAR(now(), 2, 1e-6);
    // At the end, play has to seek to 0 first, or it would still be standing at the end.
    viewer->PlayPause();
    EXPECT_NEAR(now(), 0, 1e-6);
    EXPECT_TRUE(viewer->playing());
}

TEST_F(ReplayViewerTest, TheCameraKeyAndButtonStepThroughTheCameras) {
    open();
    EXPECT_EQ(text("replayCamera"), "CHASE");
    viewer->NextCamera();
    EXPECT_EQ(viewer->camera->mode, ReplayCameraMode::Trackside);
    EXPECT_EQ(text("replayCamera"), "TRACKSIDE");
    // Down for one frame and up for one makes a single press, so the camera moves one step, from
    // trackside to orbit.
    engine.input().keyDown("c");
    engine.frame(1.0 / 60);
    engine.input().keyUp("c");
    engine.frame(1.0 / 60);
    EXPECT_EQ(text("replayCamera"), "ORBIT");
}

TEST_F(ReplayViewerTest, ACarThatGoesEndsTheReplay) {
    open();
    engine.destroy(vc->object());
    // The viewer notices the missing car while frames run, and gives the screens back and calls
    // the callback just as Leave() does.
    run(0.1);
    EXPECT_FALSE(viewer->watching());
    EXPECT_EQ(left, 1);
    EXPECT_TRUE(hud->activeSelf());
}

TEST(ReplayViewerPoints, TracksideStandsFollowTheCourseBesideItsLine) {
    Engine e;
    // An L-shaped course: two gates north, one hint at the corner, a gate east.
    SceneObject* g1 = e.createObject("Gate1");
    g1->transform().setPosition({0, 0, 50});
    // The box is 16 wide, so its half width is 8; the expected 6.5 lies 1.5 inside that edge.
    g1->addComponent<BoxCollider>()->setSize({16, 5, 2.5f});
    SceneObject* g2 = e.createObject("Gate2");
    g2->transform().setPosition({0, 0, 100});
    // The hint hangs under gate 2 and lies before it, so the order along the course is gate 1,
    // hint, gate 2, gate 3.
    SceneObject* hint = e.createObject("RacingLine", g2);
    hint->tag = "RacingLine";
    hint->transform().setPosition({0, 0, 80});
    SceneObject* g3 = e.createObject("Gate3");
    g3->transform().setPosition({50, 0, 100});
    auto pts = ReplayViewer::tracksidePoints({g1, g2, g3});
    ASSERT_EQ(pts.size(), 4u);  // the gates and the hint before gate 2
    EXPECT_NEAR(pts[0].z, 50, 0.01f);
    EXPECT_NEAR(std::fabs(pts[0].x), 6.5f, 0.01f) << "inside the gate's width, beside the line";
    EXPECT_NEAR(pts[1].z, 80, 0.01f);
    // A negative product means the two x values have opposite signs, so the stands lie on either
    // side of the line.
    EXPECT_LT(pts[0].x * pts[1].x, 0) << "alternate sides";
    EXPECT_NEAR(pts[3].x, 50, 0.01f) << "on the east leg, beside it across the road";
    EXPECT_GT(std::fabs(pts[3].z - 100), 1);
    for (const Vec3& p : pts) EXPECT_NEAR(p.y, 4, 0.01f);
}

}  // namespace
}  // namespace skid::test
