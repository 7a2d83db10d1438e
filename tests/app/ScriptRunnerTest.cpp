/*
 * Runs text scripts against a small menu scene and checks both their effect and the way they fail.
 * The fixture builds the scene, and its run helper gives the text to a runner that steps the
 * engine at 60 frames a second. Presses and value changes reach the menu component through
 * bindings by name, and the scripts then read its fields back by name. A result carries an exit
 * code, a message and the number of passed expectations.
 */
#include <gtest/gtest.h>

#include "platform/app/ScriptRunner.h"
#include "platform/core/Engine.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace skid {
namespace {

enum class Mode { FreeRoam, TrafficMode, Levels };

// A small menu-like component driven by the fixture's widgets.
class Menu : public ComponentOf<Menu> {
    SKID_COMPONENT(Menu)
public:
    // Being static, this outlives a test, so SetUp puts it back to 0.
    static inline int shared = 0;
    static inline Handle<Menu> instance;
    Mode mode = Mode::FreeRoam;
    int plays = 0;
    float volume = 0;
    int quality = 0;
    std::string lastButton;

    // The newest menu to wake takes the handle, so it follows the scene that was loaded last.
    void awake() override { instance = this; }
    void PlayBtnClicked() {
        ++plays;
        // Neither result is checked, so an object named "Label" with a Text must exist before the
        // button is pressed.
        engine().find("Label")->getComponent<Text>()->text = "Playing";
    }
    void OnButtonClick(const std::string& name) { lastButton = name; }
    void SetVolume(float v) { volume = v; }
    void SetQuality(int q) { quality = q; }
    // The number is not checked against the enum, so callers must pass 0 to 2.
    void SetMode(int m) { mode = static_cast<Mode>(m); }
    void Pause() { engine().setTimeScale(0); }

    // Gives the names under which bindings and scripts reach the members. The quality field is not
    // listed, so the big script checks the dropdown's own value instead.
    static void describe(TypeBuilder<Menu>& t) {
        t.op("PlayBtnClicked", &Menu::PlayBtnClicked)
            .op("OnButtonClick", &Menu::OnButtonClick)
            .op("SetVolume", &Menu::SetVolume)
            .op("SetQuality", &Menu::SetQuality)
            .op("SetMode", &Menu::SetMode)
            .op("Pause", &Menu::Pause);
        t.field("plays", &Menu::plays).field("volume", &Menu::volume).field("lastButton", &Menu::lastButton);
        // The names must stand in the order of the enum values: SetMode 2 is read back both as
        // "Levels" and as 2.
        t.enumField("mode", &Menu::mode, {"FreeRoam", "TrafficMode", "Levels"});
        t.staticField("shared", &Menu::shared);
        t.instance(&Menu::instance);
    }
};

// Gives the object a place only; the caller adds the Image and the control that make it a button,
// slider or dropdown.
SceneObject* widget(Engine& e, const char* name, SceneObject* parent, float x, float y, float w, float h) {
    SceneObject* o = e.createObject(name, parent);
    o->addComponent<RectTransform>()->place(x, y, w, h);
    return o;
}

class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Menu::shared = 0;
        // The builder is only stored here and runs when the scene is loaded. This scene is added
        // first, so it has index 0.
        engine.scenes().addScene("Menu", [](Engine& e) {
            SceneObject* canvas = e.createObject("Canvas");
            canvas->addComponent<Canvas>();
            auto* menu = canvas->addComponent<Menu>();

            SceneObject* play = widget(e, "PlayBtn", canvas, 540, 500, 200, 100);
            play->addComponent<Image>();
            // The component and operation names must match those given in describe, as the
            // compiler cannot check the strings.
            play->addComponent<Button>()->onClick.bind(canvas, "Menu", "PlayBtnClicked");
            widget(e, "Label", play, 0, 0, 200, 100)->addComponent<Text>()->text = "Play";

            SceneObject* named = widget(e, "FreeMode", canvas, 40, 40, 200, 100);
            named->addComponent<Image>();
            // The text is fixed at binding time, so a handler shared by several buttons can tell
            // which one was pressed.
            named->addComponent<Button>()->onClick.bind(canvas, "Menu", "OnButtonClick",
                                                        std::string("FreeMode"));

            // Visible but not interactable, so that a press on it fails for that reason alone.
            SceneObject* locked = widget(e, "Locked", canvas, 300, 40, 200, 100);
            locked->addComponent<Image>();
            locked->addComponent<Button>()->interactable = false;

            SceneObject* slider = widget(e, "Volume", canvas, 40, 300, 400, 40);
            slider->addComponent<Image>();
            auto* s = slider->addComponent<Slider>();
            // Unlike bind, this passes on the value the widget has just taken.
            s->onValueChanged.bindValue(canvas, "Menu", "SetVolume");

            SceneObject* dd = widget(e, "Quality", canvas, 600, 300, 300, 50);
            dd->addComponent<Image>();
            auto* d = dd->addComponent<Dropdown>();
            d->options = {"Low", "Medium", "High"};
            d->onValueChanged.bindValue(canvas, "Menu", "SetQuality");

            // A popup with a full-screen backdrop covers the buttons under it.
            SceneObject* popup = e.createObject("Popup", canvas);
            popup->addComponent<RectTransform>()->stretch();
            popup->addComponent<Image>()->color = Color{0, 0, 0, 0.6f};
            SceneObject* close = widget(e, "CloseBtn", popup, 600, 200, 80, 80);
            close->addComponent<Image>();
            // The button is a child of the popup, so closing hides the button as well.
            close->addComponent<Button>()->onClick.listen([popup](const Value&) { popup->setActive(false); });
            // Starts hidden, or its backdrop would block the presses in the other tests. The close
            // button stays active itself but is not shown, because its parent is off.
            popup->setActive(false);
            (void)menu;
        });
        engine.scenes().addScene("Empty");
        // Runs the builder at once, so the widgets exist before the test body starts.
        ASSERT_TRUE(engine.scenes().loadNow(0));
    }

    // Each call makes a new runner on the same engine, so scene changes and the frame count carry
    // over between calls within a test.
    ScriptRunner::Result run(const std::string& text) {
        ScriptRunner runner(engine, 60, [this] { engine.frame(1.0 / 60); });
        return runner.runText(text, "t.skid");
    }

    // The order matters: the scope is built from the store, and the engine comes last so that it
    // is destroyed first, while both still stand.
    MemoryPreferenceStore store;
    Prefs::Scope scope{store};
    Engine engine;
};

