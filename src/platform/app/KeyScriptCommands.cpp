/*
 * Adds `key` and `hold` to a ScriptRunner and passes them on to the engine's Input. These are the
 * same words that InputCommands registers, and the runner keeps one handler per word, so whichever
 * is installed later is the one in force.
 */
#include "platform/app/KeyScriptCommands.h"

#include <cctype>
#include <cmath>

#include "platform/app/ScriptRunner.h"
#include "platform/core/Engine.h"

namespace skid {
namespace {

// Checks the characters and not whether such a key exists. The cast is needed because islower and
// isdigit are undefined for negative char values.
const std::string& keyName(const ScriptToken& t) {
    for (char ch : t.text)
        if (!std::islower(static_cast<unsigned char>(ch)) && !std::isdigit(static_cast<unsigned char>(ch)))
            ScriptRunner::bad("key names are lower case letters and digits (up, space, w), not \"" + t.text +
                              "\"");
    // A quoted "" gives an empty token, which the loop above lets through.
    if (t.text.empty()) ScriptRunner::bad("a key name is missing");
    return t.text;
}

}  // namespace

void addKeyScriptCommands(ScriptRunner& runner) {
    runner.addCommand("key", [](ScriptRunner& r, const ScriptLine& l) {
        ScriptRunner::needWords(l, 3, 3, "key down|up KEY");
        const std::string& key = keyName(l.words[2]);
        if (l.words[1].text == "down")
            r.engine().input().keyDown(key);
        else if (l.words[1].text == "up")
            r.engine().input().keyUp(key);
        else
            ScriptRunner::bad("usage: key down|up KEY");
    });
    runner.addCommand("hold", [](ScriptRunner& r, const ScriptLine& l) {
        ScriptRunner::needWords(l, 3, 3, "hold KEY SECONDS");
        const std::string& key = keyName(l.words[1]);
        double s = ScriptRunner::number(l.words[2], "seconds");
        // The cap keeps the frame count below small: 3600 seconds at 60 fps is 216000.
        if (!(s >= 0) || s > 3600) ScriptRunner::bad("hold takes 0 to 3600 seconds");
        r.engine().input().keyDown(key);
        r.runFrames(std::llround(s * r.fps()));
        r.engine().input().keyUp(key);
    });
}

}  // namespace skid
