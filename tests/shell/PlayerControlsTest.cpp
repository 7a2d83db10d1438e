#include <gtest/gtest.h>

#include "platform/core/ActionMap.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"
#include "shell/PlayerControls.h"

namespace skid {
namespace {

ActionMap defaults() {
    JsonFile f = JsonFile::parse(R"({
      "axes": {"leftx": {"deadzone": 0.15, "gain": 1.0, "curve": 1.3}},
      "actions": [{"name": "steerleft", "sources": ["key:left", "axis:leftx-"]}]})",
                                 "controls.json");
    ActionMap m;
    m.loadDefaults(f.root());
    return m;
}

// A saved axis tuning as the game reads it back: whole, out of range (the nearer ends), or not
// three numbers (the default); only a good one goes unreported.
TEST(PlayerControlsTest, ASavedAxisTuningIsReadBackWithinItsRanges) {
    struct Case {
        const char* saved;
        AxisTuning expected;
        bool reported;
    };
    const AxisTuning def{0.15f, 1.0f, 1.3f};
    for (const Case& c :
         {Case{"0.3,1.5,2", {0.3f, 1.5f, 2.0f}, false}, Case{"", def, false},
          Case{"2,9,0.01", {0.95f, 5.0f, 0.2f}, true}, Case{"-1,0,1", {0.0f, 0.1f, 1.0f}, true},
          Case{"0.3,oops", def, true}, Case{"0.3,1,1,4", def, true}, Case{"nan,1,1", def, true},
          Case{"0.3;1;1", def, true}}) {
        SCOPED_TRACE(c.saved);
        MemoryPreferenceStore store;
        Prefs::Scope scope(store);
        store.setString("axis_leftx", c.saved);
        ActionMap m = defaults();
        LogCapture log;
        PlayerControls::applySaved(m);
        EXPECT_EQ(m.tuning("leftx"), c.expected);
        EXPECT_EQ(log.contains("axis_leftx"), c.reported);
        EXPECT_EQ(m.tuning("righty"), AxisTuning{}) << "an axis the data and the save leave alone";
    }
}

// What the settings page stores reads back the same in the next game, and RESET ALL puts the
// data's defaults back for both the bindings and the axes.
TEST(PlayerControlsTest, TuningsRoundTripAndResetEmptiesThem) {
    MemoryPreferenceStore store;
    Prefs::Scope scope(store);
    ActionMap m = defaults();
    m.setTuning("leftx", {0.42f, 1.25f, 0.8f});
    PlayerControls::saveTuning(m, "leftx");
    EXPECT_EQ(store.getString("axis_leftx"), "0.42,1.25,0.8");
    ActionMap next = defaults();
    PlayerControls::applySaved(next);
    EXPECT_EQ(next.tuning("leftx"), (AxisTuning{0.42f, 1.25f, 0.8f}));

    next.bind("steerleft", {*ActionSource::parse("key:j")});
    PlayerControls::save(next, "steerleft");
    PlayerControls::resetAll(next);
    EXPECT_EQ(next.tuning("leftx"), (AxisTuning{0.15f, 1.0f, 1.3f}));
    EXPECT_TRUE(next.isDefault("steerleft"));
    EXPECT_EQ(store.getString("axis_leftx"), "");
    EXPECT_EQ(store.getString("bind_steerleft"), "");
}

}  // namespace
}  // namespace skid
