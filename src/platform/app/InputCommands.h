#pragma once
// The script commands that play the player's hands: `tap X Y`, `drag X1 Y1 X2 Y2 S`,
// `key down|up|press KEY`, `hold KEY S` and a game controller's `pad down|up|press BUTTON`,
// `pad hold BUTTON S`, `pad axis AXIS VALUE`. They feed Input exactly as the window face feeds it
// from SDL events (finger 0 is the mouse), so presses reach widgets through PointerRouter.
namespace skid {

class ScriptRunner;

class InputCommands {
public:
    static void install(ScriptRunner& runner);
    // The finger a script's tap and drag use: the mouse's.
    static constexpr int kFinger = 0;
};

}  // namespace skid
