/*
 * Keeps the list of wheel models and assembles a visible wheel from simple meshes. load() swaps in
 * a whole new list and model() looks one up, falling back to the first. build() does not consult
 * the list: it takes any model with the car's own radius and width, and scales each part from
 * those, so one model fits wheels of different sizes.
 */
#include "platform/vehicle/WheelCatalogue.h"

#include <cmath>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace skid {

// Created on the first call, with one default model in it. load() replaces the elements, so a
// reference obtained from model() must not be kept across a load.
std::vector<WheelModel>& WheelCatalogue::models() {
    static std::vector<WheelModel> m{WheelModel{}};
    return m;
}

const WheelModel& WheelCatalogue::model(int index) {
    if (!valid(index)) {
        logError("wheel " + std::to_string(index) + " is not in the catalogue (0 to " +
                 std::to_string(count() - 1) + "); fitting wheel 0");
        return models().front();
    }
    return models()[size_t(index)];
}

void WheelCatalogue::load(const JsonValue& table) {
    std::vector<JsonValue> list = table.array("wheels");
    // An empty list is refused because model() relies on front() existing.
    if (list.empty()) table.at("wheels").fail("expected at least one wheel");
    // Entries are parsed into a separate list, so an exception halfway leaves the current one in
    // place. Each entry starts from a default WheelModel; a field it omits takes the standard
    // value, not that of the entry before.
    std::vector<WheelModel> loaded;
    for (const JsonValue& entry : list) {
        WheelModel m;
        WheelModel::fromJson(entry, m);
        loaded.push_back(std::move(m));
    }
    models() = std::move(loaded);
}

namespace {

// Returns a new material on each call, so recolouring one wheel leaves the others alone. Within a
// wheel, parts given the same pointer change together.
std::shared_ptr<Material> paint(const char* name, Color c, ShaderKind kind = ShaderKind::Lit) {
    auto m = std::make_shared<Material>(name, kind);
    m->setColor(c);
    return m;
}

SceneObject* part(SceneObject& parent, const char* name, std::shared_ptr<const Mesh> mesh,
                  const std::shared_ptr<Material>& mat, Vec3 pos, Quat rot, Vec3 scale) {
    SceneObject* o = parent.engine().createObject(name, &parent);
    o->transform().localPosition = pos;
    o->transform().localRotation = rot;
    o->transform().localScale = scale;
    auto* r = o->addComponent<Renderer>();
    r->mesh = std::move(mesh);
    r->setSharedMaterial(mat);
    return o;
}

}  // namespace