TEST_F(ScriptRunnerTest, DrivesWidgetsAndChecksStateLikeAPlayer) {
    auto r = run(R"(
# a comment, then a blank line

press PlayBtn
expect field Menu.plays 1
expect text PlayBtn/Label "Playing"
press "Canvas/FreeMode"
expect field Menu.lastButton "FreeMode"
slider Volume 0.25
expect value Volume 0.25
expect field Menu.volume > 0.2
dropdown Quality 2
expect value Quality 2
expect interactable Locked false
expect interactable PlayBtn true
call Menu SetMode 2
expect field Menu.mode Levels
expect field Menu.mode 2
expect field Menu.shared 0
set pref int totalcoins 750
expect pref int totalcoins 750
set pref text vehicleBought "100"
expect pref text vehicleBought "100"
set pref float camber 0.2
expect pref float camber 0.2
expect pref absent totalgems
expect count Label 1
expect count Nothing 0
expect shown CloseBtn false
expect active CloseBtn true
expect scene Menu
call Menu Pause
wait 1
expect timescale 0
)");
    EXPECT_EQ(r.exitCode, 0) << r.message;
    // Only the lines that begin with "expect" count, and there are 21 of them. An expectation that
    // was skipped without a word would lower the number. The wait after Pause must also end,
    // although the time scale is 0.
    EXPECT_EQ(r.passed, 21);
}

TEST_F(ScriptRunnerTest, APopupBackdropBlocksPressesBeneathIt) {
    engine.find("Popup", true)->setActive(true);
    auto r = run("press PlayBtn\n");
    // A covered button counts as a failed check, code 1, and not as a bad script line, code 2.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.message.find("covered by \"Canvas/Popup\""), std::string::npos) << r.message;
    // The count of exactly 1 also proves that the blocked press above did not reach the menu,
    // since its state is kept between the two runs.
    r = run("press CloseBtn\nexpect shown Popup false\npress PlayBtn\nexpect field Menu.plays 1\n");
    EXPECT_EQ(r.exitCode, 0) << r.message;
}

TEST_F(ScriptRunnerTest, WaitRunsFramesAtTheScriptRate) {
    auto r = run("wait 0.5\nframes 3\n");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(engine.time().frameCount, 33u);
}

// One row of the error table: the line to run, the exit code, and a part of the message that must
// appear.
struct Case {
    const char* script;
    int code;
    const char* message;
};

// Keeps test names stable for CTest (the default prints the raw bytes, pointers included).
void PrintTo(const Case& c, std::ostream* os) {
    *os << "code " << c.code;
}

class ScriptRunnerErrors : public ScriptRunnerTest, public ::testing::WithParamInterface<Case> {};

