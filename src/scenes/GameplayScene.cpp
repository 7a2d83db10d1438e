// The gameplay scene "Gameplay": sun, sky and fog, the world with its courses (from the world
// builder), GameManager and Checkpoints wired to it, a Leveldata on every course, the skid
// marks with drift scoring, the driving camera and dashboard, and the HUD. The car arrives
// from the garage as "Player"; GameManager places it.
#include <cmath>
#include <memory>

#include "content/CarEffects.h"
#include "content/DataFiles.h"
#include "content/SoundCues.h"
#include "content/world/GameWorld.h"
#include "gameplay/BreakTrigger.h"
#include "gameplay/CameraRenderingScript.h"
#include "gameplay/CarNeedle.h"
#include "gameplay/Checkpoints.h"
#include "gameplay/CraneOperator.h"
#include "gameplay/DayNightCycle.h"
#include "gameplay/Disableit.h"
#include "gameplay/DistanceDisplayCheck.h"
#include "gameplay/DriftScoring.h"
#include "gameplay/EventFinder.h"
#include "gameplay/GameManager.h"
#include "gameplay/Leveldata.h"
#include "gameplay/PlayEffects.h"
#include "gameplay/Playarea.h"
#include "gameplay/RotateObject.h"
#include "gameplay/Rotator.h"
#include "gameplay/offset.h"
#include "gameplay/speed_capture.h"
#include "gameplay/woodenboxplayevent.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextLabel.h"
#include "platform/tween/Tween.h"
#include "platform/vehicle/SkidmarkTracker.h"
#include "platform/vehicle/VehicleAudio.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleDashboard.h"
#include "replay/ReplayViewer.h"
#include "replay/RunReplay.h"
#include "scenes/GameplayHud.h"
#include "scenes/GameplayLook.h"
#include "scenes/GameplayTraffic.h"
#include "scenes/ReplayBarUi.h"
#include "scenes/SceneLook.h"
#include "scenes/Scenes.h"
#include "scenes/UiKit.h"
#include "selection/LevelSelectionHandler.h"
#include "shell/PlaySettings.h"
#include "shell/SceneMusic.h"
#include "shell/UiMotion.h"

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

// The player's headlights on the road ahead: a glowing wedge laid on the ground in front of
// the car, which the day-night cycle shows after dark. One blended quad: cheap at every level.
SceneObject* headlightThrow(SceneObject& player, Vec2 size) {
    if (size.x <= 0 || size.y <= 0) return nullptr;
    auto* blob = player.getComponentInChildren<BlobShadow>(true);
    SceneObject& car = blob ? *blob->object() : player;  // its origin is on the ground under the car
    const float front = blob ? blob->size.y / 2.4f : 2.2f;
    SceneObject* o = car.engine().createObject("HeadlightThrow", &car);
    o->transform().localPosition = {0, 0.12f, front};
    MeshBuilder mb;
    const float w = size.x / 2, l = size.y;
    mb.quad({-w, 0, l}, {w, 0, l}, {w, 0, 0}, {-w, 0, 0}, {0, 1, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0});
    auto* r = o->addComponent<Renderer>();
    r->mesh = mb.finish("headlight throw");
    auto m = std::make_shared<Material>("HeadlightThrow", ShaderKind::Emissive);
    m->setColor(Color{1.0f, 0.93f, 0.78f, 0.75f});
    m->setTexture("_MainTex", "headlights");
    m->renderQueue = 3000;
    r->setSharedMaterial(m);
    r->castShadows = false;
    o->setActive(false);
    return o;
}

// The crane swings, its trigger drops the load, and the yard hand walks to and fro under it.
void addCrane(const CraneParts& c) {
    if (!c.crane) return;
    auto* op = c.crane->addComponent<CraneOperator>();
    op->axis = RevAxis::Y;
    op->dist_from_center = c.swing;
    op->rtime = c.swingTime;
    op->RotObj = c.arm;
    op->Rope = c.rope;
    op->breaktrigger = c.trigger;
    auto* bt = c.trigger->addComponent<BreakTrigger>();
    bt->Body.push_back(c.load);
    bt->crane = op;
    // Kinematic, so that the trigger feels it pass; the tween carries it.
    c.figure->addComponent<Rigidbody>()->setKinematic(true);
    Vec3 d = c.walkTo - c.walkFrom;
    c.figure->transform().setRotation(Quat::euler(0, std::atan2(d.x, d.z) * kDegreesPerRadian, 0));
    Tween::moveTo(c.figure, c.walkTo, c.walkTime).ease(Ease::InOutSine).loop(LoopType::PingPong);
}

