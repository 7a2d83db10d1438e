#pragma once
// Turns Bullet's contact manifolds into trigger enter, stay and exit and collision enter,
// per pair of colliders, step by step. Events are collected first and delivered after, so a
// callback may create, destroy, move or switch off anything. Pairs keep the order in which
// Bullet found them, so a replay sends the same calls in the same order.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/physics/Collision.h"

class btDispatcher;

namespace skid {

class Collider;
class Component;

class ContactTracker {
public:
    // Reads the manifolds Bullet left after a step.
    void gather(btDispatcher& dispatcher);
    // Sends the events of the last gather to the components of both objects.
    void deliver();
    // Drops a collider's pairs without an exit (it was switched off or destroyed).
    void forget(const Collider& c);
    size_t pairCount() const { return pairs_.size(); }

private:
    struct Key {
        const Collider* a;
        const Collider* b;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.a) * 31u ^ std::hash<const void*>()(k.b);
        }
    };
    struct Pair {
        Key key;
        Handle<Collider> a, b;
        bool trigger = false;
        Vec3 point, normalOnB;  // deepest contact; the normal points from b towards a
        float impulse = 0;
        float depth = 0;
    };
    enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
    struct Event {
        Kind kind;
        Pair pair;
    };

    void send(const Event& e);

    std::vector<Pair> pairs_;  // touching after the last step
    std::unordered_map<Key, size_t, KeyHash> index_;
    std::vector<Pair> spare_;
    std::unordered_map<Key, size_t, KeyHash> spareIndex_;
    std::vector<Event> events_, sending_;
    std::vector<Handle<Component>> recipients_;
};

}  // namespace skid
