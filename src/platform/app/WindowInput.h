#pragma once
// Turns SDL's events into Input: the left mouse button as finger 0, real touches as fingers
// 1 and up (with their phases), keys by lower-case name, and game controllers through SDL's
// game-controller API, buttons and axes by its names ("a", "dpup", "leftx"), for the action
// map to read. Losing the window's focus or a controller tells Input. Owned by the window face.
#include <SDL.h>

#include <map>

#include "platform/core/Math.h"
#include "platform/ui/Letterbox.h"

namespace skid {

class Input;

class WindowInput {
public:
    explicit WindowInput(Input& input);
    ~WindowInput();
    WindowInput(const WindowInput&) = delete;
    WindowInput& operator=(const WindowInput&) = delete;

    // `box` maps window points (SDL's window coordinates) to the canvas.
    void handle(const SDL_Event& e, const Letterbox& box);
    // Every finger and the mouse let go without a press (the window lost focus).
    void cancelAll();

    // Where the mouse is on the canvas, when it is over the window.
    bool pointer(Vec2& canvas) const;

private:
    int fingerFor(SDL_FingerID id, bool create);
    void button(SDL_GameControllerButton b, bool down);

    Input& input_;
    bool mouseDown_ = false;
    bool mouseInside_ = false;
    Vec2 mouse_;
    std::map<SDL_FingerID, int> fingers_;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
};

}  // namespace skid