TEST_P(ScriptRunnerErrors, StopWithFileLineAndReason) {
    const Case& c = GetParam();
    auto r = run(std::string("wait 0\n") + c.script + "\nexpect scene Nope\n");
    EXPECT_EQ(r.exitCode, c.code) << r.message;
    // Searching backwards from position 0 can match only at the start, so this means "begins
    // with".
    EXPECT_EQ(r.message.rfind("t.skid:2: ", 0), 0u) << r.message;
    EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
}

// Tests are named by row number, so a row put in the middle renames those after it. Several rows
// sit just past a numeric limit: 3000000000 is above the 32-bit maximum of 2147483647, and 1e39 is
// above the largest float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptRunnerErrors,
    ::testing::Values(
        // failed expectations: exit 1
        Case{"expect scene Garage", 1, "expected scene \"Garage\", got \"Menu\""},
        Case{"expect field Menu.plays 3", 1, "expected Menu.plays = 3, got 0"},
        Case{"expect field Menu.plays > 0", 1, "got 0"},
        Case{"expect text Label \"Stop\"", 1, "got \"Play\""},
        Case{"expect pref int totalcoins 1", 1, "got absent"}, Case{"press Locked", 1, "not interactable"},
        Case{"press CloseBtn", 1, "not shown"}, Case{"expect shown Ghost true", 1, "no such object"},
        // bad lines, unknown commands and missing objects: exit 2
        Case{"jump 3", 2, "unknown command \"jump\""}, Case{"expect weather sunny", 2, "unknown expectation"},
        Case{"wait soon", 2, "must be a number"}, Case{"wait -1", 2, "cannot be negative"},
        Case{"frames 1.5", 2, "whole number"}, Case{"frames 1e19", 2, "the frame count is too long"},
        Case{"wait 1e300", 2, "the wait is too long"},
        Case{"set pref float k 1e39", 2, "\"1e39\" is outside the float range"},
        Case{"press Ghost", 2, "no object \"Ghost\""}, Case{"press Label", 2, "has no Button"},
        Case{"press \"PlayBtn", 2, "unterminated"}, Case{"call Nobody Run", 2, "unknown component type"},
        Case{"call Menu Fly", 2, "has no operation \"Fly\""}, Case{"call Menu SetMode fast", 2, "is not int"},
        Case{"call Menu SetMode", 2, "takes int"}, Case{"dropdown Quality 7", 2, "no index 7"},
        Case{"set pref int k 3000000000", 2, "not a 32-bit int"}, Case{"set pref bool k 1", 2, "usage"},
        Case{"expect field Menu.nothing 1", 2, "no inspector field"},
        Case{"expect active PlayBtn maybe", 2, "true or false"},
        Case{"expect components Menu 2", 1, "expected 2 live Menu components, got 1"},
        Case{"expect components Menu > 1", 1, "expected > 1 live Menu components, got 1"},
        Case{"expect components Nobody 1", 2, "unknown component type"},
        Case{"expect components Menu >= 1", 2, "compare with > or <"},
        Case{"expect components Menu", 2, "usage: expect components"}),
    [](const ::testing::TestParamInfo<Case>& info) { return "line" + std::to_string(info.index); });

TEST_F(ScriptRunnerTest, CountsLiveComponentsOfATypeShownOrHidden) {
    // There are four buttons: PlayBtn, FreeMode, Locked and the hidden CloseBtn. The two
    // comparisons together allow only 4, as both bounds are strict.
    auto r = run("expect components Menu 1\nexpect components Button > 3\nexpect components Button < 5\n");
    EXPECT_EQ(r.exitCode, 0) << r.message;
    // Seven is three buttons, the slider, the dropdown, the popup and its close button. A new
    // Image in the scene changes this number.
    r = run("expect components Image 7\n");  // the hidden popup and its button count too
    EXPECT_EQ(r.exitCode, 0) << r.message;
}

TEST_F(ScriptRunnerTest, MaxFramesStopsARunawayScript) {
    ScriptRunner runner(engine, 60, [this] { engine.frame(1.0 / 60); });
    runner.maxFrames = 60;
    auto r = runner.runText("wait 0.5\nwait 5\n", "t.skid");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.message.find("t.skid:2:"), std::string::npos);
}

TEST_F(ScriptRunnerTest, ReadsScriptFiles) {
    ScriptRunner runner(engine, 60, [this] { engine.frame(1.0 / 60); });
    auto r = runner.runFile("/nonexistent/x.skid");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.message.find("cannot read"), std::string::npos);
    // A folder opens as a stream that reads nothing: it must not pass as an empty script.
    r = runner.runFile("/tmp");
    // This relies on /tmp being a folder on the machine that runs the test.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.message, "/tmp: is a folder, not a script file");
}

}  // namespace
}  // namespace skid
