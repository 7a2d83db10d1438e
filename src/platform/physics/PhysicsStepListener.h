#pragma once
// Something that works inside the physics step: vehicles and wheel colliders apply their
// forces before Bullet steps, and read the result after.
namespace skid {

class PhysicsStepListener {
public:
    virtual ~PhysicsStepListener() = default;
    virtual void beforePhysicsStep(float dt) { (void)dt; }
    virtual void afterPhysicsStep(float dt) { (void)dt; }
    // The world is being destroyed before the listener: drop anything held in it.
    virtual void physicsWorldGone() {}
};

}  // namespace skid
