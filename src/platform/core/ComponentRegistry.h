#pragma once
// Lists of the enabled components of one type (subclasses included), kept as components are
// enabled, disabled and destroyed, so a system that needs every component of a kind each
// frame (the UI's canvases and widgets, the mixer's sources) reads a list instead of walking
// the scene. Owned by the Engine; a list starts when a system first asks for it.
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace skid {

class Component;

class ComponentRegistry {
public:
    // Enabled components of T, in the order they were enabled. A component being destroyed
    // stays listed until its tear-down at the end of the frame: check isActiveAndEnabled().
    // `seed` gives the components enabled before the list began.
    template <class T, class Seed>
    const std::vector<T*>& list(const Seed& seed) const;

    // Called by the engine as a component's enabled state changes.
    void enabled(Component* c);
    void disabled(Component* c);

private:
    struct ListBase {
        virtual ~ListBase() = default;
        virtual void add(Component* c) = 0;
        virtual void remove(Component* c) = 0;
    };
    template <class T>
    struct List : ListBase {
        std::vector<T*> items;
        void add(Component* c) override {
            if (auto* t = dynamic_cast<T*>(c)) items.push_back(t);
        }
        void remove(Component* c) override {
            if (auto* t = dynamic_cast<T*>(c)) std::erase(items, t);
        }
    };
    mutable std::unordered_map<std::type_index, std::unique_ptr<ListBase>> lists_;
};

template <class T, class Seed>
const std::vector<T*>& ComponentRegistry::list(const Seed& seed) const {
    auto& slot = lists_[std::type_index(typeid(T))];
    if (!slot) {
        auto made = std::make_unique<List<T>>();
        for (Component* c : seed()) made->add(c);
        slot = std::move(made);
    }
    return static_cast<List<T>&>(*slot).items;
}

}  // namespace skid
