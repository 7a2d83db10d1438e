/*
 * Implements a node of the scene tree, which owns its children and components, while parentless
 * objects are owned by the engine's root list. An object counts as active only when its own flag
 * and those of its ancestors are all set. setActive() and setParent() therefore tell the engine
 * only when that combined state changes, and not for an object being destroyed.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace skid {

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() {
    expireHandles();
    // Children first, then own components, so nothing outlives what it hangs under.
    children_.clear();
    components_.clear();
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void SceneObject::setActive(bool active) {
    if (active_ == active) return;
    bool parentActive = !parent_ || parent_->activeInHierarchy();
    active_ = active;
    // Under an inactive parent the combined state is inactive before and after, so only the flag
    // changes.
    if (!parentActive || destroying_) return;
    if (active)
        engine_.activateTree(*this);
    else
        engine_.deactivateTree(*this);
}

SceneObject* SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

// Walks one name per level: "Body/Wheel" finds the child "Body", then "Wheel" below it. An empty
// path gives this object. The first match at each level is final; a later sibling of the same name
// is not tried.
SceneObject* SceneObject::findChild(std::string_view path) const {
    const SceneObject* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& c : cur->children_)
            if (!c->destroying_ && c->name_ == step) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(cur);
}

// Depth first: a child's whole subtree is searched before its next sibling, so a deep match can
// win over a shallower one. Objects being destroyed are skipped with their subtrees.
SceneObject* SceneObject::findDescendant(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->destroying_) continue;
        if (c->name_ == name) return c.get();
        if (SceneObject* d = c->findDescendant(name)) return d;
    }
    return nullptr;
}

std::string SceneObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

bool SceneObject::isDescendantOf(const SceneObject& other) const {
    for (const SceneObject* o = parent_; o; o = o->parent_)
        if (o == &other) return true;
    return false;
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldTransform) {
    if (parent == parent_) return;
    if (parent == this || (parent && parent->isDescendantOf(*this))) return;  // would make a cycle
    // World values and the active state depend on the old parent, so they must be read before the
    // detach.
    Vec3 pos = transform_.position();
    Quat rot = transform_.rotation();
    Vec3 scale = transform_.lossyScale();
    bool wasActive = activeInHierarchy();

    // Holds ownership between the two lists. The object joins the end of the new one, so it
    // becomes the last sibling.
    std::unique_ptr<SceneObject> self = engine_.detach(*this);
    parent_ = parent;
    if (parent)
        parent->children_.push_back(std::move(self));
    else
        engine_.roots_.push_back(std::move(self));
    // Moving back to the top level later does not restore the flag.
    if (parent) persistent_ = false;

    if (keepWorldTransform) {
        transform_.setPosition(pos);
        transform_.setRotation(rot);
        // Local scale is world scale divided by the parent's, axis by axis: world 6 under a parent
        // of 2 gives 3. Where the parent's is 0, the world value is kept.
        Vec3 ps = parent ? parent->transform_.lossyScale() : Vec3::one();
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        transform_.localScale = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
    }
    bool nowActive = activeInHierarchy();
    if (destroying_ || wasActive == nowActive) return;
    if (nowActive)
        engine_.activateTree(*this);
    else
        engine_.deactivateTree(*this);
}

int SceneObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : engine_.roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return int(i);
    return -1;
}

void SceneObject::setAsLastSibling() {
    auto& list = parent_ ? parent_->children_ : engine_.roots_;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    if (it == list.end()) return;
    // Moves this object to the end and keeps the order of the others: B in A B C D gives A C D B.
    std::rotate(it, it + 1, list.end());
}

// Compares the component's own type name exactly; among several matches the one attached first
// wins.
Component* SceneObject::getComponent(std::string_view typeName) const {
    for (const auto& c : components_)
        if (!c->destroying() && c->type().name() == typeName) return c.get();
    return nullptr;
}

Component* SceneObject::attach(std::unique_ptr<Component> c, uint8_t passes) {
    Component* raw = c.get();
    // Owner and passes are filled in before registerComponent(), so the engine receives a
    // component that already knows its object.
    raw->object_ = this;
    raw->passes_ = passes;
    components_.push_back(std::move(c));
    // A component added to a dying object is marked as dying too, so getComponent() does not
    // return it.
    if (destroying_) raw->destroying_ = true;
    engine_.registerComponent(raw);
    return raw;
}

}  // namespace skid
