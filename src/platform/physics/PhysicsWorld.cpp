/*
 * Keeps a Bullet world and the scene objects in agreement. Colliders and bodies that register are
 * only marked dirty; flushPending() later finds each collider's body and builds the Bullet
 * objects, with solid colliders of a body as children of its compound and the rest standing alone.
 * step() then runs in a fixed order: flush, object poses into Bullet, listeners, simulation, poses
 * back to the objects, contact events. The pose last written or built is remembered for each body
 * and collider, which is how a move by game code is told from the world's own writes.
 */
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionFlags.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsStepListener.h"
#include "platform/physics/Rigidbody.h"

namespace skid {
namespace {
using namespace collision;

// Which pairs Bullet looks at, as phone engines decide it: layers that collide, never two
// parts of one body, triggers only against something that has a body, and solid pairs only
// when one side is simulated.
struct PairFilter : btOverlapFilterCallback {
    explicit PairFilter(const LayerMatrix& l) : layers(l) {}
    const LayerMatrix& layers;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        if (!a || !b) return false;
        int fa = a->getUserIndex2(), fb = b->getUserIndex2();
        // The flags of both sides are merged, so each test below asks whether at least one side
        // has the bit.
        if ((fa | fb) & kNoShape) return false;
        if (!layers.collides(a->getUserIndex3(), b->getUserIndex3())) return false;
        Rigidbody* ra = PhysicsWorld::bodyOf(a);
        if (ra && ra == PhysicsWorld::bodyOf(b)) return false;
        if ((fa | fb) & kTrigger) return ((fa | fb) & kHasBody) != 0;
        return ((fa | fb) & kDynamic) != 0;
    }
};

// Whether an object still stands where the world last left it. Its pose read back through
// a turned parent is a rounding off what was written, and a quaternion's dot with itself can
// come out a unit in the last place or two short of 1 (the gap below 1 is 6e-8): neither is
// game code moving it, so the rotation is compared component by component, q and -q alike.
bool samePose(Vec3 p, Quat q, Vec3 p2, Quat q2) {
    // Float rounding grows with the distance from the origin, so the tolerance does too: up to 50
    // units out the floor of 1e-5 holds, and at 1000 it is 2e-4.
    float tol =
        std::fmax(1e-5f, 2e-7f * std::fmax(std::fabs(p.x), std::fmax(std::fabs(p.y), std::fabs(p.z))));
    Vec3 d = p - p2;
    if (std::fabs(d.x) > tol || std::fabs(d.y) > tol || std::fabs(d.z) > tol) return false;
    constexpr float kTurn = 1e-6f;  // about 2e-6 rad; a turn by game code is far more
    float s = q.dot(q2) < 0 ? -1.0f : 1.0f;
    return std::fabs(q.x - s * q2.x) <= kTurn && std::fabs(q.y - s * q2.y) <= kTurn &&
           std::fabs(q.z - s * q2.z) <= kTurn && std::fabs(q.w - s * q2.w) <= kTurn;
}

// Bullet refreshes the bounds of every active object each step, and a static object it did
// not put to sleep counts as active: a level's ground would be re-bounded each step, kept
// among the moving leaves of the broadphase, and inflated by the contact margin. Colliders
// standing on their own (scenery, triggers) are moved by syncFromObjects, bounds and all,
// only when their object moved; the step leaves them be.
struct World : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override {
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* o = m_collisionObjects[i];
            if (o->getUserIndex() == PhysicsWorld::kColliderObject) continue;
            if (m_forceUpdateAllAabbs || o->isActive()) updateSingleAabb(o);
        }
    }
};

}  // namespace

PhysicsWorld& PhysicsWorld::of(Engine& engine) {
    return engine.subsystem<PhysicsWorld>();
}

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    // The world keeps plain pointers to the four parts made above, so they must exist before it
    // and outlive it.
    world_ = std::make_unique<World>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    world_->setGravity(btVector3(0, -9.81f, 0));
    // Static scenery keeps its bounds until we move it; only moving things are refreshed.
    world_->setForceUpdateAllAabbs(false);
    filter_ = std::make_unique<PairFilter>(layers_);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    contacts_ = std::make_unique<ContactTracker>();
    builtLayersVersion_ = layers_.version();
    engine_.provide<PhysicsWorld>(this);
    stepHook_ =
        engine_.addHook(FramePhase::FixedStep, [this] { step(float(engine_.time().fixedDeltaTime)); });
    interpolateHook_ = engine_.addHook(FramePhase::Tweens, [this] { interpolate(); });
}

