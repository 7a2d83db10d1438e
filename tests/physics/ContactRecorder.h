#pragma once
// A test component that writes down every trigger and collision call it gets.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace skid::test {

class ContactRecorder : public ComponentOf<ContactRecorder> {
    SKID_COMPONENT(ContactRecorder)
public:
    std::vector<std::string> calls;
    Collision lastCollision;

    void onTriggerEnter(Collider& other) override { calls.push_back("enter " + other.object()->name()); }
    void onTriggerStay(Collider& other) override {
        // Consecutive stays are folded into one line with a count, so tests read the order.
        std::string line = "stay " + other.object()->name();
        if (!calls.empty() && calls.back().rfind(line, 0) == 0) {
            ++stays;
            return;
        }
        stays = 1;
        calls.push_back(line);
    }
    void onTriggerExit(Collider& other) override { calls.push_back("exit " + other.object()->name()); }
    void onCollisionEnter(const Collision& c) override {
        calls.push_back("hit " + c.object->name());
        lastCollision = c;
    }
    int stays = 0;
};

}  // namespace skid::test