// The scenery's small movements: the trap cameras sweep, the crane lights spin, the event
// rings scroll, the free-roam spawn markers hide themselves, pickups are near detail.
void animateScenery(const GameWorld& world) {
    for (const SpeedTrapSite& t : world.speedTraps)
        for (const auto& part : t.object->children())
            if (part->name() == "Camera") {
                auto* r = part->addComponent<RotateObject>();
                r->r_type = Typee::Pendulum;
                r->axis = RotationAxis::Y;
                r->pendulum_dist = 15;
                r->pendumum_time = 2;
            }
    for (const CraneParts& c : world.cranes)
        if (SceneObject* light = c.crane->findChild("WarningLight")) light->addComponent<Rotator>();
    for (SceneObject* ev : world.events)
        if (SceneObject* ring = ev->findChild("Marker"))
            if (auto* r = ring->getComponent<Renderer>()) {
                r->material().setTexture("_MainTex", "stripes");
                ring->addComponent<offset>()->scrollSpeed = 0.4f;
            }
    for (SceneObject* s : world.spawnpoint_freeroam) s->addComponent<Disableit>();
    // Each event volume carries a distance sign that rises with the distance, over the roofs.
    for (SceneObject* ev : world.events) {
        SceneObject* label = ev->engine().createObject("DistanceLabel", ev);
        label->transform().localPosition = {0, 6, 0};
        auto* text = label->addComponent<TextLabel>();
        text->size = 2.0f;
        text->color = Color::hex(0xffe14a);
        auto* marker = ev->addComponent<DistanceDisplayCheck>();
        marker->DistanceObj = label;
        marker->DistanceTxt = text;
    }
    if (world.freeroam)
        for (const auto& o : world.freeroam->children())
            if (o->tag == "diamond" || o->tag == "dollar") o->layer = CameraRenderingScript::kDetailLayer;
}

// The scene's parts after the world: its behaviour wired onto the world's objects.
void wireGameplay(Engine& e, GameWorld& world, GameManager* gm, Checkpoints* cp, Playarea* hud,
                  SceneObject* sun, const RenderSettings& look) {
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
    for (const CraneParts& c : world.cranes) addCrane(c);
    animateScenery(world);
    if (SceneObject* finder = e.find("EventFinder", true)) {
        auto* f = finder->addComponent<EventFinder>();
        f->events = handles(world.events);
        for (const SpeedTrapSite& t : world.speedTraps) f->traps.push_back(t.object);
        f->eventText = textOn(e, "nearestEvent");
        f->trapText = textOn(e, "nearestTrap");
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

    // The scene's mission text is the chosen level's; the HUD replaces it on some levels.
    int level = LevelSelectionHandler::levelToLoad - 1;
    if (level >= 0 && size_t(level) < world.levels.size())
        if (Text* t = hud->missiondesc.get()) t->text = world.levels[size_t(level)].mission;
    // The timer reads the course's time until it starts to count down.
    if (level >= 0 && size_t(level) < world.levels.size())
        if (Text* t = hud->Timer.get()) t->text = Leveldata::timerText(world.levels[size_t(level)].startTime);

    auto* day = sun->addComponent<DayNightCycle>();
    day->SunTransform = sun;
    day->Sun = sun->getComponent<Light>();
    day->timeText = textOn(e, "timeText");
    day->time = world.dayStart;
    day->speed = world.daySpeed;
    day->fogDay = renderSettings(e).fogColor;
    day->skyDay = renderSettings(e).sky;
    day->cloudsObj = handles(world.clouds);
    if (world.scenery) day->allBuildings.push_back(world.scenery);
    day->buildingsDayTexture = "facade";
    day->buildingsNightTexture = "facade_night";
    for (const std::string& t : world.facadeTextures)
        if (t != day->buildingsDayTexture) day->moreFacades.push_back(t);
    day->nightLights = handles(world.nightLights);
    // The sea's ripples drift; its cells share one material, so one slider moves them all.
    if (!world.water.empty()) {
        auto* ripple = world.water.front()->addComponent<offset>();
        ripple->shared = true;
        ripple->scrollSpeed = 0.02f;
    }

    SceneObject* marks = e.createObject("Skidmarks");
    marks->addComponent<SkidmarkTracker>();
    marks->addComponent<DriftScoring>();

    SceneObject* cam = e.createObject("Main Camera");
    cam->addComponent<Camera>()->background = look.sky;
    cam->addComponent<CameraRenderingScript>();
    cam->addComponent<VehicleCamera>();
    cam->transform().localPosition = {0, 4, -8};
    // The player's car sounds like one and smokes when it slides; the music and the sound
    // switch as on the test lot.
    if (SceneObject* player = e.find("Player", true)) {
        if (!player->getComponent<VehicleAudio>()) addCarSounds(*player);
        CarEffects::add(*player);
        if (SceneObject* beams = headlightThrow(*player, world.headlights)) day->nightLights.push_back(beams);
        // The speed trap's photo sees the same sky.
        if (SceneObject* photo = player->findChild("car_camera"))
            if (auto* c = photo->getComponent<Camera>()) c->background = look.sky;
    }
    PlaySettings::apply();
    e.createObject("Music")->addComponent<SceneMusic>()->playArea = true;

    VehicleDashboard* dash = VehicleDashboard::build(e);
    dash->object()->addComponent<CarNeedle>();
    dash->displayType = VehicleDashboard::DisplayType::Hidden;  // Full once the car is placed

    // A finished or failed run can be watched again from its results panel.
    ReplayViewer* viewer = buildReplayViewer(e, cam);
    viewer->hideWhileWatching = {hud->object(), e.find("PlayareaPopups"), dash->object()};
    auto* runReplay = viewer->object()->addComponent<RunReplay>();
    for (const char* name : {"lcReplayBtn", "lfReplayBtn"})
        if (SceneObject* b = e.find(name, true)) {
            b->getComponent<Button>()->onClick.bind(viewer->object(), "RunReplay", "WatchRun");
            runReplay->replayButtons.emplace_back(b->getComponent<Button>());
        }
}

}  // namespace

