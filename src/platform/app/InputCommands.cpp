/*
 * Adds the script commands that play the part of a finger, a keyboard and a controller, and the
 * check on where the focus is. Each command first checks its words, then changes the engine's
 * Input, and many then run frames so that the game can react before the next script line. Times in
 * seconds become whole frames at the runner's frame rate.
 */
#include "platform/app/InputCommands.h"

#include <algorithm>
#include <cmath>

#include "platform/app/ScriptRunner.h"
#include "platform/core/Engine.h"
#include "platform/core/KeyNames.h"
#include "platform/ui/CanvasSize.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFocus.h"

namespace skid {
namespace {

// Points on the canvas edge count as inside, so on a 1280x720 canvas both "0 0" and "1280 720" are
// accepted. The size is asked for on every call, so the check follows the canvas as it is now.
Vec2 canvasPoint(const Engine& e, const ScriptToken& x, const ScriptToken& y) {
    double px = ScriptRunner::number(x, "x"), py = ScriptRunner::number(y, "y");
    Vec2 size = CanvasSize::of(e);
    if (px < 0 || py < 0 || px > size.x || py > size.y)
        ScriptRunner::bad("(" + x.text + ", " + y.text + ") is off the " + std::to_string(int(size.x)) + "x" +
                          std::to_string(int(size.y)) + " canvas");
    return {float(px), float(py)};
}

// Gives back a reference into the token, not a copy, so it must not outlive the script line. An
// unknown name stops here, before any input is changed.
const std::string& keyName(const ScriptToken& t) {
    if (!isKeyName(t.text))
        ScriptRunner::bad("unknown key \"" + t.text + "\"; key names are lower case: " + keyNameExamples());
    return t.text;
}

const std::string& padButton(const ScriptToken& t) {
    if (!isPadButtonName(t.text))
        ScriptRunner::bad("unknown controller button \"" + t.text + "\"; buttons are " + padButtonNames());
    return t.text;
}

}  // namespace

void InputCommands::install(ScriptRunner& runner) {
    // The touch begins and ends in different frames, so the game sees the finger down before it is
    // lifted. The second frame lets the release take effect before the next script line.
    runner.addCommand("tap", [](ScriptRunner& r, const ScriptLine& l) {
        ScriptRunner::needWords(l, 3, 3, "tap X Y");
        Vec2 p = canvasPoint(r.engine(), l.words[1], l.words[2]);
        Input& in = r.engine().input();
        in.touchBegin(kFinger, p);
        r.runFrames(1);
        in.touchEnd(kFinger, p);
        r.runFrames(1);
    });
    runner.addCommand("drag", [](ScriptRunner& r, const ScriptLine& l) {
        ScriptRunner::needWords(l, 6, 6, "drag X1 Y1 X2 Y2 SECONDS");
        Vec2 a = canvasPoint(r.engine(), l.words[1], l.words[2]);
        Vec2 b = canvasPoint(r.engine(), l.words[3], l.words[4]);
        double s = ScriptRunner::number(l.words[5], "the drag time");
        if (s < 0) ScriptRunner::bad("a drag cannot take negative time");
        // A drag of 0.5 s at 60 fps moves in 30 steps and runs 32 frames, counting one for the
        // touch and one for the release. A time of 0 still makes one step, which also keeps the
        // division below away from zero.
        long long steps = std::max(1LL, std::llround(s * r.fps()));
        Input& in = r.engine().input();
        in.touchBegin(kFinger, a);
        r.runFrames(1);
        for (long long i = 1; i <= steps; ++i) {
            // i starts at 1, as the touch already began at the start point, and t is exactly 1 on
            // the last step, so the finger reaches the end before it lifts.
            float t = float(double(i) / double(steps));
            in.touchMove(kFinger, a + (b - a) * t);
            r.runFrames(1);
        }
        in.touchEnd(kFinger, b);
        r.runFrames(1);
    });
    runner.addCommand("key", [](ScriptRunner& r, const ScriptLine& l) {
        ScriptRunner::needWords(l, 3, 3, "key down|up|press KEY");
        const std::string& k = keyName(l.words[2]);
        // down and up run no frames, so a script can change several keys within one frame and then
        // advance time itself.
        if (l.words[1].text == "down") {
            r.engine().input().keyDown(k);
        } else if (l.words[1].text == "up") {
            r.engine().input().keyUp(k);
        } else if (l.words[1].text == "press") {  // down for one frame
            r.engine().input().keyDown(k);
            r.runFrames(1);
            r.engine().input().keyUp(k);
            r.runFrames(1);
        } else {
            ScriptRunner::bad("usage: key down|up|press KEY");
        }
    });
    runner.addCommand("hold", [](ScriptRunner& r, const ScriptLine& l) {
        ScriptRunner::needWords(l, 3, 3, "hold KEY SECONDS");
        const std::string& k = keyName(l.words[1]);
        double s = ScriptRunner::number(l.words[2], "the hold time");
        if (s < 0) ScriptRunner::bad("a hold cannot take negative time");
        r.engine().input().keyDown(k);
        r.runFrames(std::llround(s * r.fps()));
        // No frame follows the release, unlike in `key press`; the game sees it in the next frame
        // that runs.
        r.engine().input().keyUp(k);
    });
    // lose focus: the window stops being the one the player types in (as when they switch away).
    runner.addCommand("lose", [](ScriptRunner& r, const ScriptLine& l) {
        ScriptRunner::needWords(l, 2, 2, "lose focus");
        if (l.words[1].text != "focus") ScriptRunner::bad("usage: lose focus");
        r.engine().input().focusLost();
        r.runFrames(1);
    });
    // expect focus NAME | expect focus none: where the keyboard's and controller's focus is.
    runner.addExpectation("focus", [](ScriptRunner& r, const ScriptLine& l) {
        ScriptRunner::needWords(l, 3, 3, "expect focus NAME|none");
        // There may be no UiFocus for this engine; that is treated as nothing being focused.
        UiFocus* focus = UiFocus::of(r.engine());
        Selectable* s = focus ? focus->focused() : nullptr;
        std::string got = s ? "\"" + s->object()->path() + "\"" : "no focus";
        // "none" is dealt with before the object lookup, so it is never searched for as a name.
        if (l.words[2].text == "none") {
            if (s) ScriptRunner::expected("no focus", got);
            return;
        }
        SceneObject& want = r.object(l.words[2]);
        // Compares the objects themselves, not their paths, so another object with the same path
        // does not pass.
        if (!s || s->object() != &want) ScriptRunner::expected("the focus on \"" + want.path() + "\"", got);
    });
    // A game controller: pad down|up|press BUTTON, pad hold BUTTON S, pad axis AXIS VALUE.
    runner.addCommand("pad", [](ScriptRunner& r, const ScriptLine& l) {
        const char* usage = "pad down|up|press BUTTON, pad hold BUTTON SECONDS, or pad axis AXIS VALUE";
        // The verb and the word after it are read before the exact count is known, so at least
        // three words are needed here; each verb then checks its own count.
        if (l.words.size() < 3) ScriptRunner::bad(std::string("usage: ") + usage);
        Input& in = r.engine().input();
        const std::string& verb = l.words[1].text;
        if (verb == "axis") {
            ScriptRunner::needWords(l, 4, 4, "pad axis AXIS VALUE");
            if (!isPadAxisName(l.words[2].text))
                ScriptRunner::bad("unknown controller axis \"" + l.words[2].text + "\"; axes are " +
                                  padAxisNames());
            double v = ScriptRunner::number(l.words[3], "the axis value");
            if (v < -1 || v > 1) ScriptRunner::bad("an axis value lies between -1 and 1");
            // The axis is set without running a frame, and nothing here returns it to 0: the
            // script does that with another `pad axis`.
            in.setAxis(l.words[2].text, float(v));
        } else if (verb == "hold") {
            ScriptRunner::needWords(l, 4, 4, "pad hold BUTTON SECONDS");
            const std::string& b = padButton(l.words[2]);
            double s = ScriptRunner::number(l.words[3], "the hold time");
            if (s < 0) ScriptRunner::bad("a hold cannot take negative time");
            in.buttonDown(b);
            // At least one frame runs between down and up, so even a hold of 0 seconds can be
            // noticed by the game.
            r.runFrames(std::max(1LL, std::llround(s * r.fps())));
            in.buttonUp(b);
        } else if (verb == "down" || verb == "up" || verb == "press") {
            ScriptRunner::needWords(l, 3, 3, "pad down|up|press BUTTON");
            const std::string& b = padButton(l.words[2]);
            if (verb == "up") {
                in.buttonUp(b);
            } else {
                in.buttonDown(b);
                // A plain down ends here with the button still held, until a later `pad up` or the
                // end of another press or hold of it.
                if (verb == "press") {
                    r.runFrames(1);
                    in.buttonUp(b);
                    r.runFrames(1);
                }
            }
        } else {
            ScriptRunner::bad(std::string("usage: ") + usage);
        }
    });
}

}  // namespace skid
