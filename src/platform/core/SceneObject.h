#pragma once
// A node of a scene: name, tag, layer, active flag, parent and children, a transform and
// components. Objects are created and destroyed through the Engine, which owns them.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

namespace skid {

class Engine;

class SceneObject : public Object {
public:
    SceneObject(Engine& engine, std::string name);
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    std::string tag = "Untagged";
    int layer = 0;  // 0..31

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    SceneObject* parent() const { return parent_; }
    SceneObject* root();
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    SceneObject* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    // A descendant by relative path ("Panel/OkBtn"); each step is a direct child.
    SceneObject* findChild(std::string_view path) const;
    // The first descendant with this name, depth first.
    SceneObject* findDescendant(std::string_view name) const;
    std::string path() const;  // "Root/Panel/OkBtn"
    bool isDescendantOf(const SceneObject& other) const;
    // Moves this object under `parent` (null: to the scene root). Keeps its world placement
    // unless told otherwise.
    void setParent(SceneObject* parent, bool keepWorldTransform = true);
    int siblingIndex() const;
    void setAsLastSibling();

    template <class T, class... Args>
    T* addComponent(Args&&... args);
    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    Component* getComponent(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool persistent() const { return persistent_; }
    bool destroying() const { return destroying_; }
    Engine& engine() const { return engine_; }

private:
    friend class Engine;
    Component* attach(std::unique_ptr<Component> c, uint8_t passes);

    Engine& engine_;
    std::string name_;
    Transform transform_;
    bool active_ = true;
    bool persistent_ = false;  // survives scene loads (root objects only)
    bool destroying_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Shows or hides the object a handle points at; nothing when it is gone.
inline void setActive(const Handle<SceneObject>& object, bool active) {
    if (SceneObject* o = object.get()) o->setActive(active);
}

template <class T, class... Args>
T* SceneObject::addComponent(Args&&... args) {
    (void)typeInfoOf<T>();  // registers the type by name before its first instance wakes
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    attach(std::move(c), framePassesOf<T>());  // T is the exact class: make_unique made it
    return raw;
}

template <class T>
T* SceneObject::getComponent() const {
    for (const auto& c : components_)
        if (!c->destroying())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (const auto& ch : children_)
        if (T* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
T* SceneObject::getComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
}

template <class T>
void SceneObject::getComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_)
        if (!c->destroying())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const auto& ch : children_) ch->getComponentsInChildren<T>(out, includeInactive);
}

}  // namespace skid
