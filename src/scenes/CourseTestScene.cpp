/*
 * Sets up one level, parkour course or free-roam spawn for a test drive with its own scoring.
 * parseCourseChoice turns the command-line text into a choice, and build makes the world, switches
 * on the chosen part, places the car and adds camera and HUD. From then on CourseRun, on the car,
 * follows gates, pickups and falls through trigger events and rewrites the status line each frame.
 * CourseDrift counts skid sections, and CourseRun reads its total through the shared instance
 * handle.
 */
#include "scenes/CourseTestScene.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "content/CarTable.h"
#include "content/DataFiles.h"
#include "content/world/WorldScenery.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/SkidmarkTracker.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleDashboard.h"
#include "scenes/SceneLook.h"
#include "scenes/UiKit.h"

namespace skid {

SKID_REGISTER_COMPONENT(CourseRun)
SKID_REGISTER_COMPONENT(CourseDrift)

Handle<CourseRun> CourseRun::instance;
Handle<CourseDrift> CourseDrift::instance;

// Turns "level:3" into index 2 and "freeroam:0" into index 0; "parkour:0" fails, as courses count
// from 1. On failure only error is written and out keeps its old value.
bool parseCourseChoice(const std::string& text, CourseChoice& out, std::string& error) {
    size_t colon = text.find(':');
    // Without a colon the whole text becomes the kind and n stays -1, so a bare "level" is
    // refused.
    std::string kind = text.substr(0, colon);
    int n = -1;
    if (colon != std::string::npos) {
        const char* b = text.data() + colon + 1;
        const char* e = text.data() + text.size();
        auto [p, ec] = std::from_chars(b, e, n);
        // The number must take up the whole rest of the text: "level:3x" and "level:" are both
        // refused.
        if (ec != std::errc() || p != e || b == e) n = -1;
    }
    if (kind == "level" && n >= 1) {
        out = {CourseKind::Level, n - 1};
    } else if (kind == "parkour" && n >= 1) {
        out = {CourseKind::Parkour, n - 1};
    } else if (kind == "freeroam" && n >= 0) {
        out = {CourseKind::FreeRoam, n};
    } else {
        error = "--course-test takes level:N or parkour:N (from 1) or freeroam:N (a spawn from 0), not \"" +
                text + "\"";
        return false;
    }
    return true;
}

// Counts hidden gates too, since passed gates are switched off but stay children of the set.
int CourseRun::gateCount() const {
    SceneObject* set = gates.get();
    return set ? int(set->children().size()) : 0;
}

void CourseRun::update() {
    // The clock stops at the finish or a fall, while the status line goes on being written.
    if (!finished && !failed) elapsed += engine().time().deltaTime;
    Text* t = hud.get();
    if (!t) return;
    char line[160];
    int drift = CourseDrift::instance ? CourseDrift::instance->total() : 0;
    // Free roam has no gate set and so gets the shorter line, with pickups in place of targets.
    if (gates)
        std::snprintf(line, sizeof line, "gates %d / %d   time %.1f / %.0f s   drift %d / %d%s", passed,
                      gateCount(), finished ? finishTime : elapsed, double(startTime), drift, driftTarget,
                      finished ? "   FINISHED"
                      : failed ? "   FELL OFF"
                               : "");
    else
        std::snprintf(line, sizeof line, "free roam   time %.1f s   drift %d   pickups %d", elapsed, drift,
                      pickups);
    t->text = line;
}

void CourseRun::onTriggerEnter(Collider& other) {
    SceneObject* o = other.object();
    if (o->tag == "checkpoints") {
        SceneObject* set = gates.get();
        // Only gates directly under this run's own set count, and only while shown, so a gate that
        // was just passed cannot count twice.
        if (!set || finished || failed || o->parent() != set || !o->activeSelf()) return;
        const auto& kids = set->children();
        // passed is both the number of gates taken and the index of the next one: after two gates
        // only child 2 is accepted. Gates therefore have to be children in driving order.
        if (size_t(passed) >= kids.size() || kids[size_t(passed)].get() != o) return;
        o->setActive(false);
        ++passed;
        if (size_t(passed) < kids.size()) {
            // The next gate appears only now, so the player is led from one to the next.
            kids[size_t(passed)]->setActive(true);
        } else {
            finished = true;
            // Time and drift are copied at the last gate, so skids made afterwards do not change
            // the result.
            finishTime = elapsed;
            finishDrift = CourseDrift::instance ? CourseDrift::instance->total() : 0;
        }
    } else if (o->tag == "diamond" || o->tag == "dollar") {
        // Hiding the pickup keeps it from being collected again.
        o->setActive(false);
        ++pickups;
    } else if (o->tag == "Destroyer") {
        // This can also be set after the finish; the status line tests finished first and goes on
        // saying FINISHED.
        failed = true;
    }
}

void CourseRun::describe(TypeBuilder<CourseRun>& t) {
    t.field("passed", &CourseRun::passed);
    t.field("finished", &CourseRun::finished);
    t.field("failed", &CourseRun::failed);
    t.field("elapsed", [](const CourseRun& r) { return FieldValue::ofNumber(r.elapsed); });
    t.field("finishTime", [](const CourseRun& r) { return FieldValue::ofNumber(r.finishTime); });
    t.field("pickups", &CourseRun::pickups);
    t.instance(&CourseRun::instance);
}

int CourseDrift::total() const {
    // Halves go to the even neighbour, in single precision.
    return int(std::nearbyint(0.3f * float(sections)));
}

// A section counts only above a speed of 30, with 30 itself left out, and with at least one wheel
// on the ground.
void CourseDrift::skidSectionAdded(SkidmarkTracker&, int) {
    VehicleController* vc = VehicleController::instance.get();
    if (!vc || vc->speed() <= 30.0f || vc->wheelsOnGround() == 0) return;
    ++sections;
}

void CourseDrift::describe(TypeBuilder<CourseDrift>& t) {
    t.field("sections", &CourseDrift::sections);
    t.field("total", [](const CourseDrift& d) { return FieldValue::ofNumber(d.total()); });
    t.instance(&CourseDrift::instance);
}

GameWorld CourseTestScene::build(Engine& e, const CourseChoice& choice, int carIndex) {
    GameWorld w = buildGameWorld(e, assetsDir() + "/data");
    // Stops a bad index before it reaches the lists below, and reports it as the user typed it:
    // index 7 of 5 levels says there is no 8. Free-roam spawns count from 0, which is recognised
    // by comparing the text, so that wording must match in both places.
    auto need = [](size_t count, int index, const char* what) {
        if (index < 0 || size_t(index) >= count)
            throw std::runtime_error(
                std::string("the world has ") + std::to_string(count) + " " + what + "; there is no " +
                std::to_string(index + (std::string(what) == "free-roam spawn points" ? 0 : 1)));
    };
    SceneObject* spawn = nullptr;
    SceneObject* set = nullptr;
    const CourseData* rules = nullptr;
    switch (choice.kind) {
        case CourseKind::Level:
            need(w.levelsObj.size(), choice.index, "levels");
            w.levelsObj[size_t(choice.index)]->setActive(true);
            set = w.checkpoint[size_t(choice.index)];
            spawn = w.spawnpoint[size_t(choice.index)];
            rules = &w.levels[size_t(choice.index)];
            break;
        case CourseKind::Parkour:
            need(w.ParkourlvlObj.size(), choice.index, "parkour courses");
            w.ParkourlvlObj[size_t(choice.index)]->setActive(true);
            set = w.parkourcheckpoint[size_t(choice.index)];
            spawn = w.spawnpoint_parkour[size_t(choice.index)];
            rules = &w.parkour[size_t(choice.index)];
            break;
        // Leaves set and rules null, which gives the run no gates, no mission text and the default
        // targets.
        case CourseKind::FreeRoam:
            need(w.spawnpoint_freeroam.size(), choice.index, "free-roam spawn points");
            w.freeroam->setActive(true);
            w.allevents_freeroam->setActive(true);
            w.woodenboxevent->setActive(true);
            spawn = w.spawnpoint_freeroam[size_t(choice.index)];
            spawn->setActive(true);
            break;
    }
    if (set) set->setActive(true);

    scenes::addSun(e, {52, -35, 0}, 1.1f);
    // The drift counter sits on the tracker's own object, beside the component whose sections it
    // counts.
    e.createObject("Skidmarks")->addComponent<SkidmarkTracker>()->object()->addComponent<CourseDrift>();

    // carIndex must already lie within the table; need checks only the course's index.
    const CarEntry& entry = CarTable::all()[size_t(carIndex)];
    // Starts the car 0.6 above the spawn point, so that it settles onto its wheels instead of
    // starting in the ground.
    SceneObject* car = e.scenes().instantiate(
        entry.templatePath, spawn->transform().position() + Vec3{0, 0.6f, 0}, spawn->transform().rotation());
    if (!car) throw std::runtime_error("car template " + entry.templatePath + " is missing");
    car->setName("Player");
    VehicleController* vc = car->getComponent<VehicleController>();
    if (vc) {
        vc->driverControls = true;
        vc->autoReset = true;
    }
    // Sits on the car because it is the car's contacts with gates and pickups that it has to
    // receive.
    auto* run = car->addComponent<CourseRun>();
    run->gates = set;
    if (rules) {
        run->startTime = rules->startTime;
        run->driftTarget = rules->driftTarget;
    }

    SceneObject* cam = e.createObject("Main Camera");
    auto* camera = cam->addComponent<Camera>();
    camera->background = renderSettings(e).sky;
    camera->nearClip = 0.3f;
    // Drawing ends 40 beyond the point where the fog is full, so the cut itself stays hidden.
    camera->farClip = renderSettings(e).fogEnd + 40;
    camera->layerCullDistances[size_t(world::kSceneryDetailLayer)] = world::kSceneryDetailDistance;
    auto* follow = cam->addComponent<VehicleCamera>();
    follow->target = vc;
    // Starts the camera 7 behind the car and 3 up, so the view does not have to travel from the
    // world's origin.
    cam->transform().setPosition(car->transform().position() + car->transform().forward() * -7 +
                                 Vec3{0, 3, 0});
    VehicleDashboard::build(e)->target = vc;

    SceneObject* hud = ui::canvas(e, "CourseHud", 5);
    // Until this is set, CourseRun's update only keeps the time.
    run->hud = ui::label(e, "CourseStatus", hud, 24, 18, 1000, 40, "", 28, TextAlign::Left);
    if (rules && !rules->mission.empty())
        ui::label(e, "Mission", hud, 24, 58, 1200, 30, rules->mission, 20, TextAlign::Left);
    // Comes after the labels, so that they exist when the canvas is fitted to the screen edges.
    ui::followEdges(hud);
    return w;
}

}  // namespace skid
