/*
 * Checks a queue of weighted build steps, first alone and then as the way a scene is built in
 * parts. Steps run one at a time through runNext(), may add further steps while they run, and
 * report progress as a share of the total weight. In the scene test the engine drives the queue
 * within a single frame, and a shared journal records the order of probe calls, progress reports
 * and loading frames.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/BuildSteps.h"
#include "platform/core/Engine.h"
#include "support/Probe.h"

namespace skid {
namespace {

using test::journal;
using test::Probe;

TEST(BuildStepsTest, StepsRunInOrderAndAddedStepsRunNextSharingTheirParentsWeight) {
    BuildSteps steps;
    std::vector<std::string> ran;
    std::vector<float> seen;
    // Called after every step, so five steps give five values. Running b hands its weight to its
    // children and finishes none of it, which is why 0.25 appears twice.
    steps.onProgress([&](float p) { seen.push_back(p); });
    steps.add("a", 1, [&] { ran.push_back("a"); });
    steps.add("b", 2, [&] {
        ran.push_back("b");
        steps.add("b1", 3, [&] { ran.push_back("b1"); });
        steps.add("b2", 1, [&] { ran.push_back("b2"); });
    });
    steps.add("c", 1, [&] { ran.push_back("c"); });
    EXPECT_FLOAT_EQ(steps.progress(), 0);
    EXPECT_EQ(steps.next(), "a");
    while (steps.runNext()) {
    }
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "b1", "b2", "c"}));
    // b's weight of 2 goes to b1 and b2 as 1.5 and 0.5, of 4 in all.
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.25f, 0.625f, 0.75f, 1.0f}));
    EXPECT_TRUE(steps.done());
    EXPECT_FALSE(steps.runNext());
    EXPECT_EQ(steps.next(), "");
}

TEST(BuildStepsTest, AStepThatThrowsCountsAsRunAndTheRestStillRuns) {
    BuildSteps steps;
    int after = 0;
    steps.add("bad", 1, [&] {
        steps.add("never", 1, [&] { ++after; });
        throw std::runtime_error("broken data");
    });
    steps.add("good", 1, [&] { ++after; });
    EXPECT_THROW(steps.runNext(), std::runtime_error);
    // The failed step's weight counts as finished, 1 of 2, and its dropped child adds nothing to
    // the total.
    EXPECT_FLOAT_EQ(steps.progress(), 0.5f);
    while (steps.runNext()) {
    }
    EXPECT_EQ(after, 1) << "only the step added before the throw is dropped";
}

// A scene built in parts: the parts run inside the frame that loads it, a loading frame may be
// shown between them with the progress so far, and nothing of the new scene wakes or moves
// before the last part, except the loading screen the build shows at once.
TEST(BuildStepsTest, AStagedSceneBuildsInOneFrameWithLoadingFramesBetweenItsParts) {
    // The journal is shared by all probes, so entries from earlier tests are cleared first.
    journal().clear();
    Engine engine;
    Handle<Probe> cover, part1, part2;
    engine.scenes().addScene("Start", [](Engine& e) { e.createObject("start"); });
    engine.scenes().addScene("Big", [&](Engine& e) {
        SceneObject* screen = e.createObject("cover");
        cover = screen->addComponent<Probe>();
        // Wakes the cover during the build. Without this it would wake after the last part, like
        // part1 and part2.
        e.wakeNow(*screen);
        e.scenes().onBuildProgress(
            [&](float p) { journal().push_back("progress " + std::to_string(int(p * 100))); });
        e.scenes().buildStep("one", 1, [&] { part1 = e.createObject("part1")->addComponent<Probe>(); });
        e.scenes().buildStep("two", 3, [&] { part2 = e.createObject("part2")->addComponent<Probe>(); });
        // A weight of 0 leaves progress where it was: 1 of 4 is 25, then 100, and 100 again after
        // this step.
        e.scenes().buildStep("hand over", 0, [&] { journal().push_back("hand over"); });
    });
    std::vector<std::string> atLoadingFrames;
    // Runs between parts, so three parts give two loading frames, and next() names the part still
    // to come.
    engine.addHook(FramePhase::Loading, [&] {
        atLoadingFrames.push_back(engine.scenes().buildSteps().next());
        journal().push_back("loading frame");
    });
    ASSERT_TRUE(engine.scenes().loadNow(0));
    engine.frame(1.0 / 60);
    const double time = engine.time().time;
    const uint64_t frame = engine.time().frameCount;
    engine.scenes().load("Big");
    // Cleared after load() and before the frame, so the entries expected below show that the build
    // ran inside the frame.
    journal().clear();
    engine.frame(1.0 / 60);

    EXPECT_EQ(engine.scenes().activeScene(), "Big");
    EXPECT_EQ(atLoadingFrames, (std::vector<std::string>{"two", "hand over"}));
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"cover.awake", "cover.onEnable", "progress 25", "loading frame",
                                        "progress 100", "loading frame", "hand over", "progress 100",
                                        "part1.awake", "part1.onEnable", "part2.awake", "part2.onEnable"}));
    EXPECT_EQ(engine.time().frameCount, frame + 1) << "the parts take no frames";
    EXPECT_DOUBLE_EQ(engine.time().time, time + 1.0 / 60) << "and no game time";
    EXPECT_FALSE(engine.scenes().building());
    ASSERT_TRUE(part1 && part2 && cover);
    EXPECT_EQ(part1->updates, 0) << "the scene starts with the next frame";
    engine.frame(1.0 / 60);
    EXPECT_EQ(part1->updates, 1);

    // Outside a build, a part runs at once.
    int now = 0;
    engine.scenes().buildStep("late", 1, [&] { ++now; });
    EXPECT_EQ(now, 1);
}

}  // namespace
}  // namespace skid
