#pragma once
// What the player's hands are doing this frame: keys, touches (a mouse counts as one
// finger), game-controller buttons and axes, and the actions they set off through the action
// map. The graphical face and the script runner both feed it, between frames; game code
// reads it during the frame, actions rather than raw keys.
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/ActionMap.h"
#include "platform/core/Math.h"

namespace skid {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;       // canvas units (720 high, see CanvasSize)
    Vec2 deltaPosition;  // movement since the last frame, canvas units
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // --- fed by a face, between frames ---
    // Key names are lower case: "up", "down", "left", "right", "space", "w", "a", "r", "escape", "f1".
    void keyDown(const std::string& key);
    void keyUp(const std::string& key);
    void touchBegin(int finger, Vec2 position);
    void touchMove(int finger, Vec2 position);
    void touchEnd(int finger, Vec2 position);
    void touchCancel(int finger);
    // Controller buttons ("a", "start", "dpup") and axes ("leftx" -1..1, "righttrigger" 0..1)
    // by the names of KeyNames.h.
    void buttonDown(const std::string& button) { keyDown(padKey(button)); }
    void buttonUp(const std::string& button) { keyUp(padKey(button)); }
    void setAxis(const std::string& axis, float value);
    // Every controller button let go and every axis at rest (a controller went away).
    void releaseController();
    // The window stopped being the one the player types in, or a controller went away: seen
    // by the game for one frame (a run pauses).
    void focusLost() { nextFocusLost_ = true; }
    // True when the device has a touch screen (shows the on-screen driving controls).
    bool touchScreen = false;

    // --- read by the game during a frame ---
    bool key(const std::string& k) const { return held_.count(k) != 0; }
    bool keyPressed(const std::string& k) const { return pressed_.count(k) != 0; }
    bool keyReleased(const std::string& k) const { return released_.count(k) != 0; }
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return int(touches_.size()); }
    float axis(const std::string& a) const;
    bool button(const std::string& b) const { return key(padKey(b)); }
    bool lostFocus() const { return focusLost_; }

    // Actions: how strongly (0..1) an action is asked for, whether it is held (at least half),
    // went down this frame, and whether its strongest source is an axis (a stick, not a key).
    ActionMap& actions() { return actions_; }
    const ActionMap& actions() const { return actions_; }
    float action(std::string_view name) const;
    bool actionHeld(std::string_view name) const { return action(name) >= 0.5f; }
    bool actionPressed(std::string_view name) const;
    bool actionAnalog(std::string_view name) const;
    // A key, button or axis half that went down this frame: what a rebinding listens for.
    std::optional<ActionSource> sourcePressed() const;
    // True while a key, button or stick (not a pointer) was the last thing the player used.
    bool usingKeys() const { return usingKeys_; }

    // Called by the engine at the start of each frame: turns queued events into this frame's
    // touches and key edges.
    void beginFrame();

private:
    struct Pending {
        int finger;
        Vec2 position;
        TouchPhase phase;
    };
    std::unordered_set<std::string> held_, pressed_, released_;
    std::unordered_set<std::string> nextPressed_, nextReleased_;
    std::vector<Touch> touches_;
    std::vector<Pending> pending_;
    std::unordered_map<int, Vec2> fingers_;    // where each finger is now
    std::unordered_map<int, Vec2> lastFrame_;  // where it was at the last frame
    static std::string padKey(const std::string& b) { return "pad " + b; }
    static std::string keyOf(const ActionSource& s);
    float sourceValue(const ActionSource& s) const;

    std::unordered_map<std::string, float> axes_;
    std::unordered_map<std::string, float> frameAxes_;  // as this frame began
    std::unordered_map<std::string, float> lastAxes_;   // as the previous frame began
    ActionMap actions_;
    bool focusLost_ = false, nextFocusLost_ = false;
    bool usingKeys_ = false, nextUsingKeys_ = false, nextUsingPointer_ = false;
};

}  // namespace skid
