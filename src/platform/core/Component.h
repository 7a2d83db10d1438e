#pragma once
// Base of every game and engine component. The engine calls the lifecycle hooks in this
// order: awake when created (or when its object first becomes active), onEnable when it
// becomes active and enabled, start once before its first update, then fixedUpdate per
// physics step, update and lateUpdate per frame, onDisable, and onDestroy.
#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeInfo.h"

namespace skid {

class Engine;
class SceneObject;
class Transform;
class Collider;
struct Collision;

// The per-frame passes of the engine that call a component's hooks.
enum class FramePass : uint8_t { FixedUpdate, Update, LateUpdate, Count };

class Component : public Object {
public:
    ~Component() override = default;

    virtual const TypeInfo& type() const = 0;

    SceneObject* object() const { return object_; }
    Transform& transform() const;
    Engine& engine() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy, and not being destroyed.
    bool isActiveAndEnabled() const { return enabledState_ && !destroying_; }
    bool destroying() const { return destroying_; }

    // Lifecycle hooks.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}

    // Delayed calls of this component's operations by name; they follow the time scale and
    // end with the component.
    void invoke(const std::string& op, double delay, Value arg = {});
    void invokeRepeating(const std::string& op, double delay, double interval);
    void cancelInvoke(const std::string& op);
    void cancelInvoke();
    bool isInvoking(const std::string& op) const;

    // Timed sequences owned by this component; they stop when it is destroyed or its object
    // is deactivated. Runs the sequence at once up to its first wait.
    SequenceId startSequence(Sequence sequence, std::string name = {});
    void stopSequence(SequenceId id);
    void stopSequence(const std::string& name);
    void stopSequences();

    // Runs an operation of this component's type table by name.
    bool call(std::string_view op, const Value& arg = {}) { return type().invoke(*this, op, arg); }

private:
    friend class Engine;
    friend class SceneObject;
    SceneObject* object_ = nullptr;
    bool enabled_ = true;        // the component's own flag
    bool awoken_ = false;        // awake has run
    bool enabledState_ = false;  // onEnable ran without a matching onDisable
    bool started_ = false;
    bool destroying_ = false;
    bool inBatch_ = false;  // created inside a scene build; its lifecycle waits for the build to end
    uint8_t passes_ = 0;    // bit per FramePass whose hook the component's class overrides
};

// The FramePass bits of the hooks T overrides. A hook that T, or a class between it and
// Component, declares is a member of that class, not of Component: decided at compile time,
// so a pass skips what would only call an empty base hook. A hook T keeps private fails to
// compile here rather than being skipped.
template <class T>
constexpr uint8_t framePassesOf() {
    static_assert(std::is_base_of_v<Component, T>);
    using Hook = void (Component::*)();
    auto bit = [](bool overridden, FramePass p) {
        return overridden ? uint8_t(1u << uint8_t(p)) : uint8_t(0);
    };
    return uint8_t(bit(!std::is_same_v<decltype(&T::fixedUpdate), Hook>, FramePass::FixedUpdate) |
                   bit(!std::is_same_v<decltype(&T::update), Hook>, FramePass::Update) |
                   bit(!std::is_same_v<decltype(&T::lateUpdate), Hook>, FramePass::LateUpdate));
}

// CRTP helper that gives a component its type table:
//   class MenuHandler : public ComponentOf<MenuHandler> { SKID_COMPONENT(MenuHandler) ... };
template <class T, class Base = Component>
class ComponentOf : public Base {
public:
    const TypeInfo& type() const override { return typeInfoOf<T>(); }
    template <class B>
    static void describe(B&) {}
};

#define SKID_COMPONENT(T)                     \
public:                                       \
    static constexpr const char* typeName() { \
        return #T;                            \
    }

// Registers a component type by name at start-up, so the script runner and `expect field` can
// find it (and its static fields) before any instance exists.
#define SKID_REGISTER_COMPONENT(T) \
    [[maybe_unused]] static const bool skid_registered_##T = (::skid::typeInfoOf<T>(), true);

}  // namespace skid
