#pragma once
// The build list of scenes (by index and name), scene loads and object templates.
// A load replaces every open scene at the end of the frame; objects kept across loads stay.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/BuildSteps.h"
#include "platform/core/Math.h"

namespace skid {

class Engine;
class SceneObject;

class SceneManager {
public:
    using Builder = std::function<void(Engine&)>;
    using TemplateBuilder = std::function<SceneObject*(Engine&)>;

    explicit SceneManager(Engine& engine) : engine_(engine) {}

    // Scene names in build order; a scene without a builder is listed but cannot be loaded.
    void addScene(std::string name, Builder builder = {});
    void setBuilder(const std::string& name, Builder builder);
    int sceneCount() const { return int(scenes_.size()); }
    int indexOf(const std::string& name) const;  // -1 when unknown
    const std::string& nameAt(int index) const;

    // Requests a load at the end of this frame; the last request of a frame wins.
    void load(const std::string& name);
    void load(int buildIndex);
    bool loadPending() const { return pending_.has_value(); }
    // The scene asked for last (loaded or not) and the frame it was asked in.
    const std::string& lastRequested() const { return lastRequested_; }
    uint64_t lastRequestFrame() const { return lastRequestFrame_; }
    // Builds the scene now, replacing what is open (start-up and tests).
    bool loadNow(int buildIndex);

    const std::string& activeScene() const { return active_; }
    int activeIndex() const { return activeIndex_; }
    int loadCount() const { return loads_; }

    // Runs between the old scene's teardown and the new one's build, with the new name.
    void onChanging(std::function<void(const std::string&)> fn) { changing_.push_back(std::move(fn)); }
    // Runs after each scene build, with the new scene's name.
    void onLoaded(std::function<void(const std::string&)> fn) { loaded_.push_back(std::move(fn)); }

    // A part of the scene being built: it runs after the builder returns, in the same frame
    // and in the order added, and the window face may show a loading frame between two parts
    // (FramePhase::Loading). Outside a build it runs at once.
    void buildStep(std::string name, float weight, std::function<void()> fn);
    // Called with the build's progress (0..1) after each of its parts; for this build only.
    void onBuildProgress(std::function<void(float)> fn);
    bool building() const { return building_; }
    // The parts of the build under way (what is done, what comes next).
    const BuildSteps& buildSteps() const { return steps_; }

    // Object templates by resource path ("Prefabs/AI_Moving_Vehicle1").
    void addTemplate(std::string path, TemplateBuilder builder);
    bool hasTemplate(const std::string& path) const { return templates_.count(path) != 0; }
    // Builds an instance placed at the given world position and rotation; null (and a logged
    // error) for an unknown path.
    SceneObject* instantiate(const std::string& path, Vec3 position = {}, Quat rotation = {});

private:
    friend class Engine;
    void applyPending();  // called by the engine at the end of the frame

    struct Entry {
        std::string name;
        Builder build;
    };
    Engine& engine_;
    std::vector<Entry> scenes_;
    std::map<std::string, TemplateBuilder> templates_;
    std::optional<int> pending_;
    std::string lastRequested_;
    uint64_t lastRequestFrame_ = 0;
    std::string active_;
    int activeIndex_ = -1;
    int loads_ = 0;
    std::vector<std::function<void(const std::string&)>> changing_, loaded_;
    BuildSteps steps_;
    bool building_ = false;
};

}  // namespace skid
