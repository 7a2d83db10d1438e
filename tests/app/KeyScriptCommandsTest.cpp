/*
 * Runs key scripts against a real engine and counts the frames in which the key was down. The
 * runner steps the engine through its callback, and the component reads the input during each of
 * those frames. The drive test table below needs only the option parser.
 */
#include <gtest/gtest.h>

#include "platform/app/AppOptions.h"
#include "platform/app/KeyScriptCommands.h"
#include "platform/app/ScriptRunner.h"
#include "platform/core/Engine.h"

namespace skid {
namespace {

// Counts the frames in which a key is held.
class KeyCounter : public ComponentOf<KeyCounter> {
    SKID_COMPONENT(KeyCounter)
public:
    int held = 0;
    // Adds at most one per update, so the total is a number of frames, not of key presses.
    void update() override { held += engine().input().key("up") ? 1 : 0; }
};

TEST(KeyScriptCommandsTest, KeysGoDownAndUpAndHoldLastsItsSeconds) {
    Engine engine;
    auto* counter = engine.createObject("Counter")->addComponent<KeyCounter>();
    // The rate of 60 and the step of 1/60 must agree, or a hold given in seconds would last a
    // different time in the engine.
    ScriptRunner runner(engine, 60, [&] { engine.frame(1.0 / 60); });
    // Comes before the first script, since "hold" and "key" are the commands under test.
    addKeyScriptCommands(runner);
    auto r = runner.runText("hold up 0.5\nframes 10\nkey down up\nframes 3\nkey up up\nframes 5\n", "k.skid");
    EXPECT_EQ(r.exitCode, 0) << r.message;
    // The hold gives 0.5 * 60 = 30 frames and the key down gives 3 more. The 10 and 5 frames after
    // each release add nothing, so a key that stayed down would raise the total.
    EXPECT_EQ(counter->held, 33);

    struct Bad {
        const char* line;
        const char* says;
    } bad[] = {{"key sideways up", "usage: key down|up KEY"},
               {"key down Up", "lower case"},
               {"hold up", "usage: hold KEY SECONDS"},
               {"hold up -1", "0 to 3600"}};
    // The same runner takes each bad line in turn, so a refused script must not stop the next one
    // from being read.
    for (const Bad& b : bad) {
        auto res = runner.runText(b.line, "k.skid");
        EXPECT_EQ(res.exitCode, 2) << b.line;
        EXPECT_NE(res.message.find(b.says), std::string::npos) << res.message;
    }
}

TEST(KeyScriptCommandsTest, TheDriveTestFlagTakesAnOptionalCarIndex) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        int car;
    } cases[] = {{{"--drive-test"}, true, 0},
                 {{"--drive-test", "7", "--headless"}, true, 7},
                 {{"--drive-test", "--headless"}, true, 0},
                 {{"--drive-test", "x"}, false, 0},
                 {{"--drive-test", "-2"}, false, 0}};
    for (const Case& c : cases) {
        AppOptions o;
        std::string error;
        EXPECT_EQ(parseAppOptions(c.args, o, error), c.ok)
            << c.args[0] << " " << (c.args.size() > 1 ? c.args[1] : "");
        if (c.ok) {
            EXPECT_EQ(o.driveTest.value_or(-1), c.car);
        } else {
            EXPECT_NE(error.find("--drive-test takes a car index"), std::string::npos) << error;
        }
    }
}

}  // namespace
}  // namespace skid
