#pragma once
// Weak references to scene objects and components. A handle goes empty the moment its
// target is destroyed (even though the memory is freed only at the end of the frame), so
// code that holds one never reaches a dead object.
#include <memory>

namespace skid {

class Object;

// Shared between an object and the handles to it; the object clears `target` when it dies.
struct ObjectLink {
    Object* target = nullptr;
};

// Base of everything a handle can point at.
class Object {
public:
    Object() : link_(std::make_shared<ObjectLink>(ObjectLink{this})) {}
    virtual ~Object() { link_->target = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool alive() const { return link_->target != nullptr; }
    const std::shared_ptr<ObjectLink>& link() const { return link_; }

protected:
    // Empties every handle to this object; called when destruction is requested.
    void expireHandles() { link_->target = nullptr; }

private:
    std::shared_ptr<ObjectLink> link_;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) {
        if (target) link_ = static_cast<const Object*>(target)->link();
    }
    Handle(T& target) : Handle(&target) {}
    template <class U>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.get())) {}

    Handle& operator=(T* target) { return *this = Handle(target); }

    // A plain read: the handle shares the link, so the link outlives the target, which
    // clears it when its destruction is requested and again when it is freed.
    T* get() const { return link_ && link_->target ? static_cast<T*>(link_->target) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(const Handle& other) const { return get() == other.get(); }
    void reset() { link_.reset(); }

private:
    std::shared_ptr<ObjectLink> link_;
};

}  // namespace skid
