/*
 * Finds the nearest collider along a ray. raycast() turns a direction and distance into a segment,
 * and raycastSegment() sends that through Bullet with a RayCallback. While Bullet walks its
 * broadphase, needsCollision() filters objects and solves boxes and balls on the spot; other
 * shapes go on to Bullet's own test and return through addSingleResult(). Both searches shorten
 * the same m_closestHitFraction, so a near hit in one spares work in the other, and
 * raycastSegment() picks the winner at the end.
 */
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionFlags.h"
#include "platform/physics/PhysicsWorld.h"

namespace skid {
namespace {

using namespace collision;

// PhysicsWorld::bodyOf, here where every ray asks it of everything it passes.
Rigidbody* owner(const btCollisionObject* o) {
    if (o->getUserIndex() == PhysicsWorld::kBodyObject) return static_cast<Rigidbody*>(o->getUserPointer());
    if (o->getUserIndex() == PhysicsWorld::kColliderObject)
        return static_cast<Collider*>(o->getUserPointer())->attachedRigidbody();
    return nullptr;
}

// Ray casts. Bullet tests rays against convex shapes iteratively, which loses precision on
// very large boxes (a level's ground); boxes and balls are therefore solved exactly here, and
// every other shape is left to Bullet. A ray that starts inside a shape does not hit it.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, uint32_t m, bool t, const Rigidbody* i)
        : ClosestRayResultCallback(from, to), mask(m), triggers(t), ignore(i) {}
    uint32_t mask;
    bool triggers;
    const Rigidbody* ignore;
    Collider* collider = nullptr;  // Bullet's hit
    // The nearest exact hit so far.
    mutable Collider* exactCollider = nullptr;
    // Mutable because needsCollision() is const in Bullet, yet the exact hits are recorded from
    // inside it.
    mutable btScalar exactFraction = 1;
    mutable btVector3 exactNormal;

    // The layer is read from the collider's own object, not from the Bullet object's user index,
    // because the children of one body may sit on different layers.
    bool accepts(const Collider* c) const {
        if (!c || !c->isActiveAndEnabled()) return false;
        int layer = c->object()->layer;
        if (!LayerMatrix::valid(layer) || !(mask & (1u << layer))) return false;
        return triggers || !c->isTrigger();
    }

    static bool simple(const btCollisionShape* s) {
        return s->getShapeType() == BOX_SHAPE_PROXYTYPE || s->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    }

    // Where the ray enters the shape (fraction along it) and the surface normal, in world space.
    bool enter(const btCollisionShape* shape, const btTransform& xf, btScalar& t, btVector3& normal) const {
        // Most boxes lie square to the world (a level's ground, its walls): for them the ray
        // needs only moving into the box's frame, not turning (the same numbers either way).
        const bool square = xf.getBasis() == btMatrix3x3::getIdentity();
        btVector3 a = square ? m_rayFromWorld - xf.getOrigin() : xf.invXform(m_rayFromWorld);
        btVector3 b = square ? m_rayToWorld - xf.getOrigin() : xf.invXform(m_rayToWorld);
        btVector3 d = b - a;
        if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
            btScalar r = static_cast<const btSphereShape*>(shape)->getRadius();
            btScalar qa = d.dot(d), qb = 2 * a.dot(d), qc = a.dot(a) - r * r;
            if (qc <= 0 || qa <= 0) return false;  // starts inside
            btScalar disc = qb * qb - 4 * qa * qc;
            if (disc < 0) return false;
            // The smaller root is the entry point. With radius 1, a = (-3, 0, 0) and d = (4, 0,
            // 0), qa is 16, qb -24 and qc 8, so disc is 64 and t = (24 - 8) / 32 = 0.5, which
            // lands at x = -1.
            t = (-qb - btSqrt(disc)) / (2 * qa);
            if (t < 0 || t > 1) return false;
            normal = xf.getBasis() * (a + d * t).normalized();
            return true;
        }
        btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
        // The ray is clipped against the three pairs of faces: lo is the latest entry, hi the
        // earliest exit. With h.x = 1, a.x = -3 and d.x = 4, the x faces give t1 = 0.5 and t2 = 1,
        // so the ray enters at 0.5 through the face whose normal is -x.
        btScalar lo = 0, hi = 1;
        int axis = -1;
        btScalar sign = 0;
        for (int i = 0; i < 3; ++i) {
            // The ray runs along these two faces, so dividing by d[i] would be meaningless: it is
            // either between them all the way or misses the box.
            if (btFabs(d[i]) < btScalar(1e-12)) {
                if (a[i] < -h[i] || a[i] > h[i]) return false;
                continue;
            }
            btScalar t1 = (-h[i] - a[i]) / d[i], t2 = (h[i] - a[i]) / d[i];
            btScalar s = -1;
            if (t1 > t2) {
                std::swap(t1, t2);
                s = 1;
            }
            if (t1 > lo) {
                lo = t1;
                axis = i;
                sign = s;
            }
            hi = std::min(hi, t2);
            // The ray leaves one pair of faces before it enters another. As hi starts at 1, this
            // also rejects a box beyond the end of the segment.
            if (lo > hi) return false;
        }
        if (axis < 0) return false;  // starts inside
        btVector3 n(0, 0, 0);
        n[axis] = sign;
        t = lo;
        normal = square ? n : xf.getBasis() * n;
        return true;
    }

