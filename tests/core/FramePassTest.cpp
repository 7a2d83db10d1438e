// The frame's passes call only the components whose class overrides the hook, in creation
// order, and see what a hook changes further along the list as the old full walk did.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "support/Probe.h"

namespace skid {
namespace {

using test::frames;
using test::journal;
using Journal = std::vector<std::string>;

// Writes "name.hook" for start and update; `act` runs once, in the update of the frame it is armed for.
struct Updater : ComponentOf<Updater> {
    SKID_COMPONENT(Updater)
    std::function<void()> act;
    // Set by the test for one chosen frame, so that setup frames and the frame after the change
    // run without the action.
    bool armed = false;
    void start() override { note("start"); }
    void update() override {
        note("update");
        if (armed && act) {
            // Disarmed before the call, so the action cannot run a second time in a later frame.
            armed = false;
            act();
        }
    }
    // The prefix is the object's name and not the class's, so objects of the same class can be
    // told apart in the journal.
    void note(const char* hook) { journal().push_back(name() + "." + hook); }
};
// Overrides a hook its base does not, and keeps the base's update.
struct LateUpdater : ComponentOf<LateUpdater, Updater> {
    // Only lateUpdate is declared here, so this class must be found in the update pass through the
    // override it inherits from Updater. Object "c" in the test below appears in both passes for
    // that reason.
    SKID_COMPONENT(LateUpdater)
    void lateUpdate() override { note("lateUpdate"); }
};
struct FixedOnly : ComponentOf<FixedOnly> {
    SKID_COMPONENT(FixedOnly)
    void fixedUpdate() override { journal().push_back(name() + ".fixedUpdate"); }
};
// Has no per-frame hook; it still starts.
struct StartOnly : ComponentOf<StartOnly> {
    SKID_COMPONENT(StartOnly)
    void start() override { journal().push_back(name() + ".start"); }
};

TEST(FramePassTest, EachPassCallsTheClassesThatOverrideItInCreationOrder) {
    journal().clear();
    Engine engine;
    engine.createObject("a")->addComponent<Updater>();
    engine.createObject("b")->addComponent<StartOnly>();
    engine.createObject("c")->addComponent<LateUpdater>();
    engine.createObject("d")->addComponent<FixedOnly>();
    engine.createObject("e")->addComponent<Updater>();
    frames(engine, 1);
    // "b" appears only among the starts and "d" only in the fixed step. Both still take a place in
    // creation order, but the other passes have nothing of theirs to call.
    EXPECT_EQ(journal(), (Journal{"a.start", "b.start", "c.start", "e.start", "d.fixedUpdate", "a.update",
                                  "c.update", "e.update", "c.lateUpdate"}));
    journal().clear();
    // A frame of 2/60 s owes two fixed steps, which both run before the single update. No start is
    // repeated.
    frames(engine, 1, 2.0 / 60);
    EXPECT_EQ(journal(), (Journal{"d.fixedUpdate", "d.fixedUpdate", "a.update", "c.update", "e.update",
                                  "c.lateUpdate"}));
}

// What the update of "director" does to the components before and after it in the pass.
struct MidPassCase {
    const char* what;
    // Called from the director's update, after `early` has had its turn and before `late` gets
    // one. That position decides whether a change shows in the same frame or only in the next.
    std::function<void(Engine&, Updater& early, Updater& late)> act;
    // The exact journal of the frame in which the action runs and of the one after it.
    Journal thisFrame, nextFrame;
    // Disables `late` before the first frame, so it has never been started when the action enables
    // it.
    bool lateStartsDisabled = false;
};

TEST(FramePassTest, ChangesMadeDuringAPassReachTheRestOfThatPass) {
    const Journal all = {"early.update", "director.update", "late.update", "last.update"};
    const Journal noLate = {"early.update", "director.update", "last.update"};
    const Journal noEarly = {"director.update", "late.update", "last.update"};
    const MidPassCase cases[] = {
        {"a later object destroyed", [](Engine& e, Updater&, Updater& l) { e.destroy(l.object()); }, noLate,
         noLate},
        {"a later component destroyed", [](Engine& e, Updater&, Updater& l) { e.destroy(&l); }, noLate,
         noLate},
        {"a later object destroyed and freed at once",
         [](Engine& e, Updater&, Updater& l) {
             e.destroy(l.object());
             // Ending the frame from inside an update frees the object while the pass is still
             // walking its list, so the pass must not touch the freed entry and must still reach
             // "last".
             e.endOfFrame();
         },
         noLate, noLate},
        {"an earlier object destroyed", [](Engine& e, Updater& f, Updater&) { e.destroy(f.object()); }, all,
         noEarly},
        {"an earlier object destroyed and freed at once",
         [](Engine& e, Updater& f, Updater&) {
             e.destroy(f.object());
             // The freed entry lies before the current position. If the list simply closed up,
             // "late" would slide into the director's place and be skipped, so the expected
             // journal for this frame is the full one.
             e.endOfFrame();
         },
         all, noEarly},
        {"a later component disabled", [](Engine&, Updater&, Updater& l) { l.setEnabled(false); }, noLate,
         noLate},
        {"a later object deactivated", [](Engine&, Updater&, Updater& l) { l.object()->setActive(false); },
         noLate, noLate},
        {"a later started component disabled and enabled again",
         [](Engine&, Updater&, Updater& l) {
             l.setEnabled(false);
             // Having started before, it keeps its place and updates in this same frame with no
             // second start. One that never started, as in the next case, misses this frame,
             // starts in the next and still updates in creation order.
             l.setEnabled(true);
         },
         all, all},
        {"a later component that never started enabled",
         [](Engine&, Updater&, Updater& l) { l.setEnabled(true); },
         noLate,
         {"late.start", "early.update", "director.update", "late.update", "last.update"},
         true},
        {"a component added",
         [](Engine& e, Updater&, Updater&) { e.createObject("new")->addComponent<Updater>(); },
         all,
         {"new.start", "early.update", "director.update", "late.update", "last.update", "new.update"}},
        {"a component added and destroyed",
         [](Engine& e, Updater&, Updater&) { e.destroy(e.createObject("new")->addComponent<Updater>()); },
         all, all},
    };
    // Each case gets its own engine, since the actions destroy or disable objects that the next
    // case needs.
    for (const MidPassCase& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        auto* early = engine.createObject("early")->addComponent<Updater>();
        auto* director = engine.createObject("director")->addComponent<Updater>();
        auto* late = engine.createObject("late")->addComponent<Updater>();
        engine.createObject("last")->addComponent<Updater>();
        if (c.lateStartsDisabled) late->setEnabled(false);
        // This frame gets the starts out of the way, so the journals compared below hold updates
        // only, apart from components that start late.
        frames(engine, 1);
        // The action captures locals of this loop pass by reference, which is fine because it runs
        // only in the frames below, within the same pass.
        director->act = [&] { c.act(engine, *early, *late); };
        director->armed = true;
        journal().clear();
        frames(engine, 1);
        EXPECT_EQ(journal(), c.thisFrame);
        // Without this clear the second comparison would also contain the entries of the frame in
        // which the action ran.
        journal().clear();
        frames(engine, 1);
        EXPECT_EQ(journal(), c.nextFrame);
    }
}

}  // namespace
}  // namespace skid