SceneObject* arrivalCover(Engine& e) {
    using namespace ui;
    SceneObject* root = canvas(e, "ArrivalCanvas", 100);
    SceneObject* page = loadingScreen(e, "arrivalPage", root);
    followEdges(root);
    Image* bar = nullptr;
    if (SceneObject* o = page->findChild("LoadingBar")) bar = o->getComponent<Image>();
    if (auto* motion = page->getComponent<UiMotion>()) motion->fillBar = {};  // the build moves it
    const float from = kLoadingWaitShare;
    if (bar) bar->setFillAmount(from);
    page->setActive(true);
    e.wakeNow(*root);
    Handle<Image> fill = bar;
    e.scenes().onBuildProgress([fill, from](float p) {
        if (Image* b = fill.get()) b->setFillAmount(from + (1 - from) * p);
    });
    return root;
}

RenderSettings gameplayLook() {
    return RenderSettings{.sky = Color::hex(0x8fbfe8),
                          .ambient = Color{0.5f, 0.52f, 0.58f, 1},
                          .fog = true,
                          .fogColor = Color::hex(0xbdd3e6),
                          .fogStart = 140,
                          .fogEnd = 520};
}

SceneObject* lightGameplay(Engine& e, const RenderSettings& look) {
    return lightScene(e, look, {48, -32, 0}, 1.15f);
}

void buildGameplay(Engine& e) {
    SceneObject* cover = arrivalCover(e);
    const RenderSettings look = gameplayLook();
    SceneObject* sun = lightGameplay(e, look);

    // GameManager first: its start sets the level index that the others read when they start.
    SceneObject* gmObject = e.createObject("GameManager");
    auto* gm = gmObject->addComponent<GameManager>();
    SceneObject* cpObject = e.createObject("Checkpoints");
    auto* cp = cpObject->addComponent<Checkpoints>();
    Playarea* hud = buildGameplayHud(e, *gmObject);

    // The rest is built in parts, with a loading frame between them in the window; the
    // handles keep the parts from reaching into a scene that went away meanwhile.
    auto world = std::make_shared<GameWorld>();
    addGameWorldSteps(e, assetsDir() + "/data", *world,
                      [](const std::string& err) { logError("the gameplay world cannot be built: " + err); });
    e.scenes().buildStep("traffic", 8, [&e, world] {
        if (!world->trafficMode) return;
        try {
            buildTraffic(e, *world->trafficMode, assetsDir() + "/data");
        } catch (const std::exception& err) {
            logError(std::string("the traffic cannot be built: ") + err.what());
        }
        try {
            buildParkedCars(e, assetsDir() + "/data");
        } catch (const std::exception& err) {
            logError(std::string("the parked cars cannot be stood: ") + err.what());
        }
    });
    Handle<GameManager> hgm = gm;
    Handle<Checkpoints> hcp = cp;
    Handle<Playarea> hhud = hud;
    Handle<SceneObject> hsun = sun;
    e.scenes().buildStep("gameplay", 3, [&e, world, hgm, hcp, hhud, hsun, look] {
        if (hgm && hcp && hhud && hsun)
            wireGameplay(e, *world, hgm.get(), hcp.get(), hhud.get(), hsun.get(), look);
    });
    Handle<SceneObject> hcover = cover;
    e.scenes().buildStep("hand over", 0, [hcover] {
        if (SceneObject* c = hcover.get()) c->setActive(false);
    });
}

}  // namespace skid::scenes
