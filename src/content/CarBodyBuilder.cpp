/*
 * Turns one car table entry into a tree of scene objects under a given car: painted panels, glass,
 * merged details, a shadow patch, a chassis collider, wheels and sensor mounts. The entry's shape,
 * colours, family and vehicle parameters feed a body profile, and the panels, lamps and trim take
 * their positions from it, so they follow the same curves. Meshes come either fresh or from a memo
 * shared by cars of one model, while materials are made anew for each car. Panels are built first,
 * then details, then physics parts; the memo relies on that order of mesh creation. Lengths are
 * laid out with the car's origin at the height of the tyres' lowest point, z forward and x across.
 */
#include "content/CarBodyBuilder.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "content/CarFamilies.h"
#include "content/CarMeshes.h"
#include "content/CarTable.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/Renderer.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WheelCatalogue.h"

namespace skid {
namespace {

// Each call makes a separate material, so recolouring one car's part leaves the other cars alone
// even when they share its mesh.
std::shared_ptr<Material> paint(const std::string& name, Color c, ShaderKind kind = ShaderKind::Lit) {
    auto m = std::make_shared<Material>(name, kind);
    m->setColor(c);
    return m;
}

// What each part needs while one car is built. It holds references to the engine and the car, so
// it must not outlive the build call. The five materials are shared among that car's details.
struct Kit {
    Engine& engine;
    SceneObject& car;
    std::shared_ptr<Material> trim, dark, headlight, taillight, chrome;

