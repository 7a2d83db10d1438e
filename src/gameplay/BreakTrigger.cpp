/*
 * Drops a set of hanging parts by giving each a rigid body, and undoes it after a delay.
 * onTriggerEnter stores where each part hangs in hung_, and DestroyBody reads the same slots by
 * index to put the parts back. Meanwhile down_ keeps a second entry from overwriting the stored
 * places.
 */
#include "gameplay/BreakTrigger.h"

#include "gameplay/CraneOperator.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace skid {

SKID_REGISTER_COMPONENT(BreakTrigger)

void BreakTrigger::describe(TypeBuilder<BreakTrigger>& t) {
    t.op("DestroyBody", &BreakTrigger::DestroyBody);
    t.field("Mass", &BreakTrigger::Mass).field("drops", &BreakTrigger::drops);
}

void BreakTrigger::onTriggerEnter(Collider& other) {
    if (other.object()->name() != "char_anim" && other.object()->root()->name() != "char_anim") return;
    if (!down_) {
        down_ = true;
        ++drops;
        hung_.resize(Body.size());
        for (size_t i = 0; i < Body.size(); ++i) {
            SceneObject* part = Body[i].get();
            if (!part) continue;
            // Taken while the part still hangs, because detaching it below loses the parent.
            hung_[i] = {part->parent(), part->transform().localPosition, part->transform().localRotation};
            // A falling part leaves the swinging arm, so the body alone moves it.
            part->setParent(nullptr, true);
            // DestroyBody removes the body but not this collider, so the next drop finds it and
            // adds none.
            if (!part->getComponent<BoxCollider>()) part->addComponent<BoxCollider>();
            auto* body = part->addComponent<Rigidbody>();
            body->setMass(float(Mass));
            body->setUseGravity(true);
            rb = body;
        }
        invoke("DestroyBody", 7.0);
    }
    if (CraneOperator* c = crane.get()) c->Triggered();
}

void BreakTrigger::DestroyBody() {
    for (size_t i = 0; i < Body.size() && i < hung_.size(); ++i) {
        SceneObject* part = Body[i].get();
        if (!part) continue;
        if (auto* body = part->getComponent<Rigidbody>()) engine().destroy(body);
        // Parent first, then the pose, since the stored position and rotation are relative to that
        // parent.
        part->setParent(hung_[i].parent.get(), false);
        part->transform().localPosition = hung_[i].position;
        part->transform().localRotation = hung_[i].rotation;
    }
    rb.reset();
    down_ = false;
    if (CraneOperator* c = crane.get()) c->Rehang();
}

}  // namespace skid
