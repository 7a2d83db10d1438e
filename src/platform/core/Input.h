#pragma once
// What the player's hands are doing this frame: keys, touches (a mouse counts as one
// finger) and game-controller axes. The graphical face and the script runner both feed it,
// between frames; game code reads it during the frame.
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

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
    // Controller axes and buttons by name ("steer" -1..1, "throttle" 0..1, "brake" 0..1, "handbrake").
    void setAxis(const std::string& axis, float value);
    // True when the device has a touch screen (shows the on-screen driving controls).
    bool touchScreen = false;

    // --- read by the game during a frame ---
    bool key(const std::string& k) const { return held_.count(k) != 0; }
    bool keyPressed(const std::string& k) const { return pressed_.count(k) != 0; }
    bool keyReleased(const std::string& k) const { return released_.count(k) != 0; }
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return int(touches_.size()); }
    float axis(const std::string& a) const;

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
    std::unordered_map<std::string, float> axes_;
};

}  // namespace skid