    // The pose is relative to the parent. The mesh may be shared with other objects, so size
    // differences belong in the scale and not in the mesh.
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
    // The size goes in as the scale of the one box mesh, so no new mesh is made for each box.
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
    // The overlay starts as white with zero alpha, so slot 1 exists from the start but shows
    // nothing until its material is replaced.
    auto overlay = std::make_shared<Material>("EmptyOverlay", ShaderKind::Overlay);
    overlay->setColor(Color{1, 1, 1, 0});
    o->getComponent<Renderer>()->setSharedMaterial(overlay, 1);
    return o;
}

}  // namespace

// Both numbers are written for either finish, so applying a plain finish to a material that was
// metallic clears the old shine instead of leaving half of it.
void CarBodyBuilder::applyFinish(Material& m, const CarEntry& entry) {
    const bool metallic = entry.finish == PaintFinish::Metallic;
    m.setNumber("_Metallic", metallic ? 0.65f : 0.0f);
    m.setNumber("_ClearCoat", metallic ? 1.0f : 0.0f);
}

// The memo takes effect only when there is no controller, because a controlled car's panels are
// dented and need meshes of their own. Cars that share a memo must have the same shape, family and
// wheel radius; their colours and finish may differ, since neither goes into the meshes.
void CarBodyBuilder::build(SceneObject& car, const CarEntry& entry, VehicleController* controller,
                           CarMeshMemo* memo) {
    Engine& e = car.engine();
    // A car without a controller never dents: it may take the meshes of an earlier car of its
    // model, in the order they are made.
    size_t made = 0;
    // The memo has no keys: the nth call here gets the nth stored mesh. A call added, removed or
    // made conditional on something that differs between cars of one memo would hand out the wrong
    // meshes from there on. When the memo is used, make runs only for a mesh not yet stored.
    auto share = [&](auto&& make) -> std::shared_ptr<Mesh> {
        if (!memo || controller) return make();
        if (made < memo->meshes_.size()) return memo->meshes_[made++];
        memo->meshes_.push_back(make());
        return memo->meshes_[made++];
    };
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

    const CarFamily& fam = CarFamilies::of(s.type);
    const BodyProfile profile(s, fam, h.wheelRadius);
    // With a length of 4.4, zf is 2.2 and zb is -2.2. Heights from the profile start at the body's
    // floor, so y0 must be added to them wherever a part is placed in the car's frame.
    const float L = s.length, W = s.width, hb = s.bodyHeight, y0 = s.clearance;
    const float zf = L * 0.5f, zb = -L * 0.5f;
    const float waist = y0 + hb;  // the top of the lower body
    const float cabinFront = s.cabinAt + s.cabinLength * 0.5f, cabinBack = s.cabinAt - s.cabinLength * 0.5f;
    // The floor of 0.3 keeps the nose length positive when the cabin reaches the front. With zf at
    // 2.2, a cabin front at 0.8 gives 1.4, and one at 2.2 gives 0.3 instead of 0.
    const float noseLen = std::max(0.3f, zf - cabinFront);
    const Vec3 atBody{0, y0, 0};  // the lofts are made in the body's frame
    // Cuts one section at each station the profile names between the two ends, so a panel laid on
    // the body bends where the body does.
    auto loftAt = [&](float from, float to, auto&& section) {
        std::vector<LoftSection> out;
        for (float z : profile.stations(from, to, 0.3f)) out.push_back(section(z));
        return out;
    };

    // The lower body, with the bonnet as its own panel over the sloping nose.
    auto bodyMesh = share([&] { return profile.mesh(); });
    SceneObject* body = paintedPart(k, entry, "Car_body", bodyMesh, c.body, atBody);
    if (controller) controller->addDentablePanel(*body, bodyMesh);
    // Half the width of the body's flat top, inside its rounded shoulders.
    const float flatTop = profile.halfWidth(0) - fam.tumble - fam.bevel * 0.7f - 0.02f;
    // The panel spans from 3.5 cm below the body's top to 1.4 cm above it, so its underside stays
    // buried while the nose slopes. It starts just ahead of the cabin and stops short of the
    // rounded tip.
    auto bonnetMesh = share([&] {
        return CarMeshes::loft(
            loftAt(zf - noseLen + 0.06f, zf - std::max(0.12f, fam.tip * 1.5f),
                   [&](float z) {
                       // The same inset as the flat top, but taken at this station, so the bonnet
                       // narrows with the nose; 0.2 is the least half width.
                       float w = std::max(0.2f, profile.halfWidth(z) - fam.tumble - fam.bevel * 0.7f - 0.02f);
                       return LoftSection{z, w, profile.top(z) - 0.035f, profile.top(z) + 0.014f, 0.018f};
                   }),
            "bonnet", 1);
    });
    SceneObject* bonnet = paintedPart(k, entry, "Car_EngineDoor", bonnetMesh, c.bonnet, atBody);
    // The controller gets the very mesh that the renderer draws. With a controller present, share
    // has just made it for this car alone.
    if (controller) controller->addDentablePanel(*bonnet, bonnetMesh);

    // The glasshouse, sunk into the body's shoulders, and the roof on it.
    const float cabinW = std::min(W - 0.1f, 2 * (flatTop + fam.bevel * 0.5f));
    // The roof is at least 12 cm narrower than the cabin's base, so the sides lean inwards. For W
    // = 1.8 and a cabin of 1.7 the limits are 1.44 and 1.58, and 1.44 wins.
    const float roofW = std::min(W * 0.8f, cabinW - 0.12f);
    auto glass = std::make_shared<Material>("Car_WindowMat", ShaderKind::Glass);
    glass->setColor(Color{c.glass.r, c.glass.g, c.glass.b, 0.72f});
    glass->setColor("_ReflectColor", Color{0.85f, 0.85f, 0.85f, 1});
    // The cabin starts 3 cm below the waist and is made 3 cm taller, so the two cancel and the top
    // of the glass still meets roofY.
    k.part(car, "Car_Window", share([&] {
               return CarMeshes::cabin(s.cabinLength, cabinW, s.roofLength, roofW, s.roofOffset,
                                       s.cabinHeight + 0.03f, fam.glassBevel);
           }),
           glass, {0, waist - 0.03f, s.cabinAt});
    const float roofY = waist + s.cabinHeight, roofZ = s.cabinAt + s.roofOffset;
    const float roofHalf = roofW * 0.5f - fam.glassBevel * 0.3f,
                roofCorner = std::min(0.14f, s.roofLength * 0.3f);
    // The roof's length must be above zero, because roofCorner scales with it and is the divisor
    // below.
    std::vector<LoftSection> roofSections;
    for (int i = 0; i <= 6; ++i) {
        float t = float(i) / 6, z = (t - 0.5f) * s.roofLength;
        // Runs from 0 where the corner begins to 1 at the roof's end, and drives a quarter circle
        // that draws the width in. For a length of 1.5 the corner is 0.14: at z = 0.75, e is 1 and
        // each side moves in by 0.084, while at z = 0.5 it is 0 and the width is full. The inner
        // max keeps rounding from giving the square root a negative number.
        float e = std::max(0.0f, std::abs(z) - (s.roofLength * 0.5f - roofCorner)) / roofCorner;
        roofSections.push_back(
            {z, roofHalf - roofCorner * (1 - std::sqrt(std::max(0.0f, 1 - e * e))) * 0.6f, 0, 0.05f, 0.025f});
    }
    auto roofMesh = share([&] { return CarMeshes::loft(roofSections, "roof", 2); });
    // The roof is 5 cm thick and set 2.5 cm down, so its lower half covers the top edge of the
    // glass.
    SceneObject* roof = paintedPart(k, entry, "Car_Top", roofMesh, c.roof, {0, roofY - 0.025f, roofZ});
    if (controller) controller->addDentablePanel(*roof, roofMesh);

    // The LED strip glows along the underside.
    auto led = paint("Car_LEDMat", c.led, ShaderKind::Emissive);
    led->setNumber("_Glow", 1.6f);
    // The strip is 3 cm wider than the car, so 1.5 cm shows beyond each side.
    k.box(car, "Car_LED", led, {0, y0 + 0.025f, 0}, {W + 0.03f, 0.03f, L * 0.82f});

    // Details, merged by material so a car costs few draws: bumpers, mirrors and struts in
    // trim, grille and scoop dark, the lamps, the chrome, and the painted add-ons.
    SceneObject* details = e.createObject("Details", &car);
    // These are the axles; zf and zb, which differ by little more than case, are the ends of the
    // body. The wheels below use the same two values, so arches and wheels stay aligned.
    const float zF = s.wheelsAt + s.wheelbase * 0.5f, zR = s.wheelsAt - s.wheelbase * 0.5f;
    // Uses shape, family and wheel radius but no colour, which is what lets cars of different
    // paint share the result. Materials are attached after it returns. It runs once for a memo;
    // later cars skip it, together with its share calls.
    auto makeDetails = [&] {
        CarMeshMemo::Details d;
        MeshBuilder trimB, darkB, headB, tailB, chromeB;
        // Bakes the placement into the merged mesh, so these pieces cannot be moved one by one
        // afterwards.
        auto add = [](MeshBuilder& b, const std::shared_ptr<Mesh>& m, Vec3 at, Quat rot = {}) {
            b.append(*m, Mat4::trs(at, rot, Vec3::one()));
        };
        const float archR = h.wheelRadius + fam.archGap;
        const float bumperH = fam.bumperHeight;
        // A family with a bumper height of zero has no bumpers, and the lamps then sit lower
        // through lampLow.
        if (bumperH > 0)
            for (float end : {1.0f, -1.0f}) {
                const float edge = end > 0 ? zf : zb;
                const float room = end > 0 ? zf - (zF + archR) : (zR - archR) - zb;
                // The bumper must end before the wheel arch. With zf = 2.2, the front axle at 1.35
                // and an arch radius of 0.38, room is 0.47, so a depth of up to 0.44 fits. When
                // there is no room the depth stays at 0.06, and bumperDepth must not be below
                // that, as std::clamp needs ordered bounds.
                const float depth = std::clamp(room - 0.03f, 0.06f, fam.bumperDepth);
                std::vector<LoftSection> b;
                for (float z :
                     profile.stations(end > 0 ? edge - depth : edge, end > 0 ? edge : edge + depth, 0.2f))
                    b.push_back(
                        {z, profile.halfWidth(z) + 0.02f, -0.03f, bumperH, std::min(0.06f, bumperH * 0.45f)});
                b.push_back({edge + end * 0.04f, profile.halfWidth(edge) - 0.01f, -0.02f, bumperH - 0.02f,
                             std::min(0.05f, bumperH * 0.4f)});
                add(trimB, share([&] { return CarMeshes::loft(b, "bumper", 2); }), atBody);
            }
        const float lampLow = bumperH + 0.03f;
        auto lamps = [&](MeshBuilder& b, LampStyle style, float end) {
            const float edge = end > 0 ? zf : zb;
            const float inset = end > 0 ? 0.1f : 0.08f;
            for (float side : {-1.0f, 1.0f}) {
                float x = side * W * (style == LampStyle::Slim ? 0.31f : 0.33f);
                float lampH = style == LampStyle::Slim ? 0.055f : style == LampStyle::Square ? 0.1f : 0.13f;
                // The lamp hangs 5 cm below the body's top edge unless that would put it into the
                // bumper. For a slim lamp 0.055 high and lampLow = 0.28, a top of 0.55 gives
                // 0.4725; a top of 0.35 would give 0.2725, so the lower limit of 0.3075 is used.
                float y =
                    std::max(lampLow + lampH * 0.5f, profile.top(edge - end * inset) - lampH * 0.5f - 0.05f);
                // The lamp's centre lies 1.2 cm inside the body's end at this x, and the yaw turns
                // it to the end's curve, so no gap opens behind it.
                Vec3 at{x, y0 + y, profile.endZ(x, end) - end * 0.012f};
                Quat yaw = Quat::euler(0, profile.endYaw(x, end), 0);
                if (style == LampStyle::Round) {
                    // The pair's offset is turned by the same yaw, so both lamps lie along the
                    // curved end; the quarter turn about x points the cylinders' axes along the
                    // car.
                    for (float o : {-0.075f, 0.075f})
                        b.append(*Mesh::cylinder(),
                                 Mat4::trs(at + yaw.rotate({o, 0, 0}), yaw * Quat::euler(90, 0, 0),
                                           {0.13f, 0.05f, 0.13f}));
                } else {
                    Vec3 size = style == LampStyle::Slim ? Vec3{W * 0.23f, lampH, 0.05f}
                                                         : Vec3{W * 0.17f, lampH, 0.05f};
                    add(b, share([&] { return CarMeshes::slab(size, 0.022f); }), at, yaw);
                }
            }
        };
        lamps(headB, fam.headlights, 1);
        lamps(tailB, fam.taillights, -1);
        {
            // The grille fills the middle half of the height between bumper and top edge: from 0.2
            // to 0.6 it is 0.2 high and centred at 0.4. A front with 6 cm or less to spare gets
            // none.
            const float lo = std::max(profile.bottom(zf), bumperH * 0.7f), hi = profile.top(zf);
            if (hi - lo > 0.06f)
                add(darkB, share([&] {
                        return CarMeshes::slab({W * 0.34f, (hi - lo) * 0.5f, 0.05f}, 0.015f);
                    }),
                    {0, y0 + (lo + hi) * 0.5f, zf - 0.005f});
        }
        if (fam.mirrors)
            for (float side : {-1.0f, 1.0f}) {
                Vec3 at{side * (cabinW * 0.5f + 0.08f), waist + 0.13f, cabinFront - 0.24f};
                add(trimB, share([&] { return CarMeshes::slab({0.09f, 0.08f, 0.13f}, 0.03f); }), at);
                // The arm reaches from the mirror back towards the cabin, hence the negated side.
                trimB.box(at + Vec3{-side * 0.07f, -0.03f, 0.02f}, {0.08f, 0.03f, 0.05f});
            }
        chromeB.append(*Mesh::cylinder(),
                       Mat4::trs({W * 0.28f, y0 + 0.08f, profile.endZ(W * 0.28f, -1) - 0.05f},
                                 Quat::euler(90, 0, 0), {0.09f, 0.16f, 0.09f}));

        // The silhouette family's own features.
        const float tailTop = y0 + profile.top(zb + 0.25f);
        if (s.spoiler) {
            MeshBuilder wing;
            if (fam.spoiler == SpoilerStyle::Wing) {
                float wy = tailTop + 0.24f, wz = zb + 0.26f;
                for (float side : {-1.0f, 1.0f}) {
                    // The strut runs from 2 cm inside the tail to 24 cm above it, which is exactly
                    // the wing's height wy. Changing one of the two means changing the other.
                    trimB.box({side * W * 0.3f, tailTop + 0.11f, wz}, {0.05f, 0.26f, 0.09f});
                    trimB.box({side * W * 0.46f, wy + 0.02f, wz - 0.02f}, {0.025f, 0.15f, 0.36f});
                }
                add(wing, share([&] {
                        return CarMeshes::slab({W * 0.92f, 0.045f, 0.32f}, 0.02f);
                    }),
                    {0, wy, wz - 0.02f}, Quat::euler(-8, 0, 0));
            } else if (fam.spoiler == SpoilerStyle::Ducktail) {
                float z = zb + 0.14f;
                // The blade stays clear of the body's rounded rear corners: with W = 1.8 and a
                // corner of 0.2 it is 1.3 wide.
                add(wing, share([&] {
                        return CarMeshes::slab({W - 2 * std::min(0.3f, fam.corner) - 0.1f, 0.06f, 0.2f},
                                               0.025f);
                    }),
                    {0, y0 + profile.top(z) + 0.015f, z}, Quat::euler(12, 0, 0));
            } else {
                // Every remaining style becomes a blade just behind the roof's rear edge.
                float z = roofZ - s.roofLength * 0.5f - 0.07f;
                add(wing, share([&] {
                        return CarMeshes::slab({roofW * 0.95f, 0.04f, 0.26f}, 0.018f);
                    }),
                    {0, roofY + 0.0f, z}, Quat::euler(10, 0, 0));
            }
            d.spoiler = wing.finish("spoiler");
        }
        // The nose's fall in degrees, for Quat::euler: a drop of 0.14 over 1.4 gives about 5.7. It
        // lays the scoop parallel to the bonnet.
        const float slope = std::atan2(s.noseDrop, noseLen) * 57.2958f;
        if (s.scoop) {
            float z = zf - noseLen * 0.55f;
            add(darkB, share([&] {
                    return CarMeshes::slab({W * 0.26f, 0.09f, noseLen * 0.42f}, 0.03f);
                }),
                {0, y0 + profile.top(z) + 0.04f, z}, Quat::euler(slope, 0, 0));
        }
        if (s.stripe) {
            MeshBuilder stripes;
            // Each stripe is 12 cm wide, which leaves 16 cm between the two.
            for (float side : {-0.14f, 0.14f}) {
                auto strip = share([&] {
                    return CarMeshes::loft(loftAt(zf - noseLen + 0.06f, zf - std::max(0.12f, fam.tip * 1.5f),
                                                  [&](float z) {
                                                      // The stripe covers the same stretch as the bonnet
                                                      // and tops out at 0.02 against the bonnet's 0.014;
                                                      // any lower than that and the bonnet would hide it.
                                                      return LoftSection{z, 0.06f, profile.top(z) + 0.008f,
                                                                         profile.top(z) + 0.02f, 0.004f};
                                                  }),
                                           "stripe", 1);
                });
                add(stripes, strip, atBody + Vec3{side, 0, 0});
                add(stripes, share([&] {
                        return CarMeshes::slab({0.12f, 0.012f, s.roofLength * 0.9f}, 0.004f);
                    }),
                    {side, roofY + 0.028f, roofZ});
            }
            d.stripes = stripes.finish("stripes");
        }
        if (s.bed) {
            // Leaves 5 cm free at the cabin and at the tail. With the cabin's back at -0.2 and zb
            // = -2.5 the bed is 2.2 long and centred at -1.35.
            float bedLen = cabinBack - zb - 0.1f, bedZ = zb + 0.05f + bedLen * 0.5f;
            float railX = W * 0.5f - fam.tumble - 0.05f;
            darkB.box({0, waist + 0.005f, bedZ}, {2 * railX - 0.06f, 0.01f, bedLen});
            // The rails are a mesh of their own because they take the body's paint, unlike the
            // dark bed floor.
            MeshBuilder rails;
            for (float side : {-1.0f, 1.0f})
                add(rails, share([&] {
                        return CarMeshes::slab({0.08f, 0.36f, bedLen}, 0.03f);
                    }),
                    {side * railX, waist + 0.08f, bedZ});
            add(rails, share([&] {
                    return CarMeshes::slab({2 * railX + 0.04f, 0.36f, 0.08f}, 0.03f);
                }),
                {0, waist + 0.08f, profile.endZ(0, -1) + 0.06f});
            d.rails = rails.finish("bedrails");
        }
        if (s.lightPod) {
            float z = roofZ + s.roofLength * 0.5f - 0.08f;
            add(darkB, share([&] {
                    return CarMeshes::slab({W * 0.7f, 0.08f, 0.1f}, 0.02f);
                }),
                {0, roofY + 0.1f, z});
            for (int i = 0; i < 4; ++i)
                headB.append(*Mesh::cylinder(),
                             Mat4::trs({(-0.75f + 0.5f * float(i)) * W * 0.4f, roofY + 0.1f, z + 0.06f},
                                       Quat::euler(90, 0, 0), {0.13f, 0.03f, 0.13f}));
        }
        if (s.roofRack)
            for (float side : {-1.0f, 1.0f})
                add(chromeB, share([&] {
                        return CarMeshes::slab({0.05f, 0.05f, s.roofLength * 0.9f}, 0.02f);
                    }),
                    {side * roofW * 0.42f, roofY + 0.09f, roofZ});
        // A builder that received nothing gives a null mesh, for which place makes no object.
        auto finished = [](MeshBuilder& b, const char* name) { return b.empty() ? nullptr : b.finish(name); };
        d.trim = finished(trimB, "Trim");
        d.dark = finished(darkB, "Dark");
        d.head = finished(headB, "Headlights");
        d.tail = finished(tailB, "Taillights");
        d.chrome = finished(chromeB, "Chrome");
        return d;
    };
    // A later car of a memo's model takes the merged details its first car made.
    const bool shared = memo && !controller;
    // Holds the details of a car that does not share, so that the reference d below has something
    // to refer to until the build ends.
    std::optional<CarMeshMemo::Details> own;
    if (!shared)
        own = makeDetails();
    else if (!memo->details_)
        memo->details_ = makeDetails();
    const CarMeshMemo::Details& d = shared ? *memo->details_ : *own;
    // These meshes exist only if the matching shape flag was set when the details were made,
    // another reason why cars of one memo need the same shape.
    if (s.spoiler) k.part(*details, "Spoiler", d.spoiler, bodyPaint("SpoilerMat"), {});
    if (s.stripe) k.part(*details, "Stripe", d.stripes, paint("StripeMat", c.stripe), {});
    if (s.bed) k.part(*details, "BedRails", d.rails, bodyPaint("BedRailMat"), {});
    auto place = [&](const std::shared_ptr<Mesh>& m, const char* name, const std::shared_ptr<Material>& mat) {
        if (m) k.part(*details, name, m, mat, {});
    };
    place(d.trim, "Trim", k.trim);
    place(d.dark, "Dark", k.dark);
    place(d.head, "Headlights", k.headlight);
    place(d.tail, "Taillights", k.taillight);
    place(d.chrome, "Chrome", k.chrome);

    // Where the renderer draws no shadow map, a soft patch under the car stands in for it.
    auto* blob = car.addComponent<BlobShadow>();
    blob->size = {W * 1.4f, L * 1.2f};
    blob->opacity = 0.7f;

    // The chassis: one box over the body and most of the cabin, so the car rolls onto its roof.
    SceneObject* chassis = e.createObject("Chassis", &car);
    // A body 0.6 high with a cabin of 0.5 gives 1.025. The box stands on the body's floor at y0,
    // not on the ground, which leaves the clearance to the wheels.
    float ch = hb + s.cabinHeight * 0.85f;
    chassis->transform().localPosition = {0, y0 + ch * 0.5f, 0};
    auto* box = chassis->addComponent<BoxCollider>();
    box->setSize({W, ch, L});
    box->setFriction(0.4f);

    // Wheels: hubs at the ride height, tyres flush with the body's sides.
    const float r = h.wheelRadius, x = W * 0.5f - h.wheelWidth * 0.3f;
    struct WheelAt {
        const char* name;
        Vec3 at;
        bool left;
        // A pointer to the controller's member for this wheel, so a single loop can fill four
        // differently named handles.
        Handle<SceneObject> VehicleController::*field;
    } wheels[] = {{"FrontLeftWheel", {-x, r, zF}, true, &VehicleController::FrontLeftWheel},
                  {"FrontRightWheel", {x, r, zF}, false, &VehicleController::FrontRightWheel},
                  {"RearLeftWheel", {-x, r, zR}, true, &VehicleController::RearLeftWheel},
                  {"RearRightWheel", {x, r, zR}, false, &VehicleController::RearRightWheel}};
    for (const WheelAt& w : wheels) {
        SceneObject* o = e.createObject(w.name, &car);
        o->transform().localPosition = w.at;
        // Each car starts on the catalogue's first wheel model. The hub's height equals the
        // radius, which puts the tyre's lowest point at the car's origin height.
        WheelCatalogue::build(*o, WheelCatalogue::model(0), r, h.wheelWidth, w.left);
        if (controller) controller->*(w.field) = o;
    }

    // Mounting points of the ground and roof sensors: just outside the chassis, each with its
    // up axis pointing away from the car (down under the floor, up over the roof).
    SceneObject* base = e.createObject("Basecheck", &car);
    base->transform().localPosition = {0, y0 - 0.02f, 0};
    // Half a turn about x makes the mount's up axis point at the ground.
    base->transform().localRotation = Quat::euler(180, 0, 0);
    // The roof sensor starts inside the cabin: a car lying on its roof presses the roof into
    // the ground's surface, and a ray that starts inside the ground does not see it.
    SceneObject* flip = e.createObject("Flipcheck", &car);
    flip->transform().localPosition = {0, y0 + ch - 0.3f, 0};
}

}  // namespace skid
