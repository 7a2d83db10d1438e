#pragma once
// Turns this frame's touches (a mouse counts as finger 0) into presses, drags and releases on
// the widget tree, one UiPointer per finger. Both faces install one, so a script's `tap` and a
// player's finger reach a button through the same code. Runs in the Input phase of the frame;
// created after the engine and destroyed before it.
#include <map>

#include "platform/ui/UiSystem.h"

namespace skid {

class Engine;

class PointerRouter {
public:
    explicit PointerRouter(Engine& engine);
    ~PointerRouter();
    PointerRouter(const PointerRouter&) = delete;
    PointerRouter& operator=(const PointerRouter&) = delete;

    // Routes the touches of the current frame (the engine calls it after Input::beginFrame).
    void route();
    // True while the finger's press began on a widget: game code that reads raw touches (the
    // on-screen driving controls, camera drags) leaves such a finger alone.
    bool overUi(int finger) const;

private:
    Engine& engine_;
    int hook_ = 0;
    std::map<int, UiPointer> pointers_;  // by finger id, while the finger is down
};

}  // namespace skid
