/*
 * Turns the touches of each frame into presses on the UI, with one pointer per finger. A pass
 * first cancels pointers whose finger is no longer reported, then hands each touch to its pointer
 * by phase. An entry lasts from the finger's start until it ends, is cancelled or vanishes, and
 * the question whether a finger is over the UI is answered from these entries.
 */
#include "platform/ui/PointerRouter.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace skid {

PointerRouter::PointerRouter(Engine& engine) : engine_(engine) {
    // The hook captures this, so the destructor has to remove it.
    hook_ = engine_.addHook(FramePhase::Input, [this] { route(); });
    engine_.provide<PointerRouter>(this);
}

PointerRouter::~PointerRouter() {
    engine_.removeHook(hook_);
    // Withdraws the service only if it is still this router, so one provided later stays in place.
    if (engine_.service<PointerRouter>() == this) engine_.provide<PointerRouter>(nullptr);
}

bool PointerRouter::overUi(int finger) const {
    auto it = pointers_.find(finger);
    return it != pointers_.end() && it->second.overUi();
}

void PointerRouter::route() {
    const auto& touches = engine_.input().touches();
    // A finger that vanished without an end (the face lost track of it) lets go of its widget.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        bool live = std::any_of(touches.begin(), touches.end(),
                                [&](const Touch& t) { return t.fingerId == it->first; });
        if (live) {
            ++it;
        } else {
            it->second.cancel();
            it = pointers_.erase(it);
        }
    }
    for (const Touch& t : touches) {
        auto it = pointers_.find(t.fingerId);
        switch (t.phase) {
            case TouchPhase::Began:
                // A finger that begins again without an end drops its old press before the new one
                // starts.
                if (it != pointers_.end()) it->second.cancel();
                pointers_[t.fingerId].down(engine_, t.position);
                break;
            case TouchPhase::Moved:
                if (it != pointers_.end()) it->second.move(engine_, t.position);
                break;
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Ended:
                if (it == pointers_.end()) {
                    // Down and up between two frames (a quick click): still a whole press.
                    UiPointer quick;
                    // This pointer never enters the map, so overUi does not report the finger.
                    quick.down(engine_, t.position);
                    quick.up(engine_, t.position);
                } else {
                    it->second.up(engine_, t.position);
                    pointers_.erase(it);
                }
                break;
            case TouchPhase::Canceled:
                if (it != pointers_.end()) {
                    it->second.cancel();
                    pointers_.erase(it);
                }
                break;
        }
    }
}

}  // namespace skid
