/*
 * Exercises the engine core through its public calls: frame hooks, object and component lifecycle,
 * handles, lookup, transforms, delayed calls, sequences, scenes, templates and the operation
 * table. Most tests build a few objects, advance a fixed number of frames and then compare
 * counters or the journal, a shared list of lifecycle calls written by Probe components. Order
 * matters in that pattern: the journal has to be cleared before the step under test, and many
 * tests run one frame first so that new components have started. Frame counts stand for time at 60
 * frames per second.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "support/Probe.h"

namespace skid {
namespace {

using test::frames;
using test::journal;
using test::Probe;

class EngineTest : public ::testing::Test {
protected:
    // The journal is shared between tests while each test gets its own engine, so entries from an
    // earlier test would otherwise spoil the comparisons.
    void SetUp() override { journal().clear(); }
    Engine engine;
};

TEST_F(EngineTest, ASlowFrameRunsAtMostTheCapOfStepsAndDropsTheRest) {
    int steps = 0;
    engine.addHook(FramePhase::FixedStep, [&] { ++steps; });
    engine.maxFixedStepsPerFrame = 8;
    engine.frame(1.0 / 60);
    // Discards whatever the warm-up frame counted, so that the next check sees the slow frame
    // alone.
    steps = 0;
    engine.frame(0.25);  // 15 steps owed
    EXPECT_EQ(steps, 8);
    steps = 0;
    engine.frame(1.0 / 60);
    EXPECT_EQ(steps, 1) << "the owed steps are dropped, not carried into the next frames";
    steps = 0;
    // A full second of ordinary frames must give exactly 60 steps, which shows that nothing of the
    // 7 dropped steps leaks in later.
    for (int i = 0; i < 60; ++i) engine.frame(1.0 / 60);
    EXPECT_EQ(steps, 60);
}

// A one-shot hook removes itself as it runs; the hooks after it still run in that frame,
// a hook removed by an earlier one does not, and a hook added by one runs from then on.
TEST_F(EngineTest, HooksThatRemoveOrAddHooksAsTheyRunLeaveTheOthersInStep) {
    std::string ran;
    int once = 0, gone = 0;
    // The ids are captured by reference because they are not known yet: once is assigned when
    // addHook returns, and gone is assigned further down. Both are set by the time the hook runs.
    once = engine.addHook(FramePhase::Tweens, [&] {
        ran += "once ";
        engine.removeHook(once);
        // This hook sits later in the same phase and has not had its turn, so it must be skipped
        // in this very frame.
        engine.removeHook(gone);
        // Added while the phase is running, it still runs at the end of that same phase, which is
        // why "added" appears in the first frame's text.
        engine.addHook(FramePhase::Tweens, [&] { ran += "added "; });
    });
    engine.addHook(FramePhase::Tweens, [&] { ran += "next "; });
    gone = engine.addHook(FramePhase::Tweens, [&] { ran += "gone "; });
    engine.frame(1.0 / 60);
    EXPECT_EQ(ran, "once next added ");
    ran.clear();
    engine.frame(1.0 / 60);
    EXPECT_EQ(ran, "next added ");
}

TEST_F(EngineTest, LifecycleRunsInOrderAndLeavesChildrenFirst) {
    SceneObject* parent = engine.createObject("P");
    SceneObject* child = engine.createObject("C", parent);
    parent->addComponent<Probe>();
    child->addComponent<Probe>();
    // Waking happens inside addComponent, so each probe's awake and onEnable stay together, in the
    // order in which the components were added.
    EXPECT_EQ(journal(), (std::vector<std::string>{"P.awake", "P.onEnable", "C.awake", "C.onEnable"}));

    journal().clear();
    frames(engine, 2);
    // Each phase passes over both objects before the next phase begins, with the parent ahead of
    // its child.
    EXPECT_EQ(journal(), (std::vector<std::string>{"P.start", "C.start", "P.update", "C.update",
                                                   "P.lateUpdate", "C.lateUpdate"}));

    journal().clear();
    parent->setActive(false);
    EXPECT_EQ(journal(), (std::vector<std::string>{"C.onDisable", "P.onDisable"}));
    parent->setActive(true);
    // Reactivating the parent writes enable entries again; they are cleared so that only the
    // tear-down is compared.
    journal().clear();
    engine.destroy(parent);
    EXPECT_TRUE(journal().empty()) << "tear-down waits for the end of the frame";
    frames(engine, 1);
    // The child is disabled and destroyed completely before its parent is touched, so a parent's
    // component can still be relied on during the child's tear-down.
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"C.onDisable", "C.onDestroy", "P.onDisable", "P.onDestroy"}));
    EXPECT_EQ(engine.find("P", true), nullptr);
}

TEST_F(EngineTest, BatchWakesAfterBuilderWiredEverythingAndInactiveObjectsWakeLater) {
    SceneObject* hidden = nullptr;
    {
        Engine::Batch batch(engine);
        SceneObject* a = engine.createObject("A");
        a->addComponent<Probe>();
        hidden = engine.createObject("H");
        hidden->addComponent<Probe>();
        // Hidden before the batch closes, the object gets neither awake nor onEnable at that
        // point; both come together on its first activation.
        hidden->setActive(false);
        EXPECT_TRUE(journal().empty());
    }
    EXPECT_EQ(journal(), (std::vector<std::string>{"A.awake", "A.onEnable"}));
    frames(engine, 1);
    journal().clear();
    hidden->setActive(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"H.awake", "H.onEnable"}));
}

TEST_F(EngineTest, ComponentsCreatedDuringAFrameStartNextFrame) {
    struct Spawner : ComponentOf<Spawner> {
        SKID_COMPONENT(Spawner)
        Probe* made = nullptr;
        void update() override {
            if (!made) made = engine().createObject("late")->addComponent<Probe>();
        }
    };
    auto* s = engine.createObject("S")->addComponent<Spawner>();
    frames(engine, 1);  // Spawner starts and spawns in its first update
    ASSERT_NE(s->made, nullptr);
    // The probe was created partway through the frame, so its first update belongs to the
    // following one even though the engine was still updating.
    EXPECT_EQ(s->made->updates, 0);
    frames(engine, 1);
    EXPECT_EQ(s->made->updates, 1);
}

TEST_F(EngineTest, HandleToDestroyedComponentOrObjectIsEmptyAtOnce) {
    SceneObject* o = engine.createObject("O");
    Handle<Probe> p = o->addComponent<Probe>();
    Handle<SceneObject> ho = o;
    SceneObject* other = engine.createObject("Other");
    Handle<Probe> q = other->addComponent<Probe>();
    // Destroying the object empties handles to its components as well, before the frame-end
    // tear-down has run.
    engine.destroy(o);
    EXPECT_FALSE(p);
    EXPECT_FALSE(ho);
    // This time only the component is destroyed, so the object has to remain findable with the
    // component gone.
    engine.destroy(q.get());
    EXPECT_FALSE(q);
    frames(engine, 1);
    EXPECT_FALSE(p);
    EXPECT_NE(engine.find("Other"), nullptr) << "destroying a component keeps its object";
    EXPECT_EQ(other->getComponent<Probe>(), nullptr);
}

TEST_F(EngineTest, FindsByNameAndPathRespectingActivity) {
    SceneObject* root = engine.createObject("Canvas");
    SceneObject* panel = engine.createObject("Panel", root);
    SceneObject* ok = engine.createObject("OkBtn", panel);
    EXPECT_EQ(engine.find("OkBtn"), ok);
    EXPECT_EQ(engine.find("Canvas/Panel/OkBtn"), ok);
    // A path without a leading slash may begin at any level, but each further step must be a
    // direct child. That is why "Canvas/OkBtn", which skips Panel, finds nothing.
    EXPECT_EQ(engine.find("Panel/OkBtn"), ok);
    EXPECT_EQ(engine.find("Canvas/OkBtn"), nullptr);
    EXPECT_EQ(engine.find("/Canvas/Panel/OkBtn"), ok);
    EXPECT_EQ(engine.find("/Panel/OkBtn"), nullptr) << "a leading slash starts at a root";
    EXPECT_EQ(ok->path(), "Canvas/Panel/OkBtn");
    panel->setActive(false);
    EXPECT_EQ(engine.find("OkBtn"), nullptr);
    EXPECT_EQ(engine.find("OkBtn", true), ok);
    // The button's own flag stays set; it is inactive only through its parent.
    EXPECT_FALSE(ok->activeInHierarchy());
    EXPECT_TRUE(ok->activeSelf());
}

TEST_F(EngineTest, WorldTransformFollowsParent) {
    SceneObject* p = engine.createObject("p");
    SceneObject* c = engine.createObject("c", p);
    p->transform().localPosition = {10, 0, 0};
    p->transform().setLocalEulerAngles({0, 90, 0});
    c->transform().localPosition = {0, 0, 1};
    // A turn of 90 degrees about Y carries the child's local (0, 0, 1) to (1, 0, 0), and the
    // parent's offset of 10 makes x 11 and z 0.
    Vec3 w = c->transform().position();
    EXPECT_NEAR(w.x, 11, 1e-5);
    EXPECT_NEAR(w.z, 0, 1e-5);
    c->setParent(nullptr);  // keeps its world placement
    EXPECT_NEAR(c->transform().localPosition.x, 11, 1e-5);
    EXPECT_NEAR(c->transform().eulerAngles().y, 90, 1e-3);
}

TEST_F(EngineTest, EulerRoundTrip) {
    for (Vec3 e : {Vec3{0, 0, 0}, Vec3{10, 20, 30}, Vec3{350, 180, 5}, Vec3{45, 270, 0}}) {
        Vec3 back = Quat::euler(e).toEuler();
        Quat a = Quat::euler(e), b = Quat::euler(back);
        // Different Euler angles can describe the same rotation, so the quaternions are compared
        // instead. The absolute value is needed because q and -q are also the same rotation, with
        // a dot product of -1.
        EXPECT_NEAR(std::fabs(a.dot(b)), 1.0, 1e-5) << e.x << " " << e.y << " " << e.z;
    }
}

// --- delayed calls and sequences at 60 fps ---

TEST_F(EngineTest, DelayedCallFiresInThirtiethFrameAndZeroDelayNextFrame) {
    auto* p = engine.createObject("p")->addComponent<Probe>();
    frames(engine, 1);
    uint64_t f0 = engine.time().frameCount;
    p->invoke("Fire", 0.5);
    // Half a second is 30 frames, so after 29 the call must still be pending.
    frames(engine, 29);
    EXPECT_EQ(p->fired, 0);
    frames(engine, 1);
    EXPECT_EQ(p->fired, 1);
    EXPECT_EQ(p->firedFrame, f0 + 30);

    uint64_t f1 = engine.time().frameCount;
    p->invoke("Fire", 0);
    EXPECT_EQ(p->fired, 1) << "never in the frame that scheduled it";
    frames(engine, 1);
    EXPECT_EQ(p->fired, 2);
    EXPECT_EQ(p->firedFrame, f1 + 1);
}

TEST_F(EngineTest, SeveralPendingForOneNameAndCancelAllOfIt) {
    auto* p = engine.createObject("p")->addComponent<Probe>();
    p->invoke("Fire", 0.1);
    p->invoke("Fire", 0.2);
    p->invoke("FireInt", 0.3, 7);
    EXPECT_TRUE(p->isInvoking("Fire"));
    // Seven frames are about 0.117 s, which is past the 0.1 s call and short of the 0.2 s one.
    frames(engine, 7);
    EXPECT_EQ(p->fired, 1);
    p->cancelInvoke("Fire");
    EXPECT_FALSE(p->isInvoking("Fire"));
    frames(engine, 20);
    // FireInt raises the same counter as Fire, so the total is one Fire plus one FireInt. The
    // cancelled 0.2 s call would have made it 3.
    EXPECT_EQ(p->fired, 2) << "only FireInt was left";
    EXPECT_EQ(p->lastInt, 7);
}

TEST_F(EngineTest, RepeatingCallAndUnknownOperationIsLogged) {
    auto* p = engine.createObject("p")->addComponent<Probe>();
    p->invokeRepeating("Fire", 0.5, 0.5);
    // Ninety frames are 1.5 s, which covers the calls due at 0.5, 1.0 and 1.5 s.
    frames(engine, 90);
    EXPECT_EQ(p->fired, 3);
    LogCapture log;
    p->invoke("NoSuchOp", 0);
    // The unknown name is reported by the time the call falls due, so a frame has to pass before
    // the log is checked.
    frames(engine, 1);
    EXPECT_TRUE(log.contains("NoSuchOp"));
}

TEST_F(EngineTest, NothingScaledAdvancesAtTimeScaleZero) {
    struct Seq : ComponentOf<Seq> {
        SKID_COMPONENT(Seq)
        int scaled = 0, unscaled = 0;
        Sequence scaledWait() {
            co_await waitSeconds(0.5);
            ++scaled;
        }
        Sequence unscaledWait() {
            co_await waitRealtime(0.5);
            ++unscaled;
        }
    };
    auto* s = engine.createObject("s")->addComponent<Seq>();
    auto* p = s->object()->addComponent<Probe>();
    // This frame runs at normal speed and accounts for the single fixed update expected below.
    frames(engine, 1);
    engine.setTimeScale(0);
    s->startSequence(s->scaledWait());
    s->startSequence(s->unscaledWait());
    p->invoke("Fire", 0.5);
    // Two seconds of real time pass, enough for the realtime wait of 0.5 s, while scaled time
    // stands still.
    frames(engine, 120);
    EXPECT_EQ(s->scaled, 0);
    EXPECT_EQ(p->fired, 0);
    EXPECT_EQ(s->unscaled, 1);
    EXPECT_EQ(p->fixedUpdates, 1) << "no physics steps while paused";
    engine.setTimeScale(1);
    // The scaled wait and the delayed call resume with their full 0.5 s still to run, exactly 30
    // frames.
    frames(engine, 30);
    EXPECT_EQ(s->scaled, 1);
    EXPECT_EQ(p->fired, 1);
}

TEST_F(EngineTest, ASuspendedEngineHoldsScaledTimeAndKeepsItsTimeScale) {
    auto* p = engine.createObject("p")->addComponent<Probe>();
    frames(engine, 1);
    // Taken after the warm-up frame, as a baseline for steps made while suspended and after
    // resuming.
    const int steps = p->fixedUpdates;
    const double before = engine.time().time;
    p->invoke("Fire", 0.5);
    engine.setSuspended(true);
    frames(engine, 120);
    EXPECT_EQ(engine.time().time, before);
    EXPECT_EQ(p->fired, 0);
    EXPECT_EQ(p->fixedUpdates, steps) << "no physics steps while suspended";
    EXPECT_EQ(engine.time().timeScale, 1) << "the game's own time scale is untouched";
    engine.setSuspended(false);
    frames(engine, 31);
    EXPECT_EQ(p->fired, 1);
    EXPECT_GT(p->fixedUpdates, steps);
}

TEST_F(EngineTest, SequenceWaitsResumeInThirtiethFrameAndStopWithObject) {
    struct Seq : ComponentOf<Seq> {
        SKID_COMPONENT(Seq)
        std::vector<uint64_t> marks;
        Sequence run() {
            marks.push_back(engine().time().frameCount);
            co_await waitSeconds(0.5);
            marks.push_back(engine().time().frameCount);
            co_await nextFrame();
            marks.push_back(engine().time().frameCount);
            co_await waitSeconds(10);
            marks.push_back(0);
        }
    };
    auto* s = engine.createObject("s")->addComponent<Seq>();
    frames(engine, 1);
    uint64_t f0 = engine.time().frameCount;
    s->startSequence(s->run());
    ASSERT_EQ(s->marks.size(), 1u) << "runs at once up to its first wait";
    frames(engine, 31);
    // The first mark is made inside startSequence, the second 30 frames later when the 0.5 s wait
    // ends, and the third one frame after that. The sequence is then parked in its 10 s wait.
    EXPECT_EQ(s->marks, (std::vector<uint64_t>{f0, f0 + 30, f0 + 31}));
    EXPECT_EQ(engine.sequences().runningCount(), 1u);
    s->object()->setActive(false);
    EXPECT_EQ(engine.sequences().runningCount(), 0u) << "deactivation stops it";
    s->object()->setActive(true);
    s->startSequence(s->run());
    engine.destroy(s->object());
    frames(engine, 700);
    EXPECT_EQ(engine.sequences().runningCount(), 0u);
}

TEST_F(EngineTest, StopSequenceByNameFromInsideItself) {
    struct Seq : ComponentOf<Seq> {
        SKID_COMPONENT(Seq)
        int after = 0;
        Sequence run() {
            co_await nextFrame();
            // The sequence stops itself while its body is running. Execution carries on to the
            // next co_await and is never resumed from there, so the increment is not reached.
            stopSequence(std::string("loop"));
            co_await nextFrame();
            ++after;
        }
    };
    auto* s = engine.createObject("s")->addComponent<Seq>();
    s->startSequence(s->run(), "loop");
    frames(engine, 5);
    EXPECT_EQ(s->after, 0);
    EXPECT_EQ(engine.sequences().runningCount(), 0u);
}

// --- scenes ---

TEST_F(EngineTest, SceneLoadDropsOldSceneWithItsCallsAndSequencesButKeepsSurvivors) {
    // Handles are used rather than raw pointers because the load destroys one of these probes, and
    // the test then asks whether it is gone.
    Handle<Probe> old, keeper;
    engine.scenes().addScene("A", [&](Engine& e) {
        old = e.createObject("old")->addComponent<Probe>();
        keeper = e.createObject("keeper")->addComponent<Probe>();
        e.keepAcrossLoads(keeper->object());
    });
    engine.scenes().addScene("B", [](Engine& e) { e.createObject("fresh")->addComponent<Probe>(); });
    engine.scenes().addScene("C");  // listed, no builder yet
    // Scenes are indexed in the order they were added, so 0 is "A".
    ASSERT_TRUE(engine.scenes().loadNow(0));
    frames(engine, 1);
    old->invoke("Fire", 0.2);
    keeper->invoke("Fire", 0.2);
    struct Seq : ComponentOf<Seq> {
        SKID_COMPONENT(Seq)
        Sequence forever() {
            for (;;) co_await nextFrame();
        }
    };
    auto* seq = old->object()->addComponent<Seq>();
    seq->startSequence(seq->forever());

    engine.scenes().load("B");
    EXPECT_EQ(engine.scenes().activeScene(), "A") << "a load takes effect at the end of the frame";
    frames(engine, 1);
    EXPECT_EQ(engine.scenes().activeScene(), "B");
    EXPECT_FALSE(old);
    EXPECT_EQ(engine.find("old", true), nullptr);
    ASSERT_TRUE(keeper);
    EXPECT_NE(engine.find("fresh"), nullptr);
    EXPECT_EQ(engine.sequences().runningCount(), 0u);
    // With the frame that performed the load, 21 frames have passed, well beyond the 0.2 s delay.
    // The survivor's call fires, and the old probe's call must have been dropped for the pending
    // count to reach zero.
    frames(engine, 20);
    EXPECT_EQ(keeper->fired, 1);
    EXPECT_EQ(engine.scheduler().pendingCount(), 0u);

    LogCapture log;
    engine.scenes().load("C");
    frames(engine, 1);
    EXPECT_EQ(engine.scenes().activeScene(), "B") << "a scene without a builder cannot be loaded";
    EXPECT_TRUE(log.contains("has no builder"));
    // The refused load must leave the current scene's objects in place.
    EXPECT_NE(engine.find("fresh"), nullptr);
}

TEST_F(EngineTest, TemplatesInstantiateByPathAndWakeTogether) {
    engine.scenes().addTemplate("Prefabs/Box", [](Engine& e) {
        SceneObject* o = e.createObject("Box");
        o->addComponent<Probe>();
        e.createObject("Lid", o)->addComponent<Probe>();
        // Checked inside the builder: nothing may wake until the whole template has been
        // assembled.
        EXPECT_TRUE(journal().empty());
        return o;
    });
    SceneObject* box = engine.scenes().instantiate("Prefabs/Box", {1, 2, 3});
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->transform().position(), (Vec3{1, 2, 3}));
    // Two probes, each with one awake and one onEnable.
    EXPECT_EQ(journal().size(), 4u);
    LogCapture log;
    EXPECT_EQ(engine.scenes().instantiate("Prefabs/Nope"), nullptr);
    EXPECT_TRUE(log.contains("Prefabs/Nope"));
}

TEST_F(EngineTest, OperationTableAndInspector) {
    auto* p = engine.createObject("p")->addComponent<Probe>();
    const TypeInfo& t = p->type();
    EXPECT_EQ(TypeRegistry::find("Probe"), &t);
    EXPECT_EQ(t.findOperation("FireInt")->arg, ArgKind::Int);
    EXPECT_TRUE(p->call("FireInt", 4.0f)) << "floats convert to an int argument";
    EXPECT_EQ(p->lastInt, 4);
    LogCapture log;
    EXPECT_FALSE(p->call("FireInt", std::string("x")));
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    // Still 1, because the call refused for its string argument never reached the operation.
    EXPECT_EQ(t.findField("fired")->get(p).number, 1);
}

TEST_F(EngineTest, BroadcastReachesEveryComponentUnderRootThatHasTheOperation) {
    SceneObject* root = engine.createObject("picker");
    auto* a = engine.createObject("a", root)->addComponent<Probe>();
    auto* b = engine.createObject("b", a->object())->addComponent<Probe>();
    // Deactivated on purpose: the broadcast has to reach inactive objects too.
    b->object()->setActive(false);
    auto* outside = engine.createObject("c")->addComponent<Probe>();
    engine.broadcast(*root, "FireInt", 3);
    EXPECT_EQ(a->lastInt, 3);
    EXPECT_EQ(b->lastInt, 3);
    EXPECT_EQ(outside->fired, 0);
}

}  // namespace
}  // namespace skid