PhysicsWorld::~PhysicsWorld() {
    engine_.removeHook(stepHook_);
    engine_.removeHook(interpolateHook_);
    // Listeners are told while the Bullet world still exists, so they can take out whatever they
    // keep in it.
    for (PhysicsStepListener* l : listeners_)
        if (l) l->physicsWorldGone();
    listeners_.clear();
    // Bodies and colliders may live longer than the world, so each is taken out of Bullet and its
    // pointer back to here is cleared.
    for (Rigidbody* b : bodies_) {
        removeFromWorld(*b);
        b->world_ = nullptr;
    }
    for (Collider* c : colliders_) {
        dropStandalone(*c);
        c->world_ = nullptr;
        c->attached_ = nullptr;
        c->inCompound_ = false;
    }
    bodies_.clear();
    colliders_.clear();
    // The service is withdrawn only if it is still this world; another one may have been provided
    // since.
    if (engine_.service<PhysicsWorld>() == this) engine_.provide<PhysicsWorld>(nullptr);
}

Vec3 PhysicsWorld::gravity() const {
    return bt::vec(world_->getGravity());
}

void PhysicsWorld::setGravity(Vec3 g) {
    world_->setGravity(bt::vec(g));
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::colliderEnabled(Collider& c) {
    if (c.world_ == this) return;
    c.world_ = this;
    // Nothing is built yet. The next flush finds the body and makes the shape, so several changes
    // before it cost one build.
    c.dirty_ = true;
    c.attached_ = nullptr;
    c.inCompound_ = false;
    colliders_.push_back(&c);
    dirty_ = true;
}

void PhysicsWorld::colliderDisabled(Collider& c) {
    if (c.world_ != this) return;
    contacts_->forget(c);
    dropStandalone(c);
    // The body owns the child shape, so its compound stays valid until the next flush rebuilds it
    // without this collider.
    if (c.inCompound_ && c.attached_) c.attached_->dirty_ = true;
    c.inCompound_ = false;
    c.attached_ = nullptr;
    c.world_ = nullptr;
    std::erase(colliders_, &c);
    dirty_ = true;
}

void PhysicsWorld::bodyEnabled(Rigidbody& b) {
    if (b.world_ == this) return;
    b.world_ = this;
    b.dirty_ = true;
    bodies_.push_back(&b);
    b.applyMassProps();
    dirty_ = true;
}

void PhysicsWorld::bodyDisabled(Rigidbody& b) {
    if (b.world_ != this) return;
    removeFromWorld(b);
    // The body's colliders are let go and marked dirty; the next flush gives them to another body
    // further up the tree or lets them stand alone.
    for (Collider* c : colliders_) {
        if (c->attached_ != &b) continue;
        c->attached_ = nullptr;
        c->inCompound_ = false;
        c->dirty_ = true;
    }
    // The Bullet body must stop pointing at the old compound before that is freed, and the
    // compound must go before the child shapes it points to.
    b.body_->setCollisionShape(b.placeholder_.get());
    b.compound_ = std::make_unique<btCompoundShape>();
    b.childShapes_.clear();
    b.children_.clear();
    b.world_ = nullptr;
    b.placed_ = false;
    std::erase(bodies_, &b);
    dirty_ = true;
}

void PhysicsWorld::addStepListener(PhysicsStepListener* listener) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void PhysicsWorld::removeStepListener(PhysicsStepListener* listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    // During a step the listeners are being walked by index, so erasing here would make the walk
    // skip one. The slot is emptied instead, and step() erases it afterwards.
    if (notifying_)
        *it = nullptr;
    else
        listeners_.erase(it);
}

// ---------------------------------------------------------------- building Bullet objects

Rigidbody* PhysicsWorld::nearestBody(const Collider& c) const {
    // The search starts at the collider's own object and goes up. Bodies not registered with this
    // world are passed over, so a disabled body leaves its colliders to the next one above.
    for (SceneObject* o = c.object(); o; o = o->parent())
        if (Rigidbody* rb = o->getComponent<Rigidbody>(); rb && rb->world_ == this) return rb;
    return nullptr;
}

void PhysicsWorld::flushPending() {
    bool refilter = layers_.version() != builtLayersVersion_;
    dirty_ = false;
    for (Collider* c : colliders_) {
        Rigidbody* rb = nearestBody(*c);
        // Triggers stay out of the compound because Bullet's no-response flag applies to a whole
        // collision object; inside the compound they would push like the solid children.
        bool compound = rb && !c->trigger_;
        if (rb != c->attached_ || compound != c->inCompound_) {
            // Both the body that loses the collider and the one that gains it need a new compound.
            if (c->inCompound_ && c->attached_) c->attached_->dirty_ = true;
            if (compound) rb->dirty_ = true;
            c->attached_ = rb;
            c->inCompound_ = compound;
            c->dirty_ = true;
        }
        if (!c->dirty_) continue;
        c->dirty_ = false;
        if (c->inCompound_) {
            dropStandalone(*c);
            c->attached_->dirty_ = true;
        } else {
            rebuildStandalone(*c);
        }
    }
    // Bodies come after the colliders because the loop above is what marks many of them dirty.
    for (Rigidbody* b : bodies_)
        if (b->dirty_) rebuildBody(*b);
    if (refilter) {
        // Pairs were judged under the old matrix: put everything back in so Bullet asks again.
        builtLayersVersion_ = layers_.version();
        for (Rigidbody* b : bodies_)
            if (b->inWorld_) {
                removeFromWorld(*b);
                addToWorld(*b);
            }
        for (Collider* c : colliders_)
            if (c->standalone_) {
                removeObject(*c->standalone_, false);
                refreshFilter(*c->standalone_, nullptr, c);
                addObject(*c->standalone_, false);
            }
    }
}

void PhysicsWorld::dropStandalone(Collider& c) {
    // The order matters: the world points to the object and the object to the shape, so each is
    // let go before what it points to.
    if (c.standalone_) removeObject(*c.standalone_, false);
    c.standalone_.reset();
    c.shape_.reset();
}

void PhysicsWorld::rebuildStandalone(Collider& c) {
    dropStandalone(c);
    Transform& t = c.transform();
    Vec3 scale = t.lossyScale();
    c.shape_ = c.makeShape(scale, false);
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(c.shape_.get());
    obj->setUserPointer(&c);
    obj->setUserIndex(kColliderObject);
    int flags = c.trigger_ ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    // A trigger that belongs to a body moves with it and is therefore kinematic; everything else
    // built here stands still until its object is moved.
    flags |= c.attached_ ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    obj->setCollisionFlags(flags);
    obj->setFriction(c.friction_);
    obj->setRestitution(c.bounciness_);
    // The object's own position is kept, not the centre of the shape, since syncFromObjects()
    // compares it with the object's position.
    c.builtPosition_ = t.position();
    c.builtRotation_ = t.rotation();
    c.builtScale_ = scale;
    obj->setWorldTransform(bt::pose(t.transformPoint(c.center_), c.builtRotation_));
    refreshFilter(*obj, nullptr, &c);
    addObject(*obj, false);
    c.standalone_ = std::move(obj);
}

void PhysicsWorld::rebuildBody(Rigidbody& b) {
    bool wasIn = b.inWorld_;
    if (wasIn) removeFromWorld(b);
    // The placeholder goes in first so that the Bullet body never points at a freed compound.
    b.body_->setCollisionShape(b.placeholder_.get());
    b.compound_ = std::make_unique<btCompoundShape>();
    b.childShapes_.clear();
    b.children_.clear();

    Vec3 pos;
    Quat rot;
    b.readPoseFromObject(pos, rot);
    Quat inv = rot.inverse();
    Vec3 bodyScale = b.transform().lossyScale();
    struct Child {
        Vec3 pos;
        Quat rot;
        float volume;
    };
    std::vector<Child> placed;
    float friction = 0.6f, bounciness = 0;
    // Shapes, placed entries and children_ are filled in the same order, so a child index reported
    // by Bullet also finds the right collider in colliderOf().
    for (Collider* c : colliders_) {
        if (!c->inCompound_ || c->attached_ != &b) continue;
        Transform& t = c->transform();
        auto shape = c->makeShape(t.lossyScale(), true);
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 ext = hi - lo;
        // A Bullet body has one friction and one restitution, so the first collider's values serve
        // for the whole body.
        if (b.children_.empty()) {
            friction = c->friction_;
            bounciness = c->bounciness_;
        }
        // The child's pose is taken into the body's frame by undoing the body's position and
        // rotation. World scale stays in the offset. The volume is that of the bounding box, with
        // a small floor so that flat shapes still count.
        placed.push_back({inv.rotate(t.transformPoint(c->center_) - pos), (inv * t.rotation()).normalized(),
                          float(std::fmax(ext.x() * ext.y() * ext.z(), 1e-9))});
        b.childShapes_.push_back(std::move(shape));
        b.children_.emplace_back(c);
    }
    if (b.autoCom_) {
        // The middle of the colliders, weighted by their size, in the object's own units.
        Vec3 sum;
        float total = 0;
        for (const Child& ch : placed) {
            sum += ch.pos * ch.volume;
            total += ch.volume;
        }
        // For example, volume 1 at x = 0 and volume 2 at x = 3 give 6 / 3 = 2. With a body scale
        // of 2 this is stored as 1, because com_ is in the object's unscaled units.
        Vec3 c = total > 0 ? sum / total : Vec3{};
        auto safe = [](float a, float s) { return std::fabs(s) > 1e-9f ? a / s : 0.0f; };
        b.com_ = {safe(c.x, bodyScale.x), safe(c.y, bodyScale.y), safe(c.z, bodyScale.z)};
    }
    // Bullet turns a body about its origin, so the origin is put at the centre of mass and the
    // children are shifted back by it. In the example above they end up at x = -2 and x = 1.
    Vec3 com = b.com_.scaled(bodyScale);
    for (size_t i = 0; i < placed.size(); ++i)
        b.compound_->addChildShape(bt::pose(placed[i].pos - com, placed[i].rot), b.childShapes_[i].get());
    // Without colliders the placeholder stays, and refreshFilter() sets kNoShape so that it
    // touches nothing.
    if (!placed.empty()) b.body_->setCollisionShape(b.compound_.get());
    b.body_->setFriction(friction);
    b.body_->setRestitution(bounciness);
    b.applyMassProps();

    btTransform origin = bt::pose(pos + rot.rotate(com), rot);
    b.body_->setWorldTransform(origin);
    b.body_->setInterpolationWorldTransform(origin);
    b.writtenPosition_ = pos;
    b.writtenRotation_ = rot;
    // Both poses start out equal, or interpolate() would slide the object in from wherever it was
    // before.
    b.prevPosition_ = b.currPosition_ = pos;
    b.prevRotation_ = b.currRotation_ = rot;
    b.placed_ = true;
    b.dirty_ = false;
    ++b.structureVersion_;
    addToWorld(b);
}

// Takes either a body or a collider, with null for the other. The bits must be set before the
// object is added, because Bullet consults PairFilter as pairs form.
void PhysicsWorld::refreshFilter(btCollisionObject& o, Rigidbody* body, Collider* collider) {
    int flags = 0;
    if (collider && collider->trigger_) flags |= kTrigger;
    Rigidbody* rb = body ? body : (collider ? collider->attached_ : nullptr);
    if (rb) {
        flags |= kHasBody;
        if (!rb->kinematic_) flags |= kDynamic;
    }
    if (body && body->children_.empty()) flags |= kNoShape;
    o.setUserIndex2(flags);
    int layer = collider ? collider->object()->layer : body->object()->layer;
    o.setUserIndex3(LayerMatrix::valid(layer) ? layer : 0);
    // The layer is kept as the object has it, even if invalid. A layer of 40 is filtered as 0 but
    // remembered as 40; remembering 0 would make syncFromObjects() see a change at every step.
    if (collider) collider->builtLayer_ = layer;
    if (body) body->builtLayer_ = layer;
}

void PhysicsWorld::addObject(btCollisionObject& o, bool isBody) {
    // Pairs are chosen by PairFilter; the group and mask let every pair through to it.
    if (isBody)
        world_->addRigidBody(static_cast<btRigidBody*>(&o), 1, -1);
    else
        world_->addCollisionObject(&o, 1, -1);
}

void PhysicsWorld::removeObject(btCollisionObject& o, bool isBody) {
    if (isBody)
        world_->removeRigidBody(static_cast<btRigidBody*>(&o));
    else
        world_->removeCollisionObject(&o);
}

void PhysicsWorld::removeFromWorld(Rigidbody& b) {
    if (!b.inWorld_) return;
    removeObject(b.native(), true);
    b.inWorld_ = false;
}

void PhysicsWorld::addToWorld(Rigidbody& b) {
    if (b.inWorld_ || b.world_ != this) return;
    refreshFilter(b.native(), &b, nullptr);
    addObject(b.native(), true);
    b.inWorld_ = true;
}

Collider* PhysicsWorld::colliderOf(const btCollisionObject* o, int childIndex) {
    if (!o) return nullptr;
    if (o->getUserIndex() == kColliderObject) return static_cast<Collider*>(o->getUserPointer());
    if (o->getUserIndex() != kBodyObject) return nullptr;
    auto* b = static_cast<Rigidbody*>(o->getUserPointer());
    // Without a child index, a body with several colliders is represented by its first.
    if (childIndex < 0 && b->colliderCount() > 0) childIndex = 0;
    return b->childCollider(childIndex);
}

Rigidbody* PhysicsWorld::bodyOf(const btCollisionObject* o) {
    if (!o) return nullptr;
    if (o->getUserIndex() == kBodyObject) return static_cast<Rigidbody*>(o->getUserPointer());
    if (o->getUserIndex() == kColliderObject)
        return static_cast<Collider*>(o->getUserPointer())->attachedRigidbody();
    return nullptr;
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::syncBodyFromObject(Rigidbody& b, bool force, float dt) {
    if (!b.placed_) return;  // the next flush places it
    Vec3 pos;
    Quat rot;
    b.readPoseFromObject(pos, rot);
    // The object still stands where the world put it, so Bullet's more exact pose is kept rather
    // than overwritten with a rounded copy.
    if (!force && samePose(pos, rot, b.writtenPosition_, b.writtenRotation_)) return;
    Vec3 com = b.com_.scaled(b.transform().lossyScale());
    btTransform origin = bt::pose(pos + rot.rotate(com), rot);
    bool carry = false;
    if (b.kinematic_ && !force && dt > 0) {
        // A kinematic body moved step by step carries what rests on it (a turntable, a lift):
        // Bullet takes its velocity from the move between the two poses. A jump too far for
        // one step is a teleport and carries nothing.
        btVector3 v, w;
        btTransformUtil::calculateVelocity(b.body_->getWorldTransform(), origin, dt, v, w);
        // Velocity times dt is the move itself: at most 1 unit and 0.5 rad. With dt = 0.02, a lift
        // rising 0.1 has velocity 5 and carries its load, while a jump of 3 units does not.
        carry = v.length() * dt <= 1.0f && w.length() * dt <= 0.5f;
    }
    btTransform before = b.body_->getWorldTransform();
    b.body_->setWorldTransform(origin);
    // Bullet derives a kinematic body's velocity from the gap between this pose and the current
    // one, so equal poses mean no velocity.
    b.body_->setInterpolationWorldTransform(carry ? before : origin);
    if (b.inWorld_) world_->updateSingleAabb(b.body_.get());
    // A sleeping body would otherwise hang where it was put, without falling.
    if (!b.kinematic_) b.body_->activate(true);
    b.writtenPosition_ = pos;
    b.writtenRotation_ = rot;
    b.prevPosition_ = b.currPosition_ = pos;
    b.prevRotation_ = b.currRotation_ = rot;
}

void PhysicsWorld::syncFromObjects(float dt) {
    for (Rigidbody* b : bodies_) {
        if (!b->inWorld_) continue;
        // Bullet keeps the pairs it has already accepted, so a new layer takes effect only by
        // removing the body and adding it again.
        if (b->object()->layer != b->builtLayer_) {
            removeFromWorld(*b);
            addToWorld(*b);
        }
        syncBodyFromObject(*b, false, dt);
        if (b->kinematic_ || b->isSleeping()) continue;
        btRigidBody& rb = *b->body_;
        // A drag of 0.5 with dt = 0.02 keeps 0.99 of the velocity at each step. The clamp stops a
        // very large drag from reversing the motion.
        if (b->drag > 0)
            rb.setLinearVelocity(rb.getLinearVelocity() * std::clamp(1.0f - b->drag * dt, 0.0f, 1.0f));
        if (b->angularDrag > 0)
            rb.setAngularVelocity(rb.getAngularVelocity() *
                                  std::clamp(1.0f - b->angularDrag * dt, 0.0f, 1.0f));
        btScalar w = rb.getAngularVelocity().length();
        // Scaling the whole vector limits the speed of the spin but keeps its axis.
        if (b->maxAngularVelocity > 0 && w > b->maxAngularVelocity)
            rb.setAngularVelocity(rb.getAngularVelocity() * (b->maxAngularVelocity / w));
    }
    for (Collider* c : colliders_) {
        if (!c->standalone_) continue;
        Transform& t = c->transform();
        if (c->object()->layer != c->builtLayer_) {
            removeObject(*c->standalone_, false);
            refreshFilter(*c->standalone_, nullptr, c);
            addObject(*c->standalone_, false);
        }
        Vec3 scale = t.lossyScale();
        // Scale is built into the shape, so a change needs a new one; the rebuild also records the
        // pose, which leaves nothing more to do.
        if (!(scale == c->builtScale_)) {
            rebuildStandalone(*c);
            continue;
        }
        Vec3 pos = t.position();
        Quat rot = t.rotation();
        if (samePose(pos, rot, c->builtPosition_, c->builtRotation_)) continue;
        c->builtPosition_ = pos;
        c->builtRotation_ = rot;
        c->standalone_->setWorldTransform(bt::pose(t.transformPoint(c->center_), rot));
        // World::updateAabbs() skips standalone colliders, so without this call their bounds would
        // stay at the old place.
        world_->updateSingleAabb(c->standalone_.get());
    }
}

void PhysicsWorld::writeBack() {
    for (Rigidbody* b : bodies_) {
        if (!b->inWorld_ || b->kinematic_) continue;
        const btTransform& t = b->body_->getWorldTransform();
        Quat rot = bt::quat(t.getRotation()).normalized();
        Vec3 com = b->com_.scaled(b->transform().lossyScale());
        // Bullet's origin is the centre of mass; taking the turned offset away gives the object's
        // own position, the reverse of what rebuildBody() did.
        Vec3 pos = bt::vec(t.getOrigin()) - rot.rotate(com);
        b->prevPosition_ = b->currPosition_;
        b->prevRotation_ = b->currRotation_;
        b->currPosition_ = pos;
        b->currRotation_ = rot;
        if (b->interpolate) continue;  // placed between the two poses after the steps
        Transform& tr = b->transform();
        tr.setPosition(pos);
        tr.setRotation(rot);
        // Read back rather than copied from pos and rot, because the trip through a parent's
        // transform can round them, and the next sync compares with what the object returns.
        b->writtenPosition_ = tr.position();
        b->writtenRotation_ = tr.rotation();
    }
}

void PhysicsWorld::interpolate() {
    const GameTime& time = engine_.time();
    // The share of a step that has passed since the last one: with time 1.005, fixedTime 1.0 and a
    // step of 0.02, alpha is 0.25. The object is shown a quarter of the way from the previous pose
    // to the current one, so it trails the simulation by up to a step.
    float alpha = float(std::clamp((time.time - time.fixedTime) / time.fixedDeltaTime, 0.0, 1.0));
    for (Rigidbody* b : bodies_) {
        if (!b->inWorld_ || b->kinematic_ || !b->interpolate) continue;
        Transform& tr = b->transform();
        tr.setPosition(lerp(b->prevPosition_, b->currPosition_, alpha));
        tr.setRotation(slerp(b->prevRotation_, b->currRotation_, alpha).normalized());
        // Recording the blended pose keeps the next sync from taking it for a move by game code
        // and resetting the body to it.
        b->writtenPosition_ = tr.position();
        b->writtenRotation_ = tr.rotation();
    }
}

void PhysicsWorld::step(float dt) {
    flush();
    syncFromObjects(dt);
    notifying_ = true;
    // Walked by index because a listener may add others during the call, which can move the
    // vector's storage.
    for (size_t i = 0; i < listeners_.size(); ++i)
        if (listeners_[i]) listeners_[i]->beforePhysicsStep(dt);
    // With zero substeps Bullet advances exactly once by dt and does no time keeping of its own;
    // the engine's fixed step already does that.
    world_->stepSimulation(dt, 0, dt);
    ++steps_;
    writeBack();
    for (size_t i = 0; i < listeners_.size(); ++i)
        if (listeners_[i]) listeners_[i]->afterPhysicsStep(dt);
    notifying_ = false;
    // Drops the slots emptied by removeStepListener() while the listeners were being called.
    std::erase(listeners_, nullptr);
    // Contacts come last, once the objects have their new poses and the listeners are done, so a
    // callback that disables or destroys things does not disturb the step.
    contacts_->gather(*dispatcher_);
    contacts_->deliver();
}

}  // namespace skid
