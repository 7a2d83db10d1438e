#pragma once
// The engine core: owns every scene object, runs the frame loop, the clocks, delayed calls,
// timed sequences and the scene manager. One Engine per process (or per test).
#include <array>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameTime.h"
#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Scheduler.h"
#include "platform/core/SequenceRunner.h"

namespace skid {

// Where a subsystem (input, physics, tweens, rendering) plugs into the frame. Loading runs
// between two parts of a scene build, in the frame that loads it (a loading frame to show).
enum class FramePhase { Input, FixedStep, Tweens, EndOfFrame, Render, Loading, Count };

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process; null when none exists. Cleared when the engine dies.
    static Engine* current();

    // --- objects ---
    SceneObject* createObject(std::string name, SceneObject* parent = nullptr);
    // Destruction is requested now (handles go empty at once) and carried out at the end of
    // the frame: onDisable and onDestroy run then, children first.
    void destroy(SceneObject* object);
    void destroy(Component* component);
    // Marks a root object to survive scene loads (a child is moved to the root first).
    void keepAcrossLoads(SceneObject* object);

    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    // By name, or by path "A/B/C" (the first step anywhere, the rest direct children).
    SceneObject* find(std::string_view nameOrPath, bool includeInactive = false) const;
    std::vector<SceneObject*> findAll(std::string_view name, bool includeInactive = true) const;
    std::vector<SceneObject*> findWithTag(std::string_view tag) const;
    template <class T>
    T* findComponent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> findComponents(bool includeInactive = false) const;
    Component* findComponent(std::string_view typeName, bool includeInactive = false) const;
    // Every enabled component of T (subclasses included) whose object is active in the
    // hierarchy, in the order they were enabled, kept as they come and go (ComponentRegistry):
    // for a system that visits all of one kind each frame (the mixer's sources, the UI's
    // canvases and widgets) instead of walking the scene. Components being destroyed stay
    // listed until the end of the frame (check isActiveAndEnabled), and enabling or disabling a
    // T while walking the list invalidates the walk.
    template <class T>
    const std::vector<T*>& componentsOf() const {
        return registry_.list<T>([this] { return enabledComponents(); });
    }
    // Calls fn on every object, depth first, parents before children.
    void forEachObject(const std::function<void(SceneObject&)>& fn) const;

    // Objects and components made inside a batch (a scene build, a template instantiation)
    // wake up together when the outermost batch ends, so that builders can wire fields first.
    class Batch {
    public:
        explicit Batch(Engine& e);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Engine& engine_;
    };

    // Wakes the components under `root` that wait for the open batch to end, now: a loading
    // screen that a scene build shows while the rest of the scene is made.
    void wakeNow(SceneObject& root);

    // --- the frame ---
    void frame(double unscaledDelta);
    void setTimeScale(double scale);
    // Suspended while something covers the whole application (a full-screen ad, as a phone
    // pauses an app under one): scaled time, and with it physics, delayed calls, sequences and
    // scaled tweens, stands still, and the mixer is silent. Input, update and unscaled time go
    // on, so the cover itself works. The game's time scale is left as it is.
    void setSuspended(bool on) { suspended_ = on; }
    bool suspended() const { return suspended_; }
    GameTime& time() { return time_; }
    const GameTime& time() const { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    SequenceRunner& sequences() { return sequences_; }
    SceneManager& scenes() { return scenes_; }
    Input& input() { return input_; }
    std::mt19937& random() { return random_; }
    void seed(uint32_t s) { random_.seed(s); }
    static constexpr uint32_t kDefaultSeed = 12345u;  // the seed of a run without --seed
    // Fixed steps allowed per frame before the game slows down instead of catching up.
    int maxFixedStepsPerFrame = 8;

    int addHook(FramePhase phase, std::function<void()> fn);
    void removeHook(int id);

    // Subsystems of later layers (ads, audio, physics...) by type.
    template <class T>
    void provide(T* service) {
        services_[std::type_index(typeid(T))] = service;
    }
    template <class T>
    T* service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }
    // A subsystem that the engine owns (the tween manager): made on first use (from the engine
    // when it takes one), provided as a service, and destroyed with the engine after its objects.
    template <class T>
    T& subsystem() {
        if (T* existing = service<T>()) return *existing;
        std::shared_ptr<T> made;
        if constexpr (std::is_constructible_v<T, Engine&>)
            made = std::make_shared<T>(*this);
        else
            made = std::make_shared<T>();
        owned_.push_back(made);
        provide<T>(made.get());
        return *made;
    }

