/*
 * Tests how controls are described, bound and read. Text such as "axis:leftx-" parses into an
 * ActionSource, an ActionMap groups sources under named actions, and Input evaluates those actions
 * once per engine frame. The last test drives the whole path: raw key, pad, stick and touch events
 * go in, a frame runs, and only then are the action values compared.
 */
#include <gtest/gtest.h>

#include "platform/core/ActionMap.h"
#include "platform/core/Engine.h"
#include "platform/core/JsonFile.h"

namespace skid {
namespace {

ActionMap mapOf(const std::string& json) {
    JsonFile f = JsonFile::parse(json, "controls.json");
    ActionMap m;
    m.loadDefaults(f.root());
    return m;
}

// The pad's A button is bound in both groups on purpose, so conflict checks and simultaneous
// presses can be tested. The leftx tuning makes a stick at 0.6 read as 0.25.
const char* kControls = R"({
  "axes": {"leftx": {"deadzone": 0.2, "gain": 1.0, "curve": 2.0}},
  "actions": [
    {"name": "steerleft", "group": "drive", "sources": ["key:left", "axis:leftx-", "pad:dpleft"]},
    {"name": "handbrake", "group": "drive", "sources": ["key:space", "pad:a"]},
    {"name": "confirm", "group": "menu", "sources": ["key:return", "pad:a"]}
  ]})";

TEST(ActionSourceTest, ParsesWhatItWritesAndRefusesUnknownNames) {
    for (const char* text :
         {"key:left", "key:page up", "pad:a", "pad:dpup", "axis:leftx-", "axis:righttrigger+"}) {
        auto s = ActionSource::parse(text);
        ASSERT_TRUE(s) << text;
        EXPECT_EQ(s->text(), text);
    }
    // Each entry breaks one rule, such as a missing prefix, an empty or upper-case key name, or an
    // axis without its + or - direction.
    for (const char* text : {"", "left", "key:", "key:LEFT", "pad:z", "axis:leftx", "axis:wheel+", "mouse:1"})
        EXPECT_FALSE(ActionSource::parse(text)) << text;
    EXPECT_EQ(ActionSource::parse("axis:leftx-")->label(), "L STICK X-");
    EXPECT_EQ(ActionSource::parse("axis:righttrigger+")->label(), "RT");
    EXPECT_EQ(ActionSource::parse("pad:dpleft")->label(), "D-PAD LEFT");
    EXPECT_EQ(ActionSource::parse("pad:a")->label(), "PAD A");
}

TEST(ActionMapTest, AnAxisHasItsDeadZoneGainAndCurve) {
    AxisTuning t{0.2f, 1.0f, 2.0f};
    EXPECT_EQ(t.apply(0.19f), 0.0f);
    // The travel beyond the dead zone is rescaled to 0..1 before the curve: (0.6 - 0.2) / (1 -
    // 0.2) = 0.5, and 0.5 squared is 0.25.
    EXPECT_NEAR(t.apply(0.6f), 0.25f, 1e-5);  // half-way past the dead zone, squared
    EXPECT_EQ(t.apply(1.0f), 1.0f);
    EXPECT_EQ(t.apply(-0.8f), 0.0f);  // the other half of the axis
    // Here (0.9 - 0.1) / 0.9 is about 0.89, and a gain of 3 takes it to about 2.67, which is
    // clamped to 1.
    EXPECT_EQ((AxisTuning{0.1f, 3.0f, 1.0f}.apply(0.9f)), 1.0f) << "gain never passes full";
}

