#pragma once
// Runs one course of the game world headless with the autopilot at the wheel.
#include <string>

#include "content/world/GameWorld.h"
#include "gameplay/Autopilot.h"
#include "scenes/CourseTestScene.h"
#include "shell/GameFixture.h"

namespace skid::test {

struct CourseResult {
    bool finished = false, fell = false;
    double finishTime = 0;
    float startTime = 0;
    int drift = 0, driftTarget = 0, gates = 0, passed = 0;
    int recoveries = 0, resets = 0;
    double spare() const { return startTime > 0 ? (startTime - finishTime) / startTime : 0; }
};

class CourseFixture : public GameFixture {
public:
    CourseFixture() : GameFixture(false) {}

    // Builds the world with `choice` running and drives it until it is finished, fallen off,
    // or twice its time limit has gone by.
    CourseResult drive(CourseChoice choice, int car = 0) {
        engine.scenes().addScene(CourseTestScene::kName, [this, choice, car](Engine& e) {
            world = CourseTestScene::build(e, choice, car);
        });
        engine.scenes().loadNow(engine.scenes().indexOf(CourseTestScene::kName));
        Autopilot::enabled = true;
        Autopilot::ensure(engine);
        CourseRun* run = CourseRun::instance.get();
        CourseResult r;
        if (!run) return r;
        r.startTime = run->startTime;
        r.driftTarget = run->driftTarget;
        r.gates = run->gateCount();
        const long limit = std::lround(double(run->startTime) * 2 * 60);
        for (long f = 0; f < limit && !run->finished && !run->failed; ++f) engine.frame(1.0 / 60);
        r.finished = run->finished;
        r.fell = run->failed;
        r.finishTime = run->finished ? run->finishTime : run->elapsed;
        r.drift =
            run->finished ? run->finishDrift : (CourseDrift::instance ? CourseDrift::instance->total() : 0);
        r.passed = run->passed;
        if (Autopilot* a = Autopilot::instance.get()) {
            r.recoveries = a->recoveries();
            r.resets = a->resets();
        }
        return r;
    }
    ~CourseFixture() { Autopilot::enabled = false; }

    GameWorld world;
};

}  // namespace skid::test