    void tryExact(const btCollisionObject* o, const btCollisionShape* shape, const btTransform& xf,
                  int child) const {
        Collider* c = PhysicsWorld::colliderOf(o, child);
        if (!accepts(c)) return;
        btScalar t;
        btVector3 n;
        // A tie keeps the hit found first.
        if (!enter(shape, xf, t, n) || t >= exactFraction || t >= m_closestHitFraction) return;
        exactFraction = t;
        exactNormal = n;
        exactCollider = c;
        // Bullet need not report anything farther than this.
        const_cast<RayCallback*>(this)->m_closestHitFraction = t;
    }

    // False keeps an object from Bullet's own shape test, either because it is filtered out or
    // because tryExact() has already dealt with it.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        int f = o->getUserIndex2();
        if (f & kNoShape) return false;
        if (!triggers && (f & kTrigger)) return false;
        // owner() follows a collider to its body, so the separate trigger volumes of the ignored
        // body are passed over too.
        if (ignore && owner(o) == ignore) return false;
        const btCollisionShape* shape = o->getCollisionShape();
        if (simple(shape)) {
            tryExact(o, shape, o->getWorldTransform(), -1);
            return false;
        }
        if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
            auto* compound = static_cast<const btCompoundShape*>(shape);
            // A compound is solved here only if every child is a box or a ball; one other child
            // sends the whole compound to Bullet, so no child is tested twice.
            bool all = true;
            for (int i = 0; i < compound->getNumChildShapes(); ++i)
                all = all && simple(compound->getChildShape(i));
            if (all) {
                for (int i = 0; i < compound->getNumChildShapes(); ++i)
                    tryExact(o, compound->getChildShape(i),
                             o->getWorldTransform() * compound->getChildTransform(i), i);
                return false;
            }
        }
        return true;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Ray hits inside a compound body name the child in the triangle index.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = PhysicsWorld::colliderOf(r.m_collisionObject, child);
        // Returning the unchanged fraction tells Bullet to go on looking as if this hit had not
        // happened.
        if (!accepts(c)) return m_closestHitFraction;
        collider = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

}  // namespace

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, bool hitTriggers, const Rigidbody* ignore) {
    flush();
    Vec3 dir = direction.normalized();
    // Written as a negation so that a NaN distance fails as well. The length test catches a
    // direction too short to normalize. On a miss, hit is left untouched.
    if (!(maxDistance > 0) || dir.length() < 0.5f) return false;
    float len = std::isfinite(maxDistance) ? maxDistance : 1e5f;
    btVector3 from = bt::vec(origin), to = bt::vec(origin + dir * len);
    float fraction;
    Vec3 normal;
    Collider* c = raycastSegment(from, to, layerMask, hitTriggers, ignore, fraction, normal);
    if (!c) return false;
    hit.point = bt::vec(from.lerp(to, fraction));
    hit.normal = normal.normalized();
    hit.distance = fraction * len;
    hit.collider = c;
    hit.rigidbody = c->attachedRigidbody();
    hit.object = c->object();
    return true;
}

Collider* PhysicsWorld::raycastSegment(const btVector3& from, const btVector3& to, uint32_t layerMask,
                                       bool hitTriggers, const Rigidbody* ignore, float& fraction,
                                       Vec3& normal) {
    flush();
    RayCallback cb(from, to, layerMask, hitTriggers, ignore);
    world_->rayTest(from, to, cb);
    // An exact hit also lowers m_closestHitFraction, so Bullet's hit wins only if it is strictly
    // nearer. A mesh at 0.6 followed by a box at 0.4 leaves both fractions at 0.4 and the box
    // wins; a box at 0.4 followed by a mesh at 0.3 leaves 0.3 against 0.4 and the mesh wins.
    bool bullet = cb.hasHit() && cb.collider && cb.m_closestHitFraction < cb.exactFraction;
    if (!bullet && !cb.exactCollider) return nullptr;
    fraction = float(bullet ? cb.m_closestHitFraction : cb.exactFraction);
    normal = bt::vec(bullet ? cb.m_hitNormalWorld : cb.exactNormal);
    return bullet ? cb.collider : cb.exactCollider;
}

}  // namespace skid
