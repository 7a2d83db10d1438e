#include "content/CarBodyBuilder.h"

#include <algorithm>
#include <cmath>

#include "content/CarMeshes.h"
#include "content/CarTable.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WheelCatalogue.h"

namespace skid {
namespace {

std::shared_ptr<Material> paint(const std::string& name, Color c, ShaderKind kind = ShaderKind::Lit) {
    auto m = std::make_shared<Material>(name, kind);
    m->setColor(c);
    return m;
}

struct Kit {
    Engine& engine;
    SceneObject& car;
    std::shared_ptr<Material> trim, dark, headlight, taillight, chrome;

    SceneObject* part(SceneObject& parent, const std::string& name, std::shared_ptr<const Mesh> mesh,
                      std::shared_ptr<Material> mat, Vec3 pos, Vec3 scale = Vec3::one(), Quat rot = {}) {
        SceneObject* o = engine.createObject(name, &parent);
        o->transform().localPosition = pos;
        o->transform().localScale = scale;
        o->transform().localRotation = rot;
        auto* r = o->addComponent<Renderer>();
        r->mesh = std::move(mesh);
        r->setSharedMaterial(std::move(mat));
        return o;
    }
    SceneObject* box(SceneObject& parent, const std::string& name, const std::shared_ptr<Material>& mat,
                     Vec3 pos, Vec3 size, Quat rot = {}) {
        return part(parent, name, Mesh::box(), mat, pos, size, rot);
    }
};

// A paint zone: its own paint in slot 0 and the transparent overlay that vinyls replace in slot 1.
SceneObject* paintedPart(Kit& k, const CarEntry& entry, const char* name, std::shared_ptr<Mesh> mesh,
                         Color colour, Vec3 pos) {
    auto mat = paint(std::string(name) + "Mat", colour);
    CarBodyBuilder::applyFinish(*mat, entry);
    SceneObject* o = k.part(k.car, name, mesh, mat, pos);
    auto overlay = std::make_shared<Material>("EmptyOverlay", ShaderKind::Overlay);
    overlay->setColor(Color{1, 1, 1, 0});
    o->getComponent<Renderer>()->setSharedMaterial(overlay, 1);
    return o;
}

}  // namespace

void CarBodyBuilder::applyFinish(Material& m, const CarEntry& entry) {
    const bool metallic = entry.finish == PaintFinish::Metallic;
    m.setNumber("_Metallic", metallic ? 0.65f : 0.0f);
    m.setNumber("_ClearCoat", metallic ? 1.0f : 0.0f);
}

void CarBodyBuilder::build(SceneObject& car, const CarEntry& entry, VehicleController* controller) {
    Engine& e = car.engine();
    const CarShape& s = entry.shape;
    const CarColours& c = entry.colours;
    const VehicleParams& h = entry.params;
    Kit k{e,
          car,
          paint("Trim", c.trim),
          paint("Dark", Color::hex(0x121316)),
          paint("Headlight", Color::hex(0xfff3d6), ShaderKind::Emissive),
          paint("Taillight", Color::hex(0xe0201a), ShaderKind::Emissive),
          paint("Chrome", Color::hex(0xd5d9df))};
    k.chrome->setNumber("_Metallic", 1);
    k.chrome->setNumber("_ClearCoat", 0.6f);
    auto bodyPaint = [&](const char* name) {
        auto m = paint(name, c.body);
        applyFinish(*m, entry);
        return m;
    };

    const float L = s.length, W = s.width, hb = s.bodyHeight, y0 = s.clearance;
    const float zf = L * 0.5f, zb = -L * 0.5f;
    const float waist = y0 + hb;  // the top of the lower body
    const float cabinFront = s.cabinAt + s.cabinLength * 0.5f, cabinBack = s.cabinAt - s.cabinLength * 0.5f;
    const float noseLen = std::max(0.3f, zf - cabinFront);
    const float tailLen = std::max(0.25f, cabinBack - zb);

    // The lower body, with the bonnet as its own panel over the sloping nose.
    auto bodyMesh = CarMeshes::panel(L, W, hb, s.noseDrop, noseLen, s.tailDrop, std::min(tailLen, L * 0.25f));
    SceneObject* body = paintedPart(k, entry, "Car_body", bodyMesh, c.body, {0, y0, 0});
    if (controller) controller->addDentablePanel(*body, bodyMesh);
    auto bonnetMesh =
        CarMeshes::panel(noseLen - 0.04f, W - 0.07f, s.noseDrop + 0.045f, s.noseDrop, noseLen - 0.04f, 0, 0);
    SceneObject* bonnet = paintedPart(k, entry, "Car_EngineDoor", bonnetMesh, c.bonnet,
                                      {0, waist - s.noseDrop, zf - (noseLen - 0.04f) * 0.5f - 0.02f});
    if (controller) controller->addDentablePanel(*bonnet, bonnetMesh);

    // The glasshouse and the roof on it.
    const float cabinW = W - 0.1f, roofW = W * 0.8f;
    auto glass = std::make_shared<Material>("Car_WindowMat", ShaderKind::Glass);
    glass->setColor(Color{c.glass.r, c.glass.g, c.glass.b, 0.72f});
    glass->setColor("_ReflectColor", Color{0.85f, 0.85f, 0.85f, 1});
    k.part(car, "Car_Window",
           CarMeshes::cabin(s.cabinLength, cabinW, s.roofLength, roofW, s.roofOffset, s.cabinHeight), glass,
           {0, waist, s.cabinAt});
    const float roofY = waist + s.cabinHeight;
    auto roofMesh = CarMeshes::panel(s.roofLength + 0.05f, roofW + 0.04f, 0.07f, 0.02f, 0.15f, 0.02f, 0.15f);
    SceneObject* roof =
        paintedPart(k, entry, "Car_Top", roofMesh, c.roof, {0, roofY - 0.01f, s.cabinAt + s.roofOffset});
    if (controller) controller->addDentablePanel(*roof, roofMesh);

    // The LED strip glows along the underside.
    auto led = paint("Car_LEDMat", c.led, ShaderKind::Emissive);
    led->setNumber("_Glow", 1.6f);
    k.box(car, "Car_LED", led, {0, y0 + 0.025f, 0}, {W + 0.03f, 0.03f, L * 0.82f});

    // Details every car has.
    SceneObject* details = e.createObject("Details", &car);
    k.box(*details, "FrontBumper", k.trim, {0, y0 + 0.1f, zf + 0.03f}, {W + 0.02f, 0.16f, 0.12f});
    k.box(*details, "RearBumper", k.trim, {0, y0 + 0.1f, zb - 0.03f}, {W + 0.02f, 0.16f, 0.12f});
    const float noseTop = waist - s.noseDrop, tailTop = waist - s.tailDrop;
    k.box(*details, "Grille", k.dark, {0, y0 + (noseTop - y0) * 0.5f, zf + 0.005f},
          {W * 0.36f, (noseTop - y0) * 0.35f, 0.03f});
    for (float side : {-1.0f, 1.0f}) {
        k.box(*details, side < 0 ? "HeadlightL" : "HeadlightR", k.headlight,
              {side * W * 0.33f, noseTop - 0.07f, zf + 0.01f}, {W * 0.2f, 0.075f, 0.03f});
        k.box(*details, side < 0 ? "TaillightL" : "TaillightR", k.taillight,
              {side * W * 0.35f, tailTop - 0.09f, zb - 0.01f}, {W * 0.18f, 0.08f, 0.03f});
        k.box(*details, side < 0 ? "MirrorL" : "MirrorR", k.trim,
              {side * (cabinW * 0.5f + 0.07f), waist + 0.12f, cabinFront - 0.2f}, {0.12f, 0.08f, 0.12f});
    }
    k.part(*details, "Exhaust", Mesh::cylinder(), k.chrome, {W * 0.28f, y0 + 0.08f, zb - 0.06f},
           {0.09f, 0.16f, 0.09f}, Quat::euler(90, 0, 0));

    // The silhouette family's own features.
    if (s.spoiler) {
        float wy = tailTop + 0.24f, wz = zb + 0.22f;
        for (float side : {-1.0f, 1.0f})
            k.box(*details, "SpoilerStrut", k.trim, {side * W * 0.3f, tailTop + 0.12f, wz},
                  {0.05f, 0.24f, 0.08f});
        k.box(*details, "Spoiler", bodyPaint("SpoilerMat"), {0, wy, wz - 0.02f}, {W * 0.92f, 0.04f, 0.32f},
              Quat::euler(-8, 0, 0));
    }
    const float slope = std::atan2(s.noseDrop, noseLen) * 57.2958f;
    if (s.scoop)
        k.box(*details, "Scoop", k.dark, {0, waist - s.noseDrop * 0.45f + 0.08f, zf - noseLen * 0.55f},
              {W * 0.26f, 0.09f, noseLen * 0.42f}, Quat::euler(slope, 0, 0));
    if (s.stripe) {
        auto stripe = paint("StripeMat", c.stripe);
        for (float side : {-0.14f, 0.14f}) {
            k.box(*details, "Stripe", stripe, {side, waist - s.noseDrop * 0.5f + 0.05f, zf - noseLen * 0.5f},
                  {0.12f, 0.01f, noseLen}, Quat::euler(slope, 0, 0));
            k.box(*details, "Stripe", stripe, {side, roofY + 0.065f, s.cabinAt + s.roofOffset},
                  {0.12f, 0.01f, s.roofLength});
        }
    }
    if (s.bed) {
        float bedLen = cabinBack - zb - 0.1f, bedZ = zb + 0.05f + bedLen * 0.5f;
        k.box(*details, "BedFloor", k.dark, {0, waist + 0.005f, bedZ}, {W - 0.14f, 0.01f, bedLen});
        for (float side : {-1.0f, 1.0f})
            k.box(*details, "BedRail", bodyPaint("BedRailMat"),
                  {side * (W * 0.5f - 0.04f), waist + 0.13f, bedZ}, {0.07f, 0.26f, bedLen});
        k.box(*details, "Tailgate", bodyPaint("TailgateMat"), {0, waist + 0.13f, zb + 0.04f},
              {W - 0.02f, 0.26f, 0.07f});
    }
    if (s.lightPod) {
        k.box(*details, "LightBar", k.dark,
              {0, roofY + 0.1f, s.cabinAt + s.roofOffset + s.roofLength * 0.5f - 0.08f},
              {W * 0.7f, 0.08f, 0.1f});
        for (int i = 0; i < 4; ++i)
            k.part(*details, "PodLight", Mesh::cylinder(), k.headlight,
                   {(-0.75f + 0.5f * float(i)) * W * 0.4f, roofY + 0.1f,
                    s.cabinAt + s.roofOffset + s.roofLength * 0.5f - 0.02f},
                   {0.13f, 0.03f, 0.13f}, Quat::euler(90, 0, 0));
    }
    if (s.roofRack)
        for (float side : {-1.0f, 1.0f})
            k.box(*details, "RoofRail", k.chrome,
                  {side * roofW * 0.42f, roofY + 0.1f, s.cabinAt + s.roofOffset},
                  {0.05f, 0.05f, s.roofLength * 0.9f});

    // Where the renderer draws no shadow map, a soft patch under the car stands in for it.
    auto* blob = car.addComponent<BlobShadow>();
    blob->size = {W * 1.4f, L * 1.2f};
    blob->opacity = 0.7f;

    // The chassis: one box over the body and most of the cabin, so the car rolls onto its roof.
    SceneObject* chassis = e.createObject("Chassis", &car);
    float ch = hb + s.cabinHeight * 0.85f;
    chassis->transform().localPosition = {0, y0 + ch * 0.5f, 0};
    auto* box = chassis->addComponent<BoxCollider>();
    box->setSize({W, ch, L});
    box->setFriction(0.4f);

    // Wheels: hubs at the ride height, tyres flush with the body's sides.
    const float r = h.wheelRadius, x = W * 0.5f - h.wheelWidth * 0.3f;
    const float zF = s.wheelsAt + s.wheelbase * 0.5f, zR = s.wheelsAt - s.wheelbase * 0.5f;
    struct WheelAt {
        const char* name;
        Vec3 at;
        bool left;
        Handle<SceneObject> VehicleController::*field;
    } wheels[] = {{"FrontLeftWheel", {-x, r, zF}, true, &VehicleController::FrontLeftWheel},
                  {"FrontRightWheel", {x, r, zF}, false, &VehicleController::FrontRightWheel},
                  {"RearLeftWheel", {-x, r, zR}, true, &VehicleController::RearLeftWheel},
                  {"RearRightWheel", {x, r, zR}, false, &VehicleController::RearRightWheel}};
    for (const WheelAt& w : wheels) {
        SceneObject* o = e.createObject(w.name, &car);
        o->transform().localPosition = w.at;
        WheelCatalogue::build(*o, WheelCatalogue::model(0), r, h.wheelWidth, w.left);
        if (controller) controller->*(w.field) = o;
    }

    // Mounting points of the ground and roof sensors: just outside the chassis, each with its
    // up axis pointing away from the car (down under the floor, up over the roof).
    SceneObject* base = e.createObject("Basecheck", &car);
    base->transform().localPosition = {0, y0 - 0.02f, 0};
    base->transform().localRotation = Quat::euler(180, 0, 0);
    // The roof sensor starts inside the cabin: a car lying on its roof presses the roof into
    // the ground's surface, and a ray that starts inside the ground does not see it.
    SceneObject* flip = e.createObject("Flipcheck", &car);
    flip->transform().localPosition = {0, y0 + ch - 0.3f, 0};
}

}  // namespace skid
