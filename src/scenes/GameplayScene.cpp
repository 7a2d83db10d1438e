// The gameplay scene "Gameplay": sun, sky and fog, the world with its courses (from the world
// builder), GameManager and Checkpoints wired to it, a Leveldata on every course, the skid
// marks with drift scoring, the driving camera and dashboard, and the HUD. The car arrives
// from the garage as "Player"; GameManager places it.
#include "content/DataFiles.h"
#include "content/world/GameWorld.h"
#include "gameplay/Checkpoints.h"
#include "gameplay/DriftScoring.h"
#include "gameplay/GameManager.h"
#include "gameplay/Leveldata.h"
#include "gameplay/PlayEffects.h"
#include "gameplay/Playarea.h"
#include "gameplay/speed_capture.h"
#include "gameplay/woodenboxplayevent.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TextLabel.h"
#include "platform/vehicle/SkidmarkTracker.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleDashboard.h"
#include "scenes/GameplayHud.h"
#include "scenes/GameplayTraffic.h"
#include "scenes/Scenes.h"
#include "selection/LevelSelectionHandler.h"

namespace skid::scenes {

namespace {

Text* textOn(Engine& e, const char* name) {
    SceneObject* o = e.find(name, true);
    return o ? o->getComponent<Text>() : nullptr;
}

void addCourse(SceneObject* course, const CourseData& data, Slider* driftBar) {
    if (!course) return;
    auto* ld = course->addComponent<Leveldata>();
    ld->TimeRemaining = data.startTime;
    ld->driftslide_maxvalve = data.driftTarget;
    ld->driftslider = driftBar;
    ld->setEnabled(false);  // GameManager enables the course in use
}

template <class T>
std::vector<Handle<SceneObject>> handles(const std::vector<T*>& v) {
    return {v.begin(), v.end()};
}

}  // namespace

void buildGameplay(Engine& e) {
    RenderSettings look;
    look.sky = Color::hex(0x8fbfe8);
    look.ambient = Color{0.5f, 0.52f, 0.58f, 1};
    look.fog = true;
    look.fogColor = Color::hex(0xbdd3e6);
    look.fogStart = 140;
    look.fogEnd = 520;
    renderSettings(e) = look;
    SceneObject* sun = e.createObject("Sun");
    sun->transform().setEulerAngles({48, -32, 0});
    sun->addComponent<Light>()->intensity = 1.15f;

    // GameManager first: its start sets the level index that the others read when they start.
    SceneObject* gmObject = e.createObject("GameManager");
    auto* gm = gmObject->addComponent<GameManager>();
    SceneObject* cpObject = e.createObject("Checkpoints");
    auto* cp = cpObject->addComponent<Checkpoints>();
    Playarea* hud = buildGameplayHud(e, *gmObject);

    GameWorld world;
    try {
        world = buildGameWorld(e, assetsDir() + "/data");
    } catch (const std::exception& err) {
        logError(std::string("the gameplay world cannot be built: ") + err.what());
    }
    if (world.trafficMode) {
        try {
            buildTraffic(e, *world.trafficMode, assetsDir() + "/data");
        } catch (const std::exception& err) {
            logError(std::string("the traffic cannot be built: ") + err.what());
        }
    }
    gm->spawnpoint = handles(world.spawnpoint);
    gm->spawnpoint_freeroam = handles(world.spawnpoint_freeroam);
    gm->levelsObj = handles(world.levelsObj);
    gm->freeroam = world.freeroam;
    gm->trafficMode = world.trafficMode;
    gm->allevents_freeroam = world.allevents_freeroam;
    gm->ParkourlvlObj = handles(world.ParkourlvlObj);
    gm->spawnpoint_parkour = handles(world.spawnpoint_parkour);
    gm->woodenboxevent = world.woodenboxevent;
    gm->driftlevels = world.driftlevels;
    gm->tt_levels = world.tt_levels;
    // The world is scenery and named volumes; the game's behaviour goes on them here.
    for (const SpeedTrapSite& t : world.speedTraps) {
        auto* cap = t.object->addComponent<speed_capture>();
        cap->speedvalve = t.speed;
        cap->speedreward = t.reward;
        for (const char* sign : {"speed", "speed1"})
            if (SceneObject* s = t.object->findChild(sign))
                (std::string(sign) == "speed" ? cap->speed : cap->speed1) = s->getComponent<TextLabel>();
    }
    if (world.woodenboxevent) {
        world.woodenboxevent->addComponent<woodenboxplayevent>();
        for (const auto& box : world.woodenboxevent->children())
            box->addComponent<PlayEffects>()->woodeneffect = box->findChild("woodeneffect");
    }
    cp->checkpoint = handles(world.checkpoint);
    cp->parkourcheckpoint = handles(world.parkourcheckpoint);
    cp->total_checkpoints = textOn(e, "total_checkpoints");
    cp->completed_checkpoints = textOn(e, "completed_checkpoints");

    SceneObject* bar = e.find("driftslider", true);
    Slider* driftBar = bar ? bar->getComponent<Slider>() : nullptr;
    for (size_t i = 0; i < world.levelsObj.size(); ++i)
        addCourse(world.levelsObj[i], i < world.levels.size() ? world.levels[i] : CourseData{}, driftBar);
    for (size_t i = 0; i < world.ParkourlvlObj.size(); ++i)
        addCourse(world.ParkourlvlObj[i], i < world.parkour.size() ? world.parkour[i] : CourseData{},
                  driftBar);

    // The scene's mission text is the chosen level's; Part 6.3 replaces it on some levels.
    int level = LevelSelectionHandler::levelToLoad - 1;
    if (level >= 0 && size_t(level) < world.levels.size())
        if (Text* t = hud->missiondesc.get()) t->text = world.levels[size_t(level)].mission;

    SceneObject* marks = e.createObject("Skidmarks");
    marks->addComponent<SkidmarkTracker>();
    marks->addComponent<DriftScoring>();

    SceneObject* cam = e.createObject("Main Camera");
    cam->addComponent<Camera>()->background = look.sky;
    cam->addComponent<VehicleCamera>();
    cam->transform().localPosition = {0, 4, -8};
    VehicleDashboard* dash = VehicleDashboard::build(e);
    dash->displayType = VehicleDashboard::DisplayType::Hidden;  // Full once the car is placed
}

}  // namespace skid::scenes
