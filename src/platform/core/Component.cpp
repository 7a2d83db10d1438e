/*
 * Forwards a component's requests to its object and to the engine's scheduler and sequences,
 * passing itself as the owner. Enabling and disabling go through the engine, which decides whether
 * a hook is due.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace skid {

Transform& Component::transform() const {
    return object_->transform();
}
Engine& Component::engine() const {
    return object_->engine();
}
const std::string& Component::name() const {
    return object_->name();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Only the flag changes here. A batched component has it read by wake() when the batch ends,
    // so disabling one during a build means onEnable does not run then; one being destroyed gets
    // its last hooks from the tear-down.
    if (destroying_ || inBatch_) return;
    if (enabled)
        engine().wake(this);
    else
        engine().sleep(this);
}

void Component::invoke(const std::string& op, double delay, Value arg) {
    engine().scheduler().invoke(*this, op, delay, std::move(arg));
}
void Component::invokeRepeating(const std::string& op, double delay, double interval) {
    engine().scheduler().invokeRepeating(*this, op, delay, interval);
}
void Component::cancelInvoke(const std::string& op) {
    engine().scheduler().cancel(*this, op);
}
void Component::cancelInvoke() {
    engine().scheduler().cancelAll(*this);
}
bool Component::isInvoking(const std::string& op) const {
    return engine().scheduler().isInvoking(*this, op);
}

SequenceId Component::startSequence(Sequence sequence, std::string name) {
    if (destroying_ || !object_->activeInHierarchy()) return 0;  // an inactive object runs no sequences
    return engine().sequences().start(*this, std::move(sequence), std::move(name));
}
void Component::stopSequence(SequenceId id) {
    engine().sequences().stop(id);
}
void Component::stopSequence(const std::string& name) {
    engine().sequences().stop(*this, name);
}
void Component::stopSequences() {
    engine().sequences().stopAll(*this);
}

}  // namespace skid
