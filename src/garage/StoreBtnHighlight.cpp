/*
 * Starts an endless scale pulse on one random button when enabled, and ends it on disable through
 * the index kept in _rnd.
 */
#include "garage/StoreBtnHighlight.h"

#include <random>

#include "platform/core/Engine.h"
#include "platform/tween/Tween.h"

namespace skid {

SKID_REGISTER_COMPONENT(StoreBtnHighlight)

void StoreBtnHighlight::onEnable() {
    if (mlist_Btns.empty()) return;
    // Both ends are included, hence size - 1; an empty list has already returned.
    std::uniform_int_distribution<int> pick(0, int(mlist_Btns.size()) - 1);
    _rnd = pick(engine().random());
    if (SceneObject* b = mlist_Btns[size_t(_rnd)].get())
        Tween::scaleTo(*b, {1.1f, 1.1f, 1.0f}, 0.25)
            .axes(Axes::XY)
            .ease(Ease::Spring)
            .loop(LoopType::PingPong)
            .local();
}

void StoreBtnHighlight::onDisable() {
    if (_rnd < 0 || size_t(_rnd) >= mlist_Btns.size()) return;
    if (SceneObject* b = mlist_Btns[size_t(_rnd)].get()) {
        Tween::stop(*b);
        // The tween can stop in mid-swell, so the normal scale is put back.
        b->transform().localScale = Vec3::one();
    }
}

}  // namespace skid
