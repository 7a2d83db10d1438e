#include "scenes/DriveTestScene.h"

#include <cmath>

#include "content/CarBodyBuilder.h"
#include "content/CarEffects.h"
#include "content/CarMeshes.h"
#include "content/CarTable.h"
#include "content/CarTemplates.h"
#include "content/SoundCues.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/vehicle/SkidmarkTracker.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleDashboard.h"
#include "scenes/SceneLook.h"
#include "scenes/UiKit.h"
#include "shell/PlaySettings.h"
#include "shell/SceneMusic.h"

namespace skid {
namespace {

// The parked row beside the start lane: how many cars, where the first stands, bay width.
constexpr int kParkedCars = 4;
constexpr float kParkedRowX = -7.5f, kParkedRowZ = 9, kParkedBay = 3.2f;

std::shared_ptr<Material> paint(const char* name, Color c) {
    auto m = std::make_shared<Material>(name);
    m->setColor(c);
    return m;
}

// The size becomes the local scale of a box mesh, and callers place the box by its centre: the
// ground, 1 high at y -0.5, has its top at 0. Pass `solid` as false for paint and stripes, which
// then get no collider for a wheel to meet.
SceneObject* block(Engine& e, const char* name, SceneObject* parent, Vec3 at, Vec3 size,
                   const std::shared_ptr<Material>& mat, bool solid, Quat rot = {}) {
    SceneObject* o = e.createObject(name, parent);
    o->transform().localPosition = at;
    o->transform().localRotation = rot;
    o->transform().localScale = size;
    auto* r = o->addComponent<Renderer>();
    r->mesh = Mesh::box();
    r->setSharedMaterial(mat);
    if (solid) o->addComponent<BoxCollider>();
    return o;
}

}  // namespace

void DriveTestScene::build(Engine& e, int carIndex) {
    const RenderSettings look{.sky = Color::hex(0x9cc6ec),
                              .fog = true,
                              .fogColor = Color::hex(0xc4d7e8),
                              .fogStart = 120,
                              .fogEnd = 420};
    scenes::lightScene(e, look, {50, -35, 0}, 1.1f);

    // The lot: asphalt with parking bays, kerbs round the edge.
    SceneObject* lot = e.createObject("Lot");
    auto asphalt = paint("Asphalt", Color::hex(0x3b3e44));
    auto line = paint("Line", Color::hex(0xe9e6da));
    auto kerb = paint("Kerb", Color::hex(0x9a9ea6));
    auto grass = paint("Grass", Color::hex(0x5d8a3c));
    block(e, "Grass", lot, {0, -0.62f, 0}, {700, 1, 700}, grass, true)->tag = "Grass";
    block(e, "Ground", lot, {0, -0.5f, 0}, {240, 1, 240}, asphalt, true);
    // A gravel patch right of the start, to try the car off the asphalt.
    auto gravel = paint("Gravel", Color::hex(0x9b8463));
    block(e, "Gravel", lot, {45, -0.495f, 15}, {22, 1, 34}, gravel, true)->tag = "Dirt";
    // A concrete wall across the far end of the start lane, to crash into.
    block(e, "Wall", lot, {0, 0.5f, 100}, {14, 1, 0.8f}, kerb, true);
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i <= 12; ++i)
            block(e, "BayLine", lot, {-60.0f + float(i) * 3.0f, 0.005f, row ? 40.0f : 28.0f},
                  {0.12f, 0.01f, 5.5f}, line, false);
    for (int i = 0; i < 30; ++i)  // the start lane's dashed centre line
        block(e, "LaneLine", lot, {0, 0.005f, -30.0f + float(i) * 6.0f}, {0.15f, 0.01f, 3}, line, false);
    for (float side : {-1.0f, 1.0f}) {
        block(e, "Kerb", lot, {side * 120, 0.2f, 0}, {1, 0.4f, 240}, kerb, true);
        block(e, "Kerb", lot, {0, 0.2f, side * 120}, {240, 0.4f, 1}, kerb, true);
    }

