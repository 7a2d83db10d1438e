// The replay scene "Replay": the gameplay world under the same sky, a camera, the replay
// viewer and the kept run it was asked to play (ReplayWatch), and nothing of a run: no
// GameManager, no HUD, no clock, nothing to earn. Leaving goes back where the player came from.
#include <memory>

#include "content/DataFiles.h"
#include "content/world/GameWorld.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/VehicleCamera.h"
#include "replay/ReplayPlayback.h"
#include "replay/ReplayViewer.h"
#include "replay/ReplayWatch.h"
#include "scenes/BuildList.h"
#include "scenes/GameplayLook.h"
#include "scenes/ReplayBarUi.h"
#include "scenes/Scenes.h"
#include "shell/SceneMusic.h"

namespace skid::scenes {

namespace {

// Back to the scene and page the replay was asked from.
void goBack(Engine& e, const std::string& scene, const std::string& page) {
    ReplayWatch::returnTo(page);
    e.scenes().load(scene.empty() ? kMenuScene : scene);
}

void startWatching(Engine& e, GameWorld& world, SceneObject* cam, ReplayWatch::Request req) {
    ReplayViewer* viewer = buildReplayViewer(e, cam);
    std::string error;
    auto playback = ReplayPlayback::create(e, req.recording, error);
    if (!playback) {
        logError("the replay cannot be played: " + error);
        return goBack(e, req.returnScene, req.returnPage);
    }
    std::vector<SceneObject*> gates;
    const int level = req.recording->level - 1;
    if (level >= 0 && size_t(level) < world.checkpoint.size() && world.checkpoint[size_t(level)])
        for (const auto& g : world.checkpoint[size_t(level)]->children()) gates.push_back(g.get());
    Engine* engine = &e;
    viewer->open(std::move(playback), ReplayViewer::tracksidePoints(gates),
                 [engine, scene = req.returnScene, page = req.returnPage] { goBack(*engine, scene, page); });
}

}  // namespace

void buildReplayScene(Engine& e) {
    auto request = ReplayWatch::take();
    if (!request) {
        logError("the replay scene opened with no replay to play; back to the menu");
        e.scenes().load(kMenuScene);
        return;
    }
    SceneObject* cover = arrivalCover(e);
    const RenderSettings look = gameplayLook();
    lightGameplay(e, look);
    SceneObject* cam = e.createObject("Main Camera");
    cam->addComponent<Camera>()->background = look.sky;
    cam->addComponent<VehicleCamera>();
    cam->transform().localPosition = {0, 4, -8};
    e.createObject("Music")->addComponent<SceneMusic>()->playArea = true;

    auto world = std::make_shared<GameWorld>();
    addGameWorldSteps(e, assetsDir() + "/data", *world,
                      [](const std::string& err) { logError("the replay's world cannot be built: " + err); });
    Handle<SceneObject> hcam = cam, hcover = cover;
    auto req = std::make_shared<ReplayWatch::Request>(std::move(*request));
    e.scenes().buildStep("replay", 1, [&e, world, hcam, hcover, req] {
        if (SceneObject* c = hcover.get()) c->setActive(false);
        if (SceneObject* c = hcam.get()) startWatching(e, *world, c, *req);
    });
}

}  // namespace skid::scenes
