#pragma once
// Owns and runs every tween of one engine. Made on first use (TweenManager::of) and owned by
// the engine; it steps the tweens once per frame in the engine's tween phase, after delayed
// calls and sequences and before lateUpdate. Game code reaches it through the Tween facade.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/tween/TweenState.h"

namespace skid {

class Engine;

class TweenManager {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    static TweenManager& of(Engine& engine);

    // A new tween with the defaults; it takes part from the next tween pass.
    std::shared_ptr<TweenState> add(TweenKind kind, SceneObject& object);

    void stop(TweenId id);
    // Every tween of this object (not of its children); none of them completes.
    void stop(const SceneObject& object);
    void stop(const SceneObject& object, TweenKind kind);
    bool isRunning(TweenId id) const;
    bool isTweening(const SceneObject& object) const;
    size_t count() const;  // live tweens
    // The live scale-from tween of an object, if one is under way.
    const TweenState* scaleFrom(const SceneObject& object) const;

    // One tween pass. Tweens made during it wait for the next one.
    void run();

private:
    // A tween that begins replaces the begun tweens of its kind on its object.
    void replaceOthers(const TweenState& newcomer);

    Engine& engine_;
    int hook_;
    std::vector<std::shared_ptr<TweenState>> tweens_;  // in the order they were made
    TweenId nextId_ = 1;
};

}  // namespace skid
