/*
 * Owns the tree of scene objects and runs their components through the frame loop. New components
 * enter the start and pass lists, then wake at once or when the open batch ends. destroy() marks
 * its targets, expires their handles and queues them; flushDestroyed later runs the tear-down
 * hooks, empties the list slots and frees the memory. Hooks may create, destroy or deactivate
 * while a loop runs, so the loops work on handles, snapshots or null slots, and lifecycle flags
 * are set before the hook is called.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_set>

#include "platform/core/Log.h"

namespace skid {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine() {
    if (!g_current) g_current = this;
}

Engine::~Engine() {
    // Objects go first, so their tear-down hooks can still reach the subsystems. Owned subsystems
    // then go newest first, so one made later can use an earlier one while it dies.
    clear();
    while (!owned_.empty()) owned_.pop_back();
    if (g_current == this) g_current = nullptr;
}

Engine* Engine::current() {
    return g_current;
}

// ---------------------------------------------------------------- objects

SceneObject* Engine::createObject(std::string name, SceneObject* parent) {
    auto obj = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject* raw = obj.get();
    // A parent already being destroyed is passed over and the object becomes a root, so it does
    // not go down with that parent.
    if (parent && !parent->destroying()) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(obj));
    } else {
        roots_.push_back(std::move(obj));
    }
    return raw;
}

void Engine::destroy(SceneObject* object) {
    if (!object || object->destroying_) return;
    markDestroying(*object);
    pendingObjectTeardown_.push_back(object);
}

void Engine::destroy(Component* component) {
    if (!component || component->destroying_) return;
    component->destroying_ = true;
    component->expireHandles();
    pendingComponentTeardown_.push_back(component);
}

void Engine::keepAcrossLoads(SceneObject* object) {
    if (!object || object->destroying_) return;
    if (object->parent_) object->setParent(nullptr, true);
    object->persistent_ = true;
}

// Marks the whole subtree and empties its handles at once, while the memory stays until
// flushDestroyed. Raw pointers in the pass lists remain usable until then.
void Engine::markDestroying(SceneObject& o) {
    o.destroying_ = true;
    o.expireHandles();
    for (auto& c : o.components_) {
        c->destroying_ = true;
        c->expireHandles();
    }
    for (auto& ch : o.children_) markDestroying(*ch);
}

SceneObject* Engine::find(std::string_view nameOrPath, bool includeInactive) const {
    size_t slash = nameOrPath.find('/');
    std::string_view first = nameOrPath.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
    if (nameOrPath.starts_with('/')) {
        // A leading slash anchors the path at a root object.
        for (const auto& r : roots_) {
            std::string_view path = nameOrPath.substr(1);
            size_t cut = path.find('/');
            if (r->destroying_ || r->name() != path.substr(0, cut)) continue;
            // For "/A/B" the root must be named A, and B is looked up under it. If this root has
            // no fitting target, the next root of that name is tried.
            SceneObject* target =
                cut == std::string_view::npos ? r.get() : r->findChild(path.substr(cut + 1));
            if (target && (includeInactive || target->activeInHierarchy())) return target;
        }
        return nullptr;
    }
    SceneObject* found = nullptr;
    forEachObject([&](SceneObject& o) {
        if (found || o.name() != first) return;
        SceneObject* target = rest.empty() ? &o : o.findChild(rest);
        if (target && (includeInactive || target->activeInHierarchy())) found = target;
    });
    return found;
}

std::vector<SceneObject*> Engine::findAll(std::string_view name, bool includeInactive) const {
    std::vector<SceneObject*> out;
    forEachObject([&](SceneObject& o) {
        if (o.name() == name && (includeInactive || o.activeInHierarchy())) out.push_back(&o);
    });
    return out;
}

std::vector<SceneObject*> Engine::findWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    forEachObject([&](SceneObject& o) {
        if (o.tag == tag && o.activeInHierarchy()) out.push_back(&o);
    });
    return out;
}

Component* Engine::findComponent(std::string_view typeName, bool includeInactive) const {
    Component* found = nullptr;
    forEachObject([&](SceneObject& o) {
        if (found || (!includeInactive && !o.activeInHierarchy())) return;
        found = o.getComponent(typeName);
    });
    return found;
}

void Engine::forEachObject(const std::function<void(SceneObject&)>& fn) const {
    std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
        // An object being destroyed hides its whole subtree from the searches built on this walk.
        if (o.destroying_) return;
        fn(o);
        // Indexed, since fn may add children and move the vector's storage; those added at the end
        // are visited too.
        for (size_t i = 0; i < o.children_.size(); ++i) walk(*o.children_[i]);
    };
    for (size_t i = 0; i < roots_.size(); ++i) walk(*roots_[i]);
}

void Engine::broadcast(SceneObject& root, std::string_view op, const Value& arg) {
    std::vector<Component*> targets;
    root.getComponentsInChildren<Component>(targets, true);
    for (Component* c : targets)
        if (c->type().findOperation(op)) c->type().invoke(*c, op, arg);
}

// Hands ownership to the caller and closes the gap in the old list; parent_ is left for the caller
// to update. Null means the object was not in its expected list.
std::unique_ptr<SceneObject> Engine::detach(SceneObject& o) {
    auto& list = o.parent_ ? o.parent_->children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &o; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<SceneObject> self = std::move(*it);
    list.erase(it);
    return self;
}

// ---------------------------------------------------------------- lifecycle

Engine::Batch::Batch(Engine& e) : engine_(e) {
    ++engine_.batchDepth_;
}

Engine::Batch::~Batch() {
    if (--engine_.batchDepth_ > 0) return;
    // Wake in creation order: each component's awake, then its onEnable.
    std::vector<Component*> woken;
    // batch_ is emptied before any hook runs, so a batch opened inside an awake collects into a
    // fresh list. Handles skip components that an earlier hook destroyed.
    woken.swap(engine_.batch_);
    std::vector<Handle<Component>> handles(woken.begin(), woken.end());
    for (auto& h : handles) {
        if (Component* c = h.get()) {
            c->inBatch_ = false;
            engine_.wake(c);
        }
    }
}

void Engine::wakeNow(SceneObject& root) {
    auto under = [&root](const Component* c) {
        for (const SceneObject* o = c->object_; o; o = o->parent_)
            if (o == &root) return true;
        return false;
    };
    std::vector<Handle<Component>> now;
    // Takes the matching components out of batch_ first and wakes them after, because awake may
    // create components and so append to batch_ while it is being walked. The rest stay queued in
    // order.
    std::erase_if(batch_, [&](Component* c) {
        if (!under(c)) return false;
        now.emplace_back(c);
        return true;
    });
    for (auto& h : now)
        if (Component* c = h.get()) {
            c->inBatch_ = false;
            wake(c);
        }
}

void Engine::registerComponent(Component* c) {
    unstarted_.push_back(c);
    for (size_t p = 0; p < passes_.size(); ++p)
        if (c->passes_ & (1u << p)) passes_[p].push_back(c);
    if (batchDepth_ > 0) {
        c->inBatch_ = true;
        batch_.push_back(c);
        return;
    }
    wake(c);
}

void Engine::wake(Component* c) {
    // A component on an inactive object is left untouched, awake included; activateTree wakes it
    // once the object is active.
    if (c->destroying_ || c->inBatch_ || !c->object_->activeInHierarchy()) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->awake();
        // awake may have destroyed the component or switched its object off, and then onEnable
        // must not follow.
        if (c->destroying_ || !c->object_->activeInHierarchy()) return;
    }
    if (c->enabled_ && !c->enabledState_) {
        // State and registry are updated before the hook, so onEnable finds its component listed,
        // and a nested wake does not enable it twice.
        c->enabledState_ = true;
        registry_.enabled(c);
        c->onEnable();
    }
}

void Engine::sleep(Component* c) {
    if (!c->enabledState_) return;
    c->enabledState_ = false;
    registry_.disabled(c);
    c->onDisable();
}

std::vector<Component*> Engine::enabledComponents() const {
    std::vector<Component*> out;
    forEachObject([&](SceneObject& o) {
        for (const auto& c : o.components())
            if (c->enabledState_) out.push_back(c.get());
    });
    return out;
}

void Engine::activateTree(SceneObject& o) {
    // Parents first. Work on handles: a hook may destroy or deactivate what comes next.
    if (!o.activeInHierarchy() || o.destroying_) return;
    std::vector<Handle<Component>> comps(o.components_.size());
    for (size_t i = 0; i < o.components_.size(); ++i) comps[i] = o.components_[i].get();
    for (auto& h : comps)
        if (Component* c = h.get()) wake(c);
    std::vector<Handle<SceneObject>> kids(o.children_.size());
    for (size_t i = 0; i < o.children_.size(); ++i) kids[i] = o.children_[i].get();
    for (auto& h : kids)
        if (SceneObject* ch = h.get())
            if (ch->active_) activateTree(*ch);
}

void Engine::deactivateTree(SceneObject& o) {
    // Children first; sequences of a deactivated object stop, as they would with the object.
    std::vector<Handle<SceneObject>> kids(o.children_.size());
    for (size_t i = 0; i < o.children_.size(); ++i) kids[i] = o.children_[i].get();
    for (auto& h : kids)
        if (SceneObject* ch = h.get())
            if (ch->active_) deactivateTree(*ch);
    sequences_.stopAllOn(o);
    std::vector<Handle<Component>> comps(o.components_.size());
    for (size_t i = 0; i < o.components_.size(); ++i) comps[i] = o.components_[i].get();
    for (auto& h : comps)
        if (Component* c = h.get()) sleep(c);
}

// onDisable runs if the component was enabled and onDestroy if awake ever ran, so one that stayed
// inactive from the start gets neither. Sequences and delayed calls are cancelled last, which also
// ends those the two hooks started.
void Engine::teardownComponent(Component* c) {
    if (c->enabledState_) {
        c->enabledState_ = false;
        registry_.disabled(c);
        c->onDisable();
    }
    if (c->awoken_) c->onDestroy();
    sequences_.stopAll(*c);
    scheduler_.cancelAll(*c);
}

// Runs hooks without freeing anything; children go from last to first, before the components of
// their parent.
void Engine::teardown(SceneObject& o) {
    for (size_t i = o.children_.size(); i-- > 0;) teardown(*o.children_[i]);
    for (auto& c : o.components_) teardownComponent(c.get());
}

void Engine::flushDestroyed() {
    // Hooks that run during tear-down may ask for more destruction; loop until none is left.
    while (!pendingObjectTeardown_.empty() || !pendingComponentTeardown_.empty()) {
        // Swapped out, so requests from the hooks below land in an empty queue for the next round.
        std::vector<Component*> comps;
        comps.swap(pendingComponentTeardown_);
        for (Component* c : comps) {
            if (c->object_->destroying_) continue;  // goes with its object below
            teardownComponent(c);
            dropFromPasses(c);
            auto& list = c->object_->components_;
            std::erase_if(list, [c](const auto& p) { return p.get() == c; });
        }
        std::vector<SceneObject*> objs;
        objs.swap(pendingObjectTeardown_);
        // An object whose ancestor is also going is torn down and freed with that ancestor.
        std::unordered_set<SceneObject*> queued(objs.begin(), objs.end());
        std::vector<SceneObject*> tops;
        for (SceneObject* o : objs) {
            bool ancestorQueued = false;
            // If C is destroyed and then its parent P, both are queued. C finds P above it and is
            // skipped; P is kept and takes C along, so C's hooks run once.
            for (SceneObject* p = o->parent_; p && !ancestorQueued; p = p->parent_)
                ancestorQueued = queued.count(p) != 0;
            if (!ancestorQueued) tops.push_back(o);
        }
        // The hooks of this round finish before its objects are freed, so they can still reach
        // other objects that are going.
        for (SceneObject* o : tops) teardown(*o);
        if (tops.empty()) continue;
        // Reads flags from the component and its object, so it has to be applied while both exist.
        // The null test covers slots emptied earlier.
        auto freed = [](Component* c) { return c && c->destroying_ && c->object_->destroying_; };
        std::replace_if(unstarted_.begin(), unstarted_.end(), freed, nullptr);
        for (auto& list : passes_) std::replace_if(list.begin(), list.end(), freed, nullptr);
        passesHaveHoles_ = true;
        // One pass over each list that loses objects, so a scene of thousands unloads in linear time.
        std::unordered_set<SceneObject*> freeing(tops.begin(), tops.end());
        std::unordered_set<SceneObject*> parents;
        for (SceneObject* o : tops) parents.insert(o->parent_);
        for (SceneObject* parent : parents) {
            auto& list = parent ? parent->children_ : roots_;
            std::vector<std::unique_ptr<SceneObject>> dying;
            for (auto& p : list)
                if (freeing.count(p.get())) dying.push_back(std::move(p));
            std::erase(list, nullptr);
            dying.clear();  // the unique_ptrs die here, after the lists are consistent again
        }
    }
}

// Roots marked persistent survive with their children. Tear-down happens at once here instead of
// waiting for the end of the frame.
void Engine::unloadSceneObjects() {
    for (auto& r : roots_)
        if (!r->persistent_ && !r->destroying_) {
            markDestroying(*r);
            pendingObjectTeardown_.push_back(r.get());
        }
    flushDestroyed();
}

void Engine::clear() {
    for (auto& r : roots_)
        if (!r->destroying_) {
            markDestroying(*r);
            pendingObjectTeardown_.push_back(r.get());
        }
    flushDestroyed();
    roots_.clear();
    unstarted_.clear();
    for (auto& list : passes_) list.clear();
    passesHaveHoles_ = false;
}

void Engine::dropFromPasses(Component* c) {
    std::replace(unstarted_.begin(), unstarted_.end(), c, static_cast<Component*>(nullptr));
    for (size_t p = 0; p < passes_.size(); ++p)
        if (c->passes_ & (1u << p))
            std::replace(passes_[p].begin(), passes_[p].end(), c, static_cast<Component*>(nullptr));
    passesHaveHoles_ = true;
}

void Engine::compactPasses() {
    // Erasing shifts positions, which would break the counts and indexes of a frame under way; a
    // nested frame therefore leaves the holes alone.
    if (!passesHaveHoles_ || passDepth_ > 0) return;
    std::erase_if(unstarted_, [](Component* c) { return !c || c->started_; });
    for (auto& list : passes_) std::erase(list, nullptr);
    passesHaveHoles_ = false;
}

// ---------------------------------------------------------------- the frame

void Engine::setTimeScale(double scale) {
    // Written as a negated test so that NaN is refused along with negative values.
    if (!(scale >= 0)) {
        logWarning("time scale " + std::to_string(scale) + " is below 0; using 0");
        scale = 0;
    }
    time_.timeScale = scale;
}

int Engine::addHook(FramePhase phase, std::function<void()> fn) {
    hooks_.at(size_t(phase)).push_back(std::make_unique<Hook>(Hook{nextHookId_, phase, std::move(fn)}));
    return nextHookId_++;
}

void Engine::removeHook(int id) {
    for (auto& list : hooks_)
        for (auto& h : list)
            if (h->id == id) h->removed = true;
    hooksRemoved_ = true;
    // With a runHooks call under way the list must not shift, so the outermost of them drops the
    // marked hooks when it finishes.
    if (hookDepth_ == 0) dropRemovedHooks();
}

void Engine::dropRemovedHooks() {
    for (auto& list : hooks_) std::erase_if(list, [](const auto& h) { return h->removed; });
    hooksRemoved_ = false;
}

void Engine::runHooks(FramePhase phase) {
    // A hook may add or remove hooks, itself too: the removed are skipped and dropped after.
    ++hookDepth_;
    const auto& list = hooks_[size_t(phase)];
    // The size is read on each turn, so a hook added to this phase during the run is called in the
    // same run.
    for (size_t i = 0; i < list.size(); ++i)
        if (Hook& h = *list[i]; !h.removed) h.fn();
    if (--hookDepth_ == 0 && hooksRemoved_) dropRemovedHooks();
}

// One frame, in this order:
//   1. the clocks advance (scaled time by the time scale; not while suspended)
//   2. input
//   3. start() of every active component that has not started
//   4. fixed steps of 1/60 s of scaled time, each: physics step with its trigger and
//      collision callbacks (the FixedStep hooks), then fixedUpdate
//   5. update
//   6. delayed calls, then timed sequences that are due
//   7. tweens
//   8. lateUpdate
//   9. end of frame: destruction requested in this frame, then a requested scene load
//  10. render (graphical face only)
// Passes walk a snapshot: what is created during a pass takes part from the next frame.
// fixedUpdate, update and lateUpdate reach only components whose class overrides the hook.
void Engine::frame(double unscaledDelta) {
    // A negative or NaN delta becomes 0, so the clocks do not run backwards.
    unscaledDelta = std::max(0.0, unscaledDelta);
    ++time_.frameCount;
    time_.unscaledDeltaTime = unscaledDelta;
    time_.unscaledTime += unscaledDelta;
    time_.deltaTime = suspended_ ? 0.0 : unscaledDelta * time_.timeScale;
    time_.time += time_.deltaTime;
    // Moves a fifth of the way to the new delta: from 0.010 with a delta of 0.020 it becomes
    // 0.012. The first frame takes its delta whole.
    time_.smoothDeltaTime += (time_.deltaTime - time_.smoothDeltaTime) * (time_.frameCount == 1 ? 1.0 : 0.2);

    input_.beginFrame();
    runHooks(FramePhase::Input);

    compactPasses();
    struct InPasses {
        int& depth;
        explicit InPasses(int& d) : depth(++d) {}
        ~InPasses() { --depth; }
    };
    std::optional<InPasses> inPasses(std::in_place, passDepth_);
    // The snapshot: what registers from here on takes part from the next frame.
    const size_t toStart = unstarted_.size();
    std::array<size_t, size_t(FramePass::Count)> counts;
    for (size_t p = 0; p < passes_.size(); ++p) counts[p] = passes_[p].size();
    auto pass = [&](FramePass p, void (Component::*hook)()) { runPass(p, counts[size_t(p)], hook); };

    // The second bound matters when a start() calls clear(), which empties the list.
    for (size_t i = 0; i < toStart && i < unstarted_.size(); ++i) {
        Component* c = unstarted_[i];
        // One that is not enabled yet stays in unstarted_ and is tried again next frame.
        if (c && c->enabledState_ && !c->destroying_ && !c->started_) {
            c->started_ = true;
            passesHaveHoles_ = true;  // it leaves unstarted_ at the next compaction
            c->start();
        }
    }

    fixedAccumulator_ += time_.deltaTime;
    int steps = 0;
    // With 1/60 s steps, a delta of 0.04 s runs two steps and carries about 0.0067 s over to the
    // next frame. kEpsilon lets a step run when rounding leaves the sum a hair short.
    while (fixedAccumulator_ + GameTime::kEpsilon >= time_.fixedDeltaTime) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        // With the limit at 8, a delta of 0.25 s would need 15 steps: eight run, and the ninth
        // turn drops the remaining time.
        if (++steps > maxFixedStepsPerFrame) {
            fixedAccumulator_ = 0;  // a slow frame slows the game instead of spiralling
            break;
        }
        time_.fixedTime += time_.fixedDeltaTime;
        runHooks(FramePhase::FixedStep);
        pass(FramePass::FixedUpdate, &Component::fixedUpdate);
    }
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;

    pass(FramePass::Update, &Component::update);

    scheduler_.run();
    sequences_.run();
    runHooks(FramePhase::Tweens);

    pass(FramePass::LateUpdate, &Component::lateUpdate);
    inPasses.reset();

    endOfFrame();
    runHooks(FramePhase::Render);
}

void Engine::runPass(FramePass pass, size_t count, void (Component::*hook)()) {
    const auto& list = passes_[size_t(pass)];
    for (size_t i = 0; i < count && i < list.size(); ++i) {
        Component* c = list[i];
        // A component enabled after this frame's start loop has started_ unset and waits for the
        // next frame. The hook pointer reaches the override through virtual dispatch.
        if (c && c->enabledState_ && !c->destroying_ && c->started_) (c->*hook)();
    }
}

void Engine::endOfFrame() {
    // Requested destruction is finished before the scene load runs; the second flush handles what
    // was marked for destruction during the load.
    flushDestroyed();
    scenes_.applyPending();
    flushDestroyed();
    runHooks(FramePhase::EndOfFrame);
}

}  // namespace skid
