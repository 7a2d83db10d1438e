#pragma once
// What game code calls to animate: each function makes a tween with the defaults (ease-out
// exponential, the given duration, no delay, no loop, scaled time, world space) and returns
// its builder for the rest:
//   Tween::moveTo(camera, anchor->transform().position(), tweenSpeed);
//   Tween::rotateTo(pendulum, angles,
//   2).local().axes(Axes::Z).ease(Ease::InOutSine).loop(LoopType::PingPong); Tween::value(*this, 0, 5000,
//   1).onUpdate("UpdateValue");
// A tween dies with its object. A new tween of the same kind on the same object replaces the
// running one when it begins (after its delay). A missing object gives an inert builder.
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/tween/TweenBuilder.h"

namespace skid {

class Component;
class SceneObject;

class Tween {
public:
    static TweenBuilder moveTo(Handle<SceneObject> object, Vec3 position, double duration = 1);
    static TweenBuilder moveBy(Handle<SceneObject> object, Vec3 offset, double duration = 1);
    // Euler angles in degrees; each angle turns the short way round.
    static TweenBuilder rotateTo(Handle<SceneObject> object, Vec3 degrees, double duration = 1);
    // Adds the angles as given, whole turns included (a spin of 360 turns once).
    static TweenBuilder rotateBy(Handle<SceneObject> object, Vec3 degrees, double duration = 1);
    // Local scale.
    static TweenBuilder scaleTo(Handle<SceneObject> object, Vec3 scale, double duration = 1);
    // Jumps to `scale` and grows back to the scale the object has now (or, when a scale-from is
    // already under way on it, to the scale that one returns to, so a repeated grow-in still
    // ends at the normal size).
    static TweenBuilder scaleFrom(Handle<SceneObject> object, Vec3 scale, double duration = 1);
    // Adds amount * punch(p) to the scale it starts from: a swell that rings and dies away,
    // ending where it began.
    static TweenBuilder punchScale(Handle<SceneObject> object, Vec3 amount, double duration = 1);
    // Fades the alpha of the object's images, texts, 3D labels and renderer colours.
    static TweenBuilder alphaTo(Handle<SceneObject> object, float alpha, double duration = 1);
    // Runs a number from `from` to `to`; the update callback receives it.
    static TweenBuilder value(Handle<SceneObject> object, float from, float to, double duration = 1);
    // The same, on the component's object, with callbacks by name going to that component.
    static TweenBuilder value(Component& owner, float from, float to, double duration = 1);

    // Stops the tweens of an object where they are; none of them completes.
    static void stop(Handle<SceneObject> object);
    static void stop(Handle<SceneObject> object, TweenKind kind);
    static bool isTweening(Handle<SceneObject> object);
};

}  // namespace skid
