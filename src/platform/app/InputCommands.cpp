/*
 * Registers script commands that imitate touch and keyboard. Each handler checks its words first,
 * then changes the engine's Input and runs frames through the ScriptRunner, so that the game gets
 * to see one state before the next replaces it. The checks throw, so a bad line sends no input.
 */
#include "platform/app/InputCommands.h"

#include <algorithm>
#include <cmath>

#include "platform/app/ScriptRunner.h"
#include "platform/core/Engine.h"
#include "platform/core/KeyNames.h"
#include "platform/ui/CanvasSize.h"

namespace skid {
namespace {

// Returns only for a point on the canvas, edges included; otherwise bad throws and ends the
// script.
Vec2 canvasPoint(const Engine& e, const ScriptToken& x, const ScriptToken& y) {
    double px = ScriptRunner::number(x, "x"), py = ScriptRunner::number(y, "y");
    Vec2 size = CanvasSize::of(e);
    if (px < 0 || py < 0 || px > size.x || py > size.y)
        ScriptRunner::bad("(" + x.text + ", " + y.text + ") is off the " + std::to_string(int(size.x)) + "x" +
                          std::to_string(int(size.y)) + " canvas");
    return {float(px), float(py)};
}

// The result refers into the token, so it is good only as long as the script line is.
const std::string& keyName(const ScriptToken& t) {
    if (!isKeyName(t.text))
        ScriptRunner::bad("unknown key \"" + t.text + "\"; key names are lower case: " + keyNameExamples());
    return t.text;
}

}  // namespace

void InputCommands::install(ScriptRunner& runner) {
    runner.addCommand("tap", [](ScriptRunner& r, const ScriptLine& l) {
        ScriptRunner::needWords(l, 3, 3, "tap X Y");
        Vec2 p = canvasPoint(r.engine(), l.words[1], l.words[2]);
        Input& in = r.engine().input();
        in.touchBegin(kFinger, p);
        // Without a frame between them, press and release would both happen before the game had
        // run. A tap therefore costs two frames.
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
        // Half a second at 60 fps gives 30 moves. The minimum of one makes a drag of 0 seconds
        // still move to its end point.
        long long steps = std::max(1LL, std::llround(s * r.fps()));
        Input& in = r.engine().input();
        in.touchBegin(kFinger, a);
        r.runFrames(1);
        for (long long i = 1; i <= steps; ++i) {
            // Starts at 1/steps, since the press already stood at the start, and reaches exactly 1
            // on the last move. With the press and release frames, 30 moves take 32 frames.
            float t = float(double(i) / double(steps));
            in.touchMove(kFinger, a + (b - a) * t);
            r.runFrames(1);
        }
        in.touchEnd(kFinger, b);
        r.runFrames(1);
    });
    runner.addCommand("key", [](ScriptRunner& r, const ScriptLine& l) {
        ScriptRunner::needWords(l, 3, 3, "key down|up KEY");
        const std::string& k = keyName(l.words[2]);
        // Runs no frame itself: the key stays down over the following lines until a `key up`.
        if (l.words[1].text == "down") {
            r.engine().input().keyDown(k);
        } else if (l.words[1].text == "up") {
            r.engine().input().keyUp(k);
        } else {
            ScriptRunner::bad("usage: key down|up KEY");
        }
    });
    runner.addCommand("hold", [](ScriptRunner& r, const ScriptLine& l) {
        ScriptRunner::needWords(l, 3, 3, "hold KEY SECONDS");
        const std::string& k = keyName(l.words[1]);
        double s = ScriptRunner::number(l.words[2], "the hold time");
        if (s < 0) ScriptRunner::bad("a hold cannot take negative time");
        r.engine().input().keyDown(k);
        // The key is down for the whole of these frames: 0.5 seconds at 60 fps is 30.
        r.runFrames(std::llround(s * r.fps()));
        r.engine().input().keyUp(k);
    });
}

}  // namespace skid
