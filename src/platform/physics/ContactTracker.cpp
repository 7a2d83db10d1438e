#include "platform/physics/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/SceneObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace skid {
namespace {

// Contact points this far apart (or closer) count as touching: Bullet keeps points a little
// before surfaces meet.
constexpr float kTouching = 0.01f;

// The objects whose components hear about a collider's contacts: its own and its body's.
void recipients(Collider& c, SceneObject* out[2]) {
    out[0] = c.object();
    Rigidbody* rb = c.attachedRigidbody();
    out[1] = rb && rb->object() != c.object() ? rb->object() : nullptr;
}

Vec3 velocityAt(Collider& c, Vec3 point) {
    Rigidbody* rb = c.attachedRigidbody();
    return rb ? rb->pointVelocity(point) : Vec3{};
}

}  // namespace

void ContactTracker::gather(btDispatcher& dispatcher) {
    const int manifolds = dispatcher.getNumManifolds();
    if (manifolds == 0 && pairs_.empty()) {  // nothing touches and nothing did: no events
        events_.clear();
        return;
    }
    // The lists of this step are built in the spare pair of containers, which keep their
    // memory from step to step.
    std::vector<Pair>& now = spare_;
    std::unordered_map<Key, size_t, KeyHash>& nowIndex = spareIndex_;
    now.clear();
    nowIndex.clear();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            if (p.getDistance() > kTouching) continue;
            Collider* c0 = PhysicsWorld::colliderOf(m->getBody0(), p.m_index0);
            Collider* c1 = PhysicsWorld::colliderOf(m->getBody1(), p.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            // One key per unordered pair; `a` is the lower address, and the normal follows.
            bool swap = c1 < c0;
            Key key{swap ? c1 : c0, swap ? c0 : c1};
            auto [it, fresh] = nowIndex.try_emplace(key, now.size());
            if (fresh) {
                Pair pair;
                pair.key = key;
                pair.a = const_cast<Collider*>(key.a);
                pair.b = const_cast<Collider*>(key.b);
                pair.trigger = key.a->isTrigger() || key.b->isTrigger();
                pair.depth = 1e30f;
                now.push_back(pair);
            }
            Pair& pair = now[it->second];
            pair.impulse += float(p.getAppliedImpulse());
            if (p.getDistance() < pair.depth) {
                pair.depth = float(p.getDistance());
                Vec3 normal = bt::vec(p.m_normalWorldOnB);  // from body1 towards body0
                pair.normalOnB = swap ? -normal : normal;   // now from pair.b towards pair.a
                pair.point = bt::vec(p.getPositionWorldOnB());
            }
        }
    }

    events_.clear();
    for (const Pair& p : now) {
        bool before = index_.count(p.key) != 0;
        if (p.trigger)
            events_.push_back({before ? Kind::TriggerStay : Kind::TriggerEnter, p});
        else if (!before)
            events_.push_back({Kind::CollisionEnter, p});
    }
    for (const Pair& p : pairs_)
        if (p.trigger && !nowIndex.count(p.key)) events_.push_back({Kind::TriggerExit, p});
    pairs_.swap(now);
    index_.swap(nowIndex);
}

void ContactTracker::forget(const Collider& c) {
    bool found = false;
    for (const Pair& p : pairs_) found = found || p.key.a == &c || p.key.b == &c;
    if (!found) return;
    std::erase_if(pairs_, [&c](const Pair& p) { return p.key.a == &c || p.key.b == &c; });
    index_.clear();
    for (size_t i = 0; i < pairs_.size(); ++i) index_[pairs_[i].key] = i;
}

void ContactTracker::deliver() {
    // A callback may step nothing, but it may destroy or switch off colliders; the events of
    // this step stay as they were gathered, and send() checks each side is still there.
    sending_.swap(events_);
    for (const Event& e : sending_) send(e);
    sending_.clear();
}

void ContactTracker::send(const Event& e) {
    Collider* a = e.pair.a.get();
    Collider* b = e.pair.b.get();
    // A collider switched off or destroyed by an earlier callback hears nothing more.
    if (!a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) return;

    auto toEach = [this](Collider& self, auto&& call) {
        SceneObject* objs[2];
        recipients(self, objs);
        for (SceneObject* o : objs) {
            if (!o) continue;
            // Handles, since a callback may destroy the components that come after it.
            std::vector<Handle<Component>>& comps = recipients_;
            comps.clear();
            for (const auto& c : o->components()) comps.emplace_back(c.get());
            for (size_t i = 0; i < comps.size(); ++i)
                if (Component* c = comps[i].get())
                    if (c->isActiveAndEnabled()) call(*c);
        }
    };

    switch (e.kind) {
        case Kind::TriggerEnter:
            toEach(*a, [b](Component& c) { c.onTriggerEnter(*b); });
            if ((b = e.pair.b.get()) && (a = e.pair.a.get()))
                toEach(*b, [a](Component& c) { c.onTriggerEnter(*a); });
            break;
        case Kind::TriggerStay:
            toEach(*a, [b](Component& c) { c.onTriggerStay(*b); });
            if ((b = e.pair.b.get()) && (a = e.pair.a.get()))
                toEach(*b, [a](Component& c) { c.onTriggerStay(*a); });
            break;
        case Kind::TriggerExit:
            toEach(*a, [b](Component& c) { c.onTriggerExit(*b); });
            if ((b = e.pair.b.get()) && (a = e.pair.a.get()))
                toEach(*b, [a](Component& c) { c.onTriggerExit(*a); });
            break;
        case Kind::CollisionEnter: {
            auto about = [&e](Collider& other, Collider& self, Vec3 normalTowardsSelf) {
                Collision c;
                c.collider = &other;
                c.rigidbody = other.attachedRigidbody();
                c.object = other.object();
                c.point = e.pair.point;
                c.normal = normalTowardsSelf;
                c.relativeVelocity = velocityAt(other, e.pair.point) - velocityAt(self, e.pair.point);
                c.impulse = e.pair.impulse;
                return c;
            };
            Collision forA = about(*b, *a, e.pair.normalOnB);
            toEach(*a, [&forA](Component& c) { c.onCollisionEnter(forA); });
            if ((b = e.pair.b.get()) && (a = e.pair.a.get())) {
                Collision forB = about(*a, *b, -e.pair.normalOnB);
                toEach(*b, [&forB](Component& c) { c.onCollisionEnter(forB); });
            }
            break;
        }
    }
}

}  // namespace skid
