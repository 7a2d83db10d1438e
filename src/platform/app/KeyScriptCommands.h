#pragma once
// Keyboard input for scripts: `key down|up KEY` and `hold KEY S` (press, run S seconds of
// frames, release). Keys are the Input names: up, down, left, right, space, w, a, s, d, r...
namespace skid {

class ScriptRunner;

void addKeyScriptCommands(ScriptRunner& runner);

}  // namespace skid
