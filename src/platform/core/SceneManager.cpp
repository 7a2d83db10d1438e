/*
 * Turns load requests into scene changes and builds objects from templates. load() only records an
 * index; applyPending() later hands it to loadNow(), which unloads the old scene, runs the
 * changing callbacks, runs the builder and its queued steps, then runs the loaded callbacks. A
 * request for an unknown scene is logged and changes nothing.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace skid {

void SceneManager::addScene(std::string name, Builder builder) {
    scenes_.push_back({std::move(name), std::move(builder)});
}

// A known scene keeps its build index; an unknown name is appended to the list.
void SceneManager::setBuilder(const std::string& name, Builder builder) {
    int i = indexOf(name);
    if (i < 0)
        addScene(name, std::move(builder));
    else
        scenes_[size_t(i)].build = std::move(builder);
}

int SceneManager::indexOf(const std::string& name) const {
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) return int(i);
    return -1;
}

const std::string& SceneManager::nameAt(int index) const {
    // Gives the returned reference something that outlives the call when the index is out of
    // range.
    static const std::string none;
    return index >= 0 && size_t(index) < scenes_.size() ? scenes_[size_t(index)].name : none;
}

void SceneManager::load(const std::string& name) {
    int i = indexOf(name);
    if (i < 0) {
        logError("scene \"" + name + "\" is not in the build list; add it with SceneManager::addScene");
        return;
    }
    pending_ = i;
    lastRequested_ = name;
    lastRequestFrame_ = engine_.time().frameCount;
}

void SceneManager::load(int buildIndex) {
    if (buildIndex < 0 || size_t(buildIndex) >= scenes_.size()) {
        logError("no scene at build index " + std::to_string(buildIndex));
        return;
    }
    pending_ = buildIndex;
    lastRequested_ = scenes_[size_t(buildIndex)].name;
    lastRequestFrame_ = engine_.time().frameCount;
}

void SceneManager::applyPending() {
    if (!pending_) return;
    int index = *pending_;
    // Cleared before the load, so a load() requested by a builder or callback stays pending
    // instead of being wiped afterwards.
    pending_.reset();
    loadNow(index);
}

bool SceneManager::loadNow(int index) {
    if (index < 0 || size_t(index) >= scenes_.size()) return false;
    const Entry& entry = scenes_[size_t(index)];
    // Checked before anything is unloaded, so the open scene survives a failed load.
    if (!entry.build) {
        logError("scene \"" + entry.name + "\" cannot be loaded: it has no builder yet; staying in \"" +
                 (active_.empty() ? std::string("no scene") : active_) + "\"");
        return false;
    }
    engine_.unloadSceneObjects();
    // A scene change is a natural pause: the game does its housekeeping here.
    for (const auto& fn : changing_) fn(entry.name);
    // Set after the changing callbacks, so activeScene() still gives the old name while they run.
    active_ = entry.name;
    activeIndex_ = index;
    ++loads_;
    {
        // What the build makes wakes when all of it is made: nothing of the new scene starts,
        // moves or draws while its parts are still coming.
        Engine::Batch batch(engine_);
        steps_.clear();
        building_ = true;
        // Resets the build state even when the builder or a step throws. Being declared after the
        // batch, it is destroyed first, so building_ is already false when the batch ends.
        struct Building {
            SceneManager& m;
            ~Building() {
                m.building_ = false;
                m.steps_.clear();
            }
        } guard{*this};
        Builder build = entry.build;  // the builder may change the build list
        build(engine_);
        // Steps queued by the builder run here. The Loading hooks run between steps, not after the
        // last one.
        while (steps_.runNext())
            if (!steps_.done()) engine_.runHooks(FramePhase::Loading);
    }
    logInfo("scene \"" + active_ + "\" loaded");
    // Iterates over a copy, so a callback may call onLoaded() without upsetting the loop; the
    // addition first runs at the next load.
    auto callbacks = loaded_;
    for (auto& fn : callbacks) fn(active_);
    return true;
}

void SceneManager::buildStep(std::string name, float weight, std::function<void()> fn) {
    if (building_)
        steps_.add(std::move(name), weight, std::move(fn));
    else if (fn)
        fn();
}

void SceneManager::onBuildProgress(std::function<void(float)> fn) {
    // Outside a build the callback is dropped, not kept for the next one.
    if (building_) steps_.onProgress(std::move(fn));
}

void SceneManager::addTemplate(std::string path, TemplateBuilder builder) {
    templates_[std::move(path)] = std::move(builder);
}

SceneObject* SceneManager::instantiate(const std::string& path, Vec3 position, Quat rotation) {
    auto it = templates_.find(path);
    if (it == templates_.end()) {
        logError("no object template at \"" + path + "\"; register it with SceneManager::addTemplate");
        return nullptr;
    }
    SceneObject* obj = nullptr;
    {
        // The batch stays open until the object is placed, so it wakes at the requested position
        // and rotation. A null from the template builder is returned without a log line.
        Engine::Batch batch(engine_);
        obj = it->second(engine_);
        if (obj) {
            obj->transform().setPosition(position);
            obj->transform().setRotation(rotation);
        }
    }
    return obj;
}

}  // namespace skid