SceneObject* WheelCatalogue::build(SceneObject& parent, const WheelModel& m, float radius, float width,
                                   bool left) {
    // An earlier "Model" under the same parent is not looked for, so the caller has to remove the
    // old one when changing wheels.
    SceneObject* root = parent.engine().createObject("Model", &parent);
    const float out = left ? -1.0f : 1.0f;  // the outer face is at x = out * width / 2
    const float face = width * 0.5f;
    const Quat axle = Quat::euler(0, 0, 90);  // cylinders stand along y; wheels turn about x
    const float rim = radius * m.rimSize;

    auto tyre = paint("Tyre", m.tyre);
    // The scale applies before the rotation: y is the cylinder's length, which `axle` then lays
    // along x as the tyre's width.
    part(*root, "Tyre", Mesh::cylinder(), tyre, {}, axle, {radius * 2, width, radius * 2});
    if (m.stripe.a > 0)
        part(*root, "Stripe", Mesh::ring(), paint("Stripe", m.stripe), {out * (face + 0.002f), 0, 0},
             Quat::euler(0, 0, out * -90), Vec3::one() * (radius * 1.9f));

    auto rimMat = paint("Rim", m.rim);
    // Indexed by Finish in its declared order, chrome, alloy, painted, so painted gets metallic 0
    // and clear coat 0.8. Reordering the enum would mix up the finishes.
    const float metal[] = {1.0f, 0.75f, 0.0f}, coat[] = {1.0f, 0.3f, 0.8f};
    rimMat->setNumber("_Metallic", metal[int(m.finish)]);
    rimMat->setNumber("_ClearCoat", coat[int(m.finish)]);
    auto barrelMat = paint("Barrel", m.barrel);
    // The rim face: the shadowed barrel, or a solid dish for dish wheels.
    part(*root, "Barrel", Mesh::cylinder(), m.style == WheelModel::Style::Dish ? rimMat : barrelMat,
         {out * (face + 0.004f), 0, 0}, axle, {rim * 2, 0.01f, rim * 2});
    if (m.lip)
        part(*root, "Lip", Mesh::ring(), rimMat, {out * (face + 0.012f), 0, 0}, Quat::euler(0, 0, out * -90),
             Vec3::one() * (rim * 2.05f));

    // Each layer of the face sits slightly further out than the last (barrel 0.004, lip 0.012,
    // spokes 0.016, cap 0.022), so that flat parts do not fight for the same depth.
    const float spokeX = out * (face + 0.016f);
    // Spreads n boxes evenly around the axle: five spokes stand at 0, 72, 144, 216 and 288 degrees
    // plus the offset. A spoke starts at 0.1 of the rim radius, so a length share of 0.88 ends at
    // 0.98, just inside the rim.
    auto spokeRing = [&](int n, float widthShare, float lengthShare, float twist, float offsetDeg,
                         const std::shared_ptr<Material>& mat, float thick) {
        for (int i = 0; i < n; ++i) {
            float angle = offsetDeg + 360.0f * float(i) / float(n);
            // The twist comes first, about the spoke's own length, and then the spoke swings to
            // its place. The other order would tilt it out of the wheel's plane.
            Quat r = Quat::axisAngle({1, 0, 0}, angle) * Quat::axisAngle({0, 1, 0}, twist);
            float len = rim * lengthShare;
            Vec3 mid = Quat::axisAngle({1, 0, 0}, angle).rotate({0, len * 0.5f + rim * 0.1f, 0});
            part(*root, "Spoke", Mesh::box(), mat, {spokeX, mid.y, mid.z}, r,
                 {thick, len, radius * widthShare});
        }
    };
    switch (m.style) {
        case WheelModel::Style::Spokes:
            if (m.doubleSpokes) {
                // A pair is two half-width spokes 6 degrees either side of the single spoke's
                // place.
                spokeRing(m.spokes, m.spokeWidth * 0.5f, 0.88f, 0, -6, rimMat, 0.02f);
                spokeRing(m.spokes, m.spokeWidth * 0.5f, 0.88f, 0, 6, rimMat, 0.02f);
            } else {
                spokeRing(m.spokes, m.spokeWidth, 0.88f, 0, 0, rimMat, 0.025f);
            }
            break;
        case WheelModel::Style::Mesh:
            // Two crossing layers of thin spokes make the lattice.
            spokeRing(m.spokes, m.spokeWidth, 0.9f, 0, 0, rimMat, 0.02f);
            // Half a step further round: with 5 spokes, 36 degrees. The smaller thickness keeps
            // the front faces of the two layers apart where they cross.
            spokeRing(m.spokes, m.spokeWidth, 0.9f, 0, 180.0f / float(m.spokes), rimMat, 0.015f);
            break;
        case WheelModel::Style::Turbine:
            spokeRing(m.spokes, m.spokeWidth, 0.85f, 35, 0, rimMat, 0.02f);
            break;
        case WheelModel::Style::Dish: {
            // Round vents in the dish.
            auto hole = paint("Vent", m.barrel);
            // For a dish, the spoke count is the number of vents.
            for (int i = 0; i < m.spokes; ++i) {
                float a = 360.0f * float(i) / float(m.spokes);
                Vec3 p = Quat::axisAngle({1, 0, 0}, a).rotate({0, rim * 0.6f, 0});
                part(*root, "Vent", Mesh::cylinder(), hole, {out * (face + 0.01f), p.y, p.z}, axle,
                     {rim * 0.36f, 0.008f, rim * 0.36f});
            }
            break;
        }
    }
    part(*root, "Cap", Mesh::cylinder(), paint("Cap", m.cap), {out * (face + 0.022f), 0, 0}, axle,
         {radius * 0.32f, 0.02f, radius * 0.32f});
    return root;
}

}  // namespace skid