    // Sends a named operation to every component under `root` whose type has it.
    void broadcast(SceneObject& root, std::string_view op, const Value& arg = {});

    // Carries out what was requested for the end of the frame: destruction, then scene loads.
    void endOfFrame();
    // Destroys every object at once (process end, test tear-down).
    void clear();

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class Component;

    void registerComponent(Component* c);
    std::vector<Component*> enabledComponents() const;
    void wake(Component* c);   // awake + onEnable when its object is active
    void sleep(Component* c);  // onDisable when it was enabled
    void activateTree(SceneObject& o);
    void deactivateTree(SceneObject& o);
    void markDestroying(SceneObject& o);
    void teardown(SceneObject& o);  // onDisable and onDestroy, children first
    void teardownComponent(Component* c);
    void flushDestroyed();
    void unloadSceneObjects();  // every root that does not survive loads
    void runHooks(FramePhase phase);
    void dropRemovedHooks();
    void runPass(FramePass pass, size_t count, void (Component::*hook)());
    void dropFromPasses(Component* c);  // before c is freed
    void compactPasses();
    std::unique_ptr<SceneObject> detach(SceneObject& o);

    GameTime time_;
    Scheduler scheduler_{time_};
    SequenceRunner sequences_{time_};
    SceneManager scenes_{*this};
    Input input_;
    std::mt19937 random_{kDefaultSeed};
    std::vector<std::unique_ptr<SceneObject>> roots_;
    // The frame's passes walk these lists, each in creation order: the components that have
    // not started yet, and per FramePass those whose class overrides its hook. A freed
    // component leaves a null slot (a pass may be walking the list); slots are compacted
    // between frames.
    std::vector<Component*> unstarted_;
    std::array<std::vector<Component*>, size_t(FramePass::Count)> passes_;
    bool passesHaveHoles_ = false;  // null slots, or started components in unstarted_
    int passDepth_ = 0;             // frames inside frame() (a hook may run one); lists stay put
    std::vector<SceneObject*> pendingObjectTeardown_;
    std::vector<Component*> pendingComponentTeardown_;
    std::vector<Component*> batch_;
    int batchDepth_ = 0;
    double fixedAccumulator_ = 0;
    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> fn;
        bool removed = false;  // while hooks run: dropped once they are done
    };
    // One list a phase. Each hook stays where it is while it runs, even if hooks are added meanwhile.
    std::array<std::vector<std::unique_ptr<Hook>>, size_t(FramePhase::Count)> hooks_;
    int hookDepth_ = 0;  // runHooks calls under way
    bool hooksRemoved_ = false;
    bool suspended_ = false;
    int nextHookId_ = 1;
    std::unordered_map<std::type_index, void*> services_;
    ComponentRegistry registry_;
    // Last, so that owned subsystems die first, while the hooks they remove still exist.
    std::vector<std::shared_ptr<void>> owned_;
};

template <class T>
T* Engine::findComponent(bool includeInactive) const {
    for (const auto& r : roots_)
        if (!r->destroying())
            if (T* t = r->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Engine::findComponents(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& r : roots_)
        if (!r->destroying()) r->getComponentsInChildren<T>(out, includeInactive);
    return out;
}

}  // namespace skid
