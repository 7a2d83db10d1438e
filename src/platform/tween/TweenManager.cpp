/*
 * Keeps one engine's tweens in a list and steps them in the Tweens phase of a frame. add appends a
 * state, and run ticks it, begins it, stops the older tweens it displaces and plays it. Stopping a
 * tween leaves it in the list until the end of run, so callbacks may stop or add tweens during the
 * pass.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace skid {

TweenManager::TweenManager(Engine& engine)
    : engine_(engine), hook_(engine.addHook(FramePhase::Tweens, [this] { run(); })) {}

TweenManager::~TweenManager() {
    // The hook captures this, so it must not outlive the manager.
    engine_.removeHook(hook_);
}

TweenManager& TweenManager::of(Engine& engine) {
    return engine.subsystem<TweenManager>();
}

std::shared_ptr<TweenState> TweenManager::add(TweenKind kind, SceneObject& object) {
    // The frame number lets run give the tween a time step of 0 if its first pass falls in the
    // frame that made it.
    auto t = std::make_shared<TweenState>(nextId_++, kind, object, engine_.time().frameCount);
    tweens_.push_back(t);
    return t;
}

void TweenManager::stop(TweenId id) {
    for (auto& t : tweens_)
        if (t->id == id) t->stop();
}

void TweenManager::stop(const SceneObject& object) {
    for (auto& t : tweens_)
        if (t->object() == &object) t->stop();
}

void TweenManager::stop(const SceneObject& object, TweenKind kind) {
    for (auto& t : tweens_)
        if (t->object() == &object && t->kind == kind) t->stop();
}

bool TweenManager::isRunning(TweenId id) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [id](const auto& t) { return t->id == id && t->live(); });
}

bool TweenManager::isTweening(const SceneObject& object) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const auto& t) { return t->live() && t->object() == &object; });
}

size_t TweenManager::count() const {
    return size_t(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->live(); }));
}

const TweenState* TweenManager::scaleFrom(const SceneObject& object) const {
    // Newest first, so with several live scale-froms on the object the last one added decides.
    for (auto it = tweens_.rbegin(); it != tweens_.rend(); ++it) {
        const TweenState& t = **it;
        if (t.live() && t.object() == &object && t.kind == TweenKind::Scale && t.mode == TweenMode::From)
            return &t;
    }
    return nullptr;
}

void TweenManager::replaceOthers(const TweenState& newcomer) {
    // Tweens of these kinds clash only on shared axes: a move on XY and another on Z run side by
    // side. For the other kinds, a newcomer displaces any begun tween of its kind on the object.
    const bool byAxes = newcomer.kind == TweenKind::Move || newcomer.kind == TweenKind::Rotate ||
                        newcomer.kind == TweenKind::Scale;
    for (auto& t : tweens_) {
        // Tweens that have not begun are spared; they displace others in turn when they begin.
        if (t.get() == &newcomer || !t->live() || !t->begun() || t->kind != newcomer.kind) continue;
        if (t->object() != newcomer.object()) continue;
        if (byAxes && !overlaps(t->axes, newcomer.axes)) continue;
        t->stop();
    }
}

void TweenManager::run() {
    const GameTime& time = engine_.time();
    const size_t n = tweens_.size();  // what callbacks add waits for the next pass
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<TweenState> t = tweens_[i];  // a callback may grow the list
        // A callback earlier in this pass may have stopped this tween.
        if (!t->live()) continue;
        // A tween made earlier in this frame has seen none of this frame's time pass.
        double dt = t->ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime;
        if (t->createdFrame() == time.frameCount) dt = 0;
        t->arrive();
        // Until tick returns true the tween neither begins nor displaces anything, so the one
        // already running carries on.
        if (!t->tick(dt)) continue;
        if (!t->begun()) {
            t->begin();
            // Runs once per tween, before its first play, so that a displaced tween later in the
            // list is not stepped again in this pass.
            replaceOthers(*t);
        }
        t->play();
    }
    // Erasing waits for the loop to end, as it would shift the entries that the index and n refer
    // to.
    std::erase_if(tweens_, [](const auto& t) { return !t->live(); });
}

}  // namespace skid
