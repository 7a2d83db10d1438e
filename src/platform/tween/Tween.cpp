/*
 * Creates tweens and returns each in a builder for further settings. Every factory goes through
 * make, which registers a state with the TweenManager of the object's engine, and then fills in
 * the target or end values itself. A missing object yields a null state that passes through each
 * factory into an inert builder, so callers need no check. Stopping and querying go to the same
 * manager.
 */
#include "platform/tween/Tween.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/TweenManager.h"

namespace skid {
namespace {

std::shared_ptr<TweenState> make(SceneObject* object, TweenKind kind, double duration, const char* what) {
    if (!object) {
        logWarning(std::string("Tween::") + what + " on a missing object: nothing is animated");
        return nullptr;
    }
    auto t = TweenManager::of(object->engine()).add(kind, *object);
    // A negative duration counts as 0.
    t->duration = std::max(0.0, duration);
    return t;
}

// Shared by the move, rotate and scale factories; the meaning of target depends on mode: an end
// value for To, an offset for By, a starting value for From.
std::shared_ptr<TweenState> vectorTween(SceneObject* object, TweenKind kind, TweenMode mode, Vec3 target,
                                        double duration, const char* what) {
    auto t = make(object, kind, duration, what);
    if (t) {
        t->mode = mode;
        t->target = target;
    }
    return t;
}

}  // namespace

TweenBuilder Tween::moveTo(Handle<SceneObject> object, Vec3 position, double duration) {
    return TweenBuilder(
        vectorTween(object.get(), TweenKind::Move, TweenMode::To, position, duration, "moveTo"));
}

TweenBuilder Tween::moveBy(Handle<SceneObject> object, Vec3 offset, double duration) {
    return TweenBuilder(
        vectorTween(object.get(), TweenKind::Move, TweenMode::By, offset, duration, "moveBy"));
}

TweenBuilder Tween::rotateTo(Handle<SceneObject> object, Vec3 degrees, double duration) {
    return TweenBuilder(
        vectorTween(object.get(), TweenKind::Rotate, TweenMode::To, degrees, duration, "rotateTo"));
}

TweenBuilder Tween::rotateBy(Handle<SceneObject> object, Vec3 degrees, double duration) {
    return TweenBuilder(
        vectorTween(object.get(), TweenKind::Rotate, TweenMode::By, degrees, duration, "rotateBy"));
}

TweenBuilder Tween::scaleTo(Handle<SceneObject> object, Vec3 scale, double duration) {
    return TweenBuilder(
        vectorTween(object.get(), TweenKind::Scale, TweenMode::To, scale, duration, "scaleTo"));
}

TweenBuilder Tween::scaleFrom(Handle<SceneObject> object, Vec3 scale, double duration) {
    SceneObject* o = object.get();
    Vec3 normal;
    if (o) {
        // Takes the final scale from a scale-from already under way. If an object of normal size 1
        // is at 0.5 while growing, a second call still records 1 as its end, not 0.5.
        const TweenState* under = TweenManager::of(o->engine()).scaleFrom(*o);
        normal = under ? under->fromEnd : o->transform().localScale;
    }
    // Must come after the lookup above: once added, this tween would itself be the newest
    // scale-from the manager finds, with its fromEnd not yet filled in. For a null object it
    // returns null and normal goes unused.
    auto t = vectorTween(o, TweenKind::Scale, TweenMode::From, scale, duration, "scaleFrom");
    if (t) t->fromEnd = normal;
    return TweenBuilder(t);
}

TweenBuilder Tween::punchScale(Handle<SceneObject> object, Vec3 amount, double duration) {
    auto t = vectorTween(object.get(), TweenKind::Scale, TweenMode::By, amount, duration, "punchScale");
    // Punch ends at 0, so the added amount fades out and the scale returns to its start. A later
    // ease() on the builder replaces this curve.
    if (t) t->ease = Ease::Punch;
    return TweenBuilder(t);
}

TweenBuilder Tween::alphaTo(Handle<SceneObject> object, float alpha, double duration) {
    auto t = make(object.get(), TweenKind::Alpha, duration, "alphaTo");
    // Only the end is set, because each colour fades from its own alpha and there is no single
    // start.
    if (t) t->to = alpha;
    return TweenBuilder(t);
}

TweenBuilder Tween::value(Handle<SceneObject> object, float from, float to, double duration) {
    auto t = make(object.get(), TweenKind::Value, duration, "value");
    if (t) {
        t->from = from;
        t->to = to;
    }
    return TweenBuilder(t);
}

TweenBuilder Tween::value(Component& owner, float from, float to, double duration) {
    // A component being destroyed is treated like a missing object: a warning and an inert
    // builder.
    auto t = make(owner.destroying() ? nullptr : owner.object(), TweenKind::Value, duration, "value");
    if (t) {
        t->from = from;
        t->to = to;
        // With an owner set, TweenBuilder::byName sends named callbacks to this component instead
        // of to the whole object.
        t->owner = Handle<Component>(owner);
    }
    return TweenBuilder(t);
}

void Tween::stop(Handle<SceneObject> object) {
    // Without a manager there are no tweens to stop, so the call does nothing.
    if (SceneObject* o = object.get())
        if (auto* m = o->engine().service<TweenManager>()) m->stop(*o);
}

void Tween::stop(Handle<SceneObject> object, TweenKind kind) {
    if (SceneObject* o = object.get())
        if (auto* m = o->engine().service<TweenManager>()) m->stop(*o, kind);
}

bool Tween::isTweening(Handle<SceneObject> object) {
    SceneObject* o = object.get();
    auto* m = o ? o->engine().service<TweenManager>() : nullptr;
    return m && m->isTweening(*o);
}

}  // namespace skid