    // The jump: a ramp rising to 1.6 m, then a gap and a landing slope down.
    auto rampPaint = paint("Ramp", Color::hex(0xd9a521));
    auto stripe = paint("RampStripe", Color::hex(0x202226));
    SceneObject* ramp = e.createObject("Ramp");
    ramp->transform().localPosition = {-25, 0, 50};
    const float len = 10, angle = 9.5f;
    const float rise = len * std::sin(radians(angle));
    block(e, "RampUp", ramp, {0, rise * 0.5f - 0.15f, 0}, {6, 0.3f, len}, rampPaint, true,
          Quat::euler(-angle, 0, 0));
    for (int i = 0; i < 3; ++i)
        block(e, "RampStripe", ramp,
              {0, rise * (0.2f + 0.3f * float(i)) - 0.0f, -len * 0.5f + len * (0.2f + 0.3f * float(i))},
              {6.02f, 0.05f, 0.4f}, stripe, false, Quat::euler(-angle, 0, 0));
    block(e, "Landing", ramp, {0, rise * 0.5f - 0.15f, len + 12}, {6, 0.3f, len}, rampPaint, true,
          Quat::euler(angle, 0, 0));

    // A slalom of cones that can be knocked over.
    auto orange = paint("Cone", Color::hex(0xff6a13));
    for (int i = 0; i < 10; ++i) {
        SceneObject* cone = e.createObject("Cone");
        cone->transform().localPosition = {(i % 2 ? 1.6f : -1.6f) + 18, 0, 10.0f + float(i) * 9};
        cone->transform().localScale = {0.45f, 0.75f, 0.45f};
        auto* r = cone->addComponent<Renderer>();
        r->mesh = CarMeshes::cone();
        r->setSharedMaterial(orange);
        auto* col = cone->addComponent<BoxCollider>();
        col->setSize({0.7f, 1, 0.7f});
        col->setCenter({0, 0.5f, 0});
        cone->addComponent<Rigidbody>()->setMass(3);
    }

    // The next few cars of the garage parked side by side beside the start, noses to the lane,
    // to look at and to bump into: bodies with a fixed chassis, no controller.
    const int cars = int(CarTable::all().size());
    for (int i = 1; i <= kParkedCars && i < cars; ++i) {
        const CarEntry& entry = CarTable::all()[size_t((carIndex + i) % cars)];
        SceneObject* parked = e.createObject("ParkedCar");
        parked->transform().localPosition = {kParkedRowX, 0, kParkedRowZ + kParkedBay * float(i - 1)};
        parked->transform().setEulerAngles({0, 90, 0});
        CarBodyBuilder::build(*parked, entry, nullptr);
    }

    SceneObject* marks = e.createObject("Skidmarks");
    marks->addComponent<SkidmarkTracker>();

    // The car at the start line, ready to drive.
    SceneObject* car =
        e.scenes().instantiate(CarTable::all()[size_t(carIndex)].templatePath, {0, 0.3f, 0}, {});
    VehicleController* vc = car ? car->getComponent<VehicleController>() : nullptr;
    if (vc) {
        vc->driverControls = true;
        vc->autoReset = true;
        addCarSounds(*car);
        CarEffects::add(*car);
    }
    PlaySettings::apply();  // the lot opens straight from the command line: the stored sound switch
    e.createObject("Music")->addComponent<SceneMusic>()->playArea = true;

    SceneObject* cam = e.createObject("Main Camera");
    cam->addComponent<Camera>()->background = look.sky;
    auto* follow = cam->addComponent<VehicleCamera>();
    follow->target = vc;
    cam->transform().localPosition = {0, 3, -7};

    VehicleDashboard::build(e)->target = vc;

    // Which car this is, top left.
    SceneObject* hud = ui::canvas(e, "DriveTestHud", 5);
    const CarEntry& entry = CarTable::all()[size_t(carIndex)];
    ui::label(e, "CarName", hud, 24, 18, 600, 44,
              entry.name + "  (" + std::to_string(carIndex + 1) + "/" +
                  std::to_string(CarTable::all().size()) + ")",
              34, TextAlign::Left);
    ui::label(e, "Keys", hud, 24, 62, 900, 30, "arrows or WASD to drive, space handbrake, R reset", 20,
              TextAlign::Left);
    ui::followEdges(hud);
}

}  // namespace skid
