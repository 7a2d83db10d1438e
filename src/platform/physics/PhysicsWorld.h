#pragma once
// The engine's physics: one Bullet world per Engine, made on first use and owned by it.
// Each fixed step (1/60 s of scaled time, run by the engine's FixedStep hook) it brings new
// and changed colliders into Bullet, moves kinematic bodies and triggers to their objects,
// lets vehicles and wheels apply their forces, steps Bullet once, writes the bodies' poses
// back to their objects, and then delivers trigger enter/stay/exit and collision enter to
// the components of both objects. At time scale 0 no step runs, so nothing moves.
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/RaycastHit.h"

class btDiscreteDynamicsWorld;
class btCollisionObject;
class btVector3;
class btBroadphaseInterface;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btSequentialImpulseConstraintSolver;
struct btOverlapFilterCallback;

namespace skid {

class Collider;
class ContactTracker;
class Engine;
class PhysicsStepListener;
class Rigidbody;

class PhysicsWorld {
public:
    // Layer 2 is left out of ray casts by default, as phone engines do ("Ignore Raycast").
    static constexpr uint32_t kIgnoreRaycastLayer = 2;
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
    static constexpr uint32_t kAllLayers = 0xffffffffu;
    // What a Bullet collision object's user index says it belongs to.
    static constexpr int kColliderObject = 1;
    static constexpr int kBodyObject = 2;

    // The world of this engine, made (and owned by the engine) on first use.
    static PhysicsWorld& of(Engine& engine);

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Engine& engine() const { return engine_; }
    btDiscreteDynamicsWorld& native() { return *world_; }

    Vec3 gravity() const;
    void setGravity(Vec3 g);

    LayerMatrix& layers() { return layers_; }
    // Phone-engine style: make two layers ignore (or collide with) each other.
    void ignoreLayerCollision(int a, int b, bool ignore = true) { layers_.setIgnore(a, b, ignore); }
    bool getIgnoreLayerCollision(int a, int b) const { return layers_.ignores(a, b); }

    // The nearest collider along the ray within maxDistance whose object's layer is in
    // layerMask. A ray that starts inside a collider does not hit it. `ignore`: a body whose
    // colliders the ray passes through (a car looking at the ground under itself).
    bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit,
                 float maxDistance = std::numeric_limits<float>::infinity(),
                 uint32_t layerMask = kDefaultRaycastLayers, bool hitTriggers = true,
                 const Rigidbody* ignore = nullptr);

    // The same test on the segment from `from` to `to` (a wheel's ground probe, whose ray
    // Bullet gives as two points): the collider hit, or null; `fraction` of the way along, and
    // the surface's normal (not yet of unit length).
    Collider* raycastSegment(const btVector3& from, const btVector3& to, uint32_t layerMask, bool hitTriggers,
                             const Rigidbody* ignore, float& fraction, Vec3& normal);

    // One fixed step of dt seconds (the engine's FixedStep hook calls it).
    void step(float dt);
    uint64_t stepCount() const { return steps_; }

    void addStepListener(PhysicsStepListener* listener);
    void removeStepListener(PhysicsStepListener* listener);

    // Brings pending colliders and bodies into Bullet now (queries do this themselves).
    void flush() {
        if (dirty_ || layers_.version() != builtLayersVersion_) flushPending();
    }

    // --- for the components ---
    void colliderEnabled(Collider& c);
    void colliderDisabled(Collider& c);
    void bodyEnabled(Rigidbody& b);
    void bodyDisabled(Rigidbody& b);
    void structureChanged() { dirty_ = true; }
    void removeFromWorld(Rigidbody& b);
    void addToWorld(Rigidbody& b);
    // Takes the object's pose into the body when game code moved it (or always, when forced).
    // `dt`: the step a kinematic body's move is spread over, for its velocity.
    void syncBodyFromObject(Rigidbody& b, bool force, float dt = 0);
    // The collider a Bullet contact or ray hit stands for (child index for compound bodies).
    static Collider* colliderOf(const btCollisionObject* o, int childIndex);
    static Rigidbody* bodyOf(const btCollisionObject* o);

private:
    void flushPending();
    Rigidbody* nearestBody(const Collider& c) const;
    void rebuildBody(Rigidbody& b);
    void rebuildStandalone(Collider& c);
    void dropStandalone(Collider& c);
    void refreshFilter(btCollisionObject& o, Rigidbody* body, Collider* collider);
    void addObject(btCollisionObject& o, bool isBody);
    void removeObject(btCollisionObject& o, bool isBody);
    void syncFromObjects(float dt);
    void writeBack();
    void interpolate();

    Engine& engine_;
    LayerMatrix layers_;
    uint64_t builtLayersVersion_ = 0;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<ContactTracker> contacts_;
    std::vector<Collider*> colliders_;  // enabled colliders, in the order they came
    std::vector<Rigidbody*> bodies_;    // enabled bodies
    std::vector<PhysicsStepListener*> listeners_;
    bool dirty_ = false;
    bool notifying_ = false;  // listeners are being called; removal leaves a hole
    uint64_t steps_ = 0;
    int stepHook_ = 0;
    int interpolateHook_ = 0;
};

}  // namespace skid