TEST(ActionMapTest, ConflictsAreWithinAGroupAndSavedBindingsReadBack) {
    ActionMap m = mapOf(kControls);
    auto padA = *ActionSource::parse("pad:a");
    EXPECT_TRUE(m.conflicts("confirm", padA).empty()) << "the menu's A is no driving conflict";
    EXPECT_EQ(m.conflicts("steerleft", padA), std::vector<std::string>{"handbrake"});

    std::vector<ActionSource> read;
    // A false result reports the unknown entry, yet the readable sources are still stored in the
    // output list.
    EXPECT_FALSE(ActionMap::read("key:q,pad:nothing,axis:leftx-,key:q", read));
    EXPECT_EQ(ActionMap::write(read), "key:q,axis:leftx-") << "the unknown is left out, the repeat kept once";
    ASSERT_TRUE(m.bind("steerleft", read));
    EXPECT_FALSE(m.isDefault("steerleft"));
    EXPECT_FALSE(m.bind("fly", read));
    m.resetToDefaults();
    EXPECT_TRUE(m.isDefault("steerleft"));
}

TEST(ActionMapTest, AMalformedFileNamesTheField) {
    struct Case {
        const char* json;
        const char* says;
    } cases[] = {
        {R"({"actions": [{"name": "x", "sources": ["key:nope"]}]})", "actions[0].sources[0]"},
        {R"({"actions": [{"name": "x", "sources": []}, {"name": "x", "sources": []}]})", "named twice"},
        {R"({"axes": {"wheel": {}}, "actions": []})", "unknown controller axis"},
        {R"({"axes": {"leftx": {"deadzone": 2}}, "actions": []})", "deadzone"},
    };
    for (const Case& c : cases) {
        try {
            mapOf(c.json);
            ADD_FAILURE() << c.json;
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST(InputActionsTest, KeysButtonsAndSticksSetOffTheBoundActions) {
    Engine engine;
    Input& in = engine.input();
    JsonFile f = JsonFile::parse(kControls, "controls.json");
    in.actions().loadDefaults(f.root());
    engine.frame(1.0 / 60);
    EXPECT_EQ(in.action("steerleft"), 0.0f);

    in.setAxis("leftx", -0.6f);
    engine.frame(1.0 / 60);
    EXPECT_NEAR(in.action("steerleft"), 0.25f, 1e-5);
    EXPECT_TRUE(in.actionAnalog("steerleft"));
    EXPECT_FALSE(in.actionPressed("steerleft")) << "not yet half-way";
    in.setAxis("leftx", -1);
    engine.frame(1.0 / 60);
    EXPECT_TRUE(in.actionPressed("steerleft"));
    // No input changes between these two frames, so the press edge must vanish while the held
    // state stays.
    engine.frame(1.0 / 60);
    EXPECT_FALSE(in.actionPressed("steerleft")) << "pressed once, then held";
    EXPECT_TRUE(in.actionHeld("steerleft"));
    // Centres the stick so that it plays no part in the button checks; the next frame picks this
    // up.
    in.setAxis("leftx", 0);

    in.buttonDown("a");
    engine.frame(1.0 / 60);
    EXPECT_TRUE(in.actionPressed("handbrake") && in.actionPressed("confirm"));
    EXPECT_FALSE(in.actionAnalog("handbrake"));
    EXPECT_EQ(in.sourcePressed()->text(), "pad:a");
    EXPECT_TRUE(in.usingKeys());
    // Drops the pad button without a matching button-up event.
    in.releaseController();
    engine.frame(1.0 / 60);
    EXPECT_EQ(in.action("handbrake"), 0.0f);

    // A rebinding takes effect at once.
    in.actions().bind("handbrake", {*ActionSource::parse("key:h")});
    // Both the old and the new key go down, so that releasing h alone shows whether space still
    // counts.
    in.keyDown("space");
    in.keyDown("h");
    engine.frame(1.0 / 60);
    EXPECT_TRUE(in.actionPressed("handbrake"));
    in.keyUp("h");
    engine.frame(1.0 / 60);
    EXPECT_FALSE(in.actionHeld("handbrake")) << "space is no longer the handbrake";

    in.touchBegin(0, {10, 10});
    engine.frame(1.0 / 60);
    EXPECT_FALSE(in.usingKeys()) << "a touch hides the focus ring";
}

}  // namespace
}  // namespace skid
