/*
 * Turns the live scene into culled, sorted lists for one camera. A first walk only gathers:
 * cameras, lights, candidates with their world matrices, and the subtrees that wait under bounds.
 * Once a camera is chosen, the view, the layer distances and the frustum planes are worked out;
 * they must be ready before the waiting subtrees are tested, and those in view add candidates to
 * the same pending list. Each candidate is then culled and turned into draw items, a blob or a
 * label, and a last step sorts the items and cuts them into batches. Picking reads the view and
 * the items that the latest build left behind.
 */
#include "platform/render/RenderList.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/CullBounds.h"
#include "platform/render/Light.h"
#include "platform/render/LodGroup.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextLabel.h"

namespace skid {
namespace {

// One shared instance, held by the static for the rest of the run, so the bare pointer that
// addRenderer takes from it does not dangle.
std::shared_ptr<Material> defaultMaterial() {
    static const auto m = std::make_shared<Material>("Default", ShaderKind::Lit);
    return m;
}

Vec3 boundsCentre(const Mesh& m) {
    return (m.boundsMin + m.boundsMax) * 0.5f;
}
// Half the box's diagonal, so a sphere about the centre encloses the whole box: a 2 by 2 by 1 box
// has a diagonal of 3 and a radius of 1.5.
float boundsRadius(const Mesh& m) {
    return (m.boundsMax - m.boundsMin).length() * 0.5f;
}

}  // namespace

// The per-frame lists are emptied first, but kinds_ is kept, because a component type's kind does
// not change from one build to the next.
void RenderList::build(const Engine& engine, float aspect) {
    items_.clear();
    batches_.clear();
    labels_.clear();
    points_.clear();
    blobs_.clear();
    cameras_.clear();
    lights_.clear();
    pending_.clear();
    bounded_.clear();
    lods_.clear();
    culled_ = culledGroups_ = 0;
    camera_ = nullptr;
    sunColor_ = Color::black();

    // One walk finds the cameras, the lights and what might be drawn with its world matrix.
    for (const auto& root : engine.roots())
        if (!root->destroying()) collect(*root, Mat4::identity());

    // The camera with the highest depth draws; the first found wins a tie.
    for (const Camera* c : cameras_)
        if (!camera_ || c->depth > camera_->depth) camera_ = c;
    // Starting below zero lets a directional light of intensity 0 be chosen, which leaves the sun
    // black. Of equally strong lights the first found stays. With no directional light at all,
    // sunDirection_ keeps its earlier value and the black colour is what tells readers there is no
    // sun.
    float bestSun = -1;
    for (const Light* l : lights_) {
        if (l->type != LightType::Directional || l->intensity <= bestSun) continue;
        bestSun = l->intensity;
        sunDirection_ = l->transform().forward().normalized();
        sunColor_ = {l->color.r * l->intensity, l->color.g * l->intensity, l->color.b * l->intensity, 1};
    }
    // Without a camera nothing can be culled, so the draw lists stay empty and view_ still holds
    // whatever an earlier build put there. Callers can tell by hasCamera().
    if (!camera_) return;

    const Transform& ct = camera_->transform();
    view_.eye = ct.position();
    view_.forward = ct.forward().normalized();
    // The focus: where the view meets the ground a little below the eye, else a few metres on.
    {
        // The ground is taken as y = 0. An eye 5 up looking down with a slope of 0.25 gets t = 5 /
        // 0.25 = 20; nearly level or upward views would divide by almost nothing or go backwards,
        // so they use 10.
        float down = -view_.forward.y, t = 10;
        if (down > 0.05f) t = std::clamp((view_.eye.y - 0.0f) / down, 3.0f, 25.0f);
        view_.focus = view_.eye + view_.forward * t;
    }
    // Keeps near above zero and far beyond near, as the perspective matrix divides by their
    // difference.
    view_.nearClip = std::max(0.01f, camera_->nearClip);
    view_.farClip = std::max(view_.nearClip + 0.1f, camera_->farClip);
    view_.aspect = aspect > 0 ? aspect : 16.0f / 9.0f;
    view_.fieldOfView = std::clamp(camera_->verticalFov(view_.aspect), 1.0f, 179.0f);
    // Built with unit scale, so a scaled camera object does not stretch the picture.
    view_.view = Mat4::trs(view_.eye, ct.rotation(), Vec3::one()).inverse();
    view_.projection = Mat4::perspective(view_.fieldOfView, view_.aspect, view_.nearClip, view_.farClip);
    view_.viewProjection = view_.projection * view_.view;
    // Past the fog's end everything is the fog's colour: nothing there needs drawing.
    const RenderSettings* look = findRenderSettings(engine);
    drawDistance_ =
        look && look->fog && look->fogEnd > 0 ? std::min(view_.farClip, look->fogEnd) : view_.farClip;
    // A layer distance of zero or less means no limit of its own. A set one can shorten the draw
    // distance but not lengthen it: with 300 to draw, 80 stays 80 and 500 becomes 300.
    for (int i = 0; i < 32; ++i) {
        float d = camera_->layerCullDistances[size_t(i)];
        layerCull_[i] = d > 0 ? std::min(d, drawDistance_) : drawDistance_;
    }
    // Frustum planes from the rows of the view-projection matrix.
    const Mat4& vp = view_.viewProjection;
    // A point is inside when -w <= x, y, z <= w in clip space, so each pair of planes is the w row
    // plus and minus one axis row: p = 0 gives w + x >= 0, p = 1 gives w - x >= 0, then y, then z.
    for (int p = 0; p < 6; ++p) {
        int row = p / 2;
        float sign = (p % 2 == 0) ? 1.0f : -1.0f;
        float len = 0;
        for (int c = 0; c < 4; ++c) {
            frustum_[p][c] = vp.at(3, c) + sign * vp.at(row, c);
            if (c < 3) len += frustum_[p][c] * frustum_[p][c];
        }
        // With normals of unit length, a plane's value at a point is a distance in world units,
        // which the culling tests compare directly with radii and sizes.
        len = std::sqrt(len);
        if (len > 0)
            for (float& v : frustum_[p]) v /= len;
    }

    // The groups under bounds in view, walked now; a group may hold more (the list grows).
    for (size_t i = 0; i < bounded_.size(); ++i) {
        // Taken by value because collect can append to bounded_, and a vector that grows may move
        // its elements and leave a reference dangling.
        const Bounded g = bounded_[i];
        if (!boxInView(*g.bounds, g.parent * Mat4::trs(g.object->transform().localPosition,
                                                       g.object->transform().localRotation,
                                                       g.object->transform().localScale))) {
            ++culledGroups_;
            continue;
        }
        // Passing open as true stops this object's own bounds from sending it straight back to the
        // waiting list.
        collect(*g.object, g.parent, true);
    }
    // Runs after the groups are walked, so point lights inside the visible ones compete for the
    // few places too.
    addPointLights();

    for (const Pending& p : pending_) {
        switch (p.kind) {
            case Found::Renderer: {
                const auto* r = static_cast<const Renderer*>(p.component);
                // lodLevels is a bit mask with bit n for level n: a value of 3 draws at levels 0
                // and 1 and is dropped from level 2 on. Renderers with no group above them skip
                // the test.
                if (p.lod < 0 || (r->lodLevels >> lodLevel(p.lod)) & 1u) addRenderer(*r, p.world, p.layer);
                break;
            }
            case Found::Blob:
                addBlob(*static_cast<const BlobShadow*>(p.component), p.world, p.layer);
                break;
            case Found::Label: {
                Vec3 at = p.world.translation();
                float dist = (at - view_.eye).length();
                int layer = std::clamp(p.layer, 0, 31);
                // Labels are tested as points, by distance and by depth in front of the eye; those
                // off to the side are still listed.
                if (dist > layerCull_[layer] || (at - view_.eye).dot(view_.forward) < view_.nearClip) {
                    ++culled_;
                    break;
                }
                labels_.push_back({static_cast<const TextLabel*>(p.component), at, dist});
                break;
            }
            case Found::Particles:
                addParticles(*static_cast<const ParticleSystem*>(p.component), p.layer);
                break;
            default:  // cameras, lights and the rest are never pending
                break;
        }
    }
    order();
}

// Lights are ranked by the distance to their position alone; range plays no part in who is kept.
// The stable sort leaves equally distant lights in walk order, so the choice does not flicker
// between frames of an unchanged scene.
void RenderList::addPointLights() {
    for (const Light* l : lights_) {
        if (l->type != LightType::Point || l->intensity <= 0 || l->range <= 0) continue;
        Vec3 p = l->transform().position();
        points_.push_back(
            {p,
             {l->color.r * l->intensity, l->color.g * l->intensity, l->color.b * l->intensity, 1},
             l->range,
             (p - view_.eye).length()});
    }
    std::stable_sort(points_.begin(), points_.end(), [](const PointLightItem& a, const PointLightItem& b) {
        return a.distance < b.distance;
    });
    if (points_.size() > kMaxPointLights) points_.resize(kMaxPointLights);
}

// Errs towards true: a box outside the view but not wholly behind any single plane still passes,
// which only costs a walk of its group. A wrong false would make visible objects vanish.
bool RenderList::boxInView(const CullBounds& b, const Mat4& world) const {
    // The box's centre and half extents in the world; against each plane its reach along the
    // plane's normal.
    const Vec3 c = world.transformPoint((b.min + b.max) * 0.5f), h = (b.max - b.min) * 0.5f;
    const Vec3 ax{world.at(0, 0), world.at(1, 0), world.at(2, 0)},
        ay{world.at(0, 1), world.at(1, 1), world.at(2, 1)},
        az{world.at(0, 2), world.at(1, 2), world.at(2, 2)};
    // The group must survive as long as any layer it lists could be seen, so the longest of their
    // distances counts. With no layer bit set this stays 0, and only an eye within the radius
    // keeps the group.
    float far = 0;
    for (int i = 0; i < 32; ++i)
        if (b.layers & (1u << i)) far = std::max(far, layerCull_[i]);
    // The sum of the scaled half axes is never less than the distance to a corner: half extents 3,
    // 4 and 0 give 7 where the corner is 5 away. The distance test can therefore keep too much but
    // not too little.
    const float radius = (ax * h.x).length() + (ay * h.y).length() + (az * h.z).length();
    if ((c - view_.eye).length() - radius > far) return false;
    for (const auto& plane : frustum_) {
        const Vec3 n{plane[0], plane[1], plane[2]};
        // How far the box extends along the normal. The axes carry the object's scale and
        // rotation, so the half extents stay in local units here.
        const float reach =
            std::fabs(n.dot(ax)) * h.x + std::fabs(n.dot(ay)) * h.y + std::fabs(n.dot(az)) * h.z;
        if (n.dot(c) + plane[3] < -reach) return false;
    }
    return true;
}

// Worked out on first request and kept for the rest of the build, so all renderers of a group
// agree on one level. It needs view_, so it must not be called before the camera is set up.
int RenderList::lodLevel(int lod) {
    Lod& l = lods_[size_t(lod)];
    if (l.level < 0) {
        const float distance = (l.world.transformPoint(l.group->centre) - view_.eye).length();
        const float halfHeight = distance * std::tan(view_.fieldOfView * 0.5f * 3.14159265f / 180.0f);
        // The group's radius as a share of half the view's height at that distance. Radius 2 at 20
        // away with a 60 degree view: half height 20 * 0.577 = 11.5, size about 0.17. The floor
        // avoids dividing by zero when the eye sits at the centre.
        const float size = l.group->radius * l.world.maxScale() / std::max(halfHeight, 1e-4f);
        l.level = std::min(l.group->levelFor(size), 7);
    }
    return l.level;
}

// Depth first, parents before children. An inactive or dying object ends the walk there, so its
// whole subtree is left out.
void RenderList::collect(const SceneObject& o, const Mat4& parent, bool open, int lod) {
    if (!o.activeSelf() || o.destroying()) return;
    const LodGroup* group = nullptr;
    // A pass of its own, ahead of the one that records things: bounds must be found before any
    // component of the object is queued, or it would be queued again when the group is opened.
    for (const auto& c : o.components()) {
        if (c->destroying() || !c->isActiveAndEnabled()) continue;
        const Found kind = kindOf(*c);
        if (kind == Found::Bounds && !open) {
            // Stores the parent's matrix, not the object's own, because the later walk multiplies
            // in the local transform itself.
            bounded_.push_back({&o, static_cast<const CullBounds*>(c.get()), parent});
            return;
        }
        if (kind == Found::Lod) group = static_cast<const LodGroup*>(c.get());
    }
    const Transform& t = o.transform();
    // Groups (a cell, a car's root) often sit where their parent is: no product to make.
    const bool still =
        t.localPosition == Vec3{} && t.localRotation == Quat::identity() && t.localScale == Vec3::one();
    const Mat4 world = still ? parent : parent * Mat4::trs(t.localPosition, t.localRotation, t.localScale);
    // The new index replaces the inherited one, so this object and its descendants follow the
    // nearest group. An index is used because lods_ may move as it grows.
    if (group) {
        lod = int(lods_.size());
        lods_.push_back({group, world, -1});
    }
    for (const auto& c : o.components()) {
        if (c->destroying() || !c->isActiveAndEnabled()) continue;
        const Component* raw = c.get();
        switch (kindOf(*raw)) {
            case Found::Renderer: {
                // The pointer is cast to its concrete type before it goes into the void pointer in
                // Pending. build casts it back to that same type; storing the Component pointer
                // instead could give a wrong address where the base is not at the start of the
                // object.
                auto* r = static_cast<const Renderer*>(raw);
                if (r->visible && r->mesh && !r->mesh->vertices.empty())
                    pending_.push_back({r, Found::Renderer, o.layer, lod, world});
                break;
            }
            case Found::Blob:
                if (static_cast<const BlobShadow*>(raw)->opacity > 0)
                    pending_.push_back(
                        {static_cast<const BlobShadow*>(raw), Found::Blob, o.layer, lod, world});
                break;
            case Found::Label:
                if (!static_cast<const TextLabel*>(raw)->text.empty())
                    pending_.push_back(
                        {static_cast<const TextLabel*>(raw), Found::Label, o.layer, lod, world});
                break;
            case Found::Particles:
                if (static_cast<const ParticleSystem*>(raw)->liveCount() > 0)
                    pending_.push_back(
                        {static_cast<const ParticleSystem*>(raw), Found::Particles, o.layer, lod, world});
                break;
            case Found::Camera:
                cameras_.push_back(static_cast<const Camera*>(raw));
                break;
            case Found::Light:
                lights_.push_back(static_cast<const Light*>(raw));
                break;
            case Found::Bounds:
            case Found::Lod:
            case Found::Other:
                break;
        }
    }
    // Children are walked with open false, so bounds nested inside an opened group wait for a test
    // of their own.
    for (const auto& ch : o.children()) collect(*ch, world, false, lod);
}

// The casts run only when a type is first met; after that it is one map lookup. A component
// matching several classes takes the first in the chain, and a plain one stays Other.
RenderList::Found RenderList::kindOf(const Component& c) {
    auto [it, added] = kinds_.try_emplace(&c.type(), Found::Other);
    if (added) {
        if (dynamic_cast<const Renderer*>(&c))
            it->second = Found::Renderer;
        else if (dynamic_cast<const BlobShadow*>(&c))
            it->second = Found::Blob;
        else if (dynamic_cast<const TextLabel*>(&c))
            it->second = Found::Label;
        else if (dynamic_cast<const ParticleSystem*>(&c))
            it->second = Found::Particles;
        else if (dynamic_cast<const Camera*>(&c))
            it->second = Found::Camera;
        else if (dynamic_cast<const Light*>(&c))
            it->second = Found::Light;
        else if (dynamic_cast<const CullBounds*>(&c))
            it->second = Found::Bounds;
        else if (dynamic_cast<const LodGroup*>(&c))
            it->second = Found::Lod;
    }
    return it->second;
}

// Culls the whole renderer by its bounding sphere, then adds one item per material slot. The items
// hold bare pointers to mesh, renderer and texture name, so they are usable only while those live.
void RenderList::addRenderer(const Renderer& r, const Mat4& world, int layer) {
    if (!r.visible || !r.mesh || r.mesh->vertices.empty()) return;
    const Mesh& mesh = *r.mesh;
    Vec3 centre = world.transformPoint(boundsCentre(mesh));
    float radius = boundsRadius(mesh) * world.maxScale();
    float dist = (centre - view_.eye).length();
    // Measured to the near side of the sphere: radius 5 at distance 103 survives a limit of 100,
    // since its front is at 98.
    if (dist - radius > layerCull_[std::clamp(layer, 0, 31)]) {
        ++culled_;
        return;
    }
    for (const auto& plane : frustum_)
        if (plane[0] * centre.x + plane[1] * centre.y + plane[2] * centre.z + plane[3] < -radius) {
            ++culled_;
            return;
        }
    // At least one slot, so a renderer with no materials still gets an item, drawn with the
    // default. An empty slot after the first is skipped, as it would only be an extra layer on the
    // same mesh.
    size_t slots = std::max<size_t>(1, r.materialCount());
    const Material* base = r.sharedMaterial(0) ? r.sharedMaterial(0).get() : nullptr;
    for (size_t slot = 0; slot < slots; ++slot) {
        const Material* m = r.sharedMaterial(slot).get();
        if (!m) {
            if (slot > 0) continue;
            m = defaultMaterial().get();
        }
        const MaterialBlock& k = m->block();
        DrawItem it;
        it.mesh = &mesh;
        it.renderer = &r;
        it.shader = m->shader;
        it.queue = m->renderQueue;
        it.slot = int(slot);
        it.model = world;
        it.color = k.color;
        it.reflect = k.reflect;
        it.texture = &k.texture;
        it.textureId = k.textureKey;
        it.texOffset = k.texOffset;
        it.texScale = k.texScale;
        it.distance = dist;
        it.radius = radius;
        it.glow = k.glow;
        bool overlay = slot > 0 || m->shader == ShaderKind::Overlay;
        const MaterialBlock& paint = overlay && base ? base->block() : k;
        it.metallic = paint.metallic;
        it.clearCoat = paint.clearCoat;
        it.paint = it.metallic > 0 || it.clearCoat > 0;
        it.paintMask = mesh.paintMask;
        // An overlay on a see-through base joins the transparent pass as well; in the overlay pass
        // it would be drawn before the base it belongs on.
        if (m->transparent() || (overlay && base && base->transparent()))
            it.pass = RenderPass::Transparent;
        else
            it.pass = overlay ? RenderPass::Overlay : RenderPass::Opaque;
        // Lifts an overlay's queue to 2450 at least: 2000 becomes 2450, while 3000 stays.
        if (overlay) it.queue = std::max(it.queue, 2450);
        items_.push_back(it);
    }
}

// Mesh, material and tint come from the Renderer on the same object, and each live particle
// becomes its own item. Items from one system share mesh and texture, so order() can batch
// neighbours.
void RenderList::addParticles(const ParticleSystem& ps, int layer) {
    if (ps.liveCount() == 0) return;
    const Renderer* r = ps.object()->getComponent<Renderer>();
    if (!r || !r->mesh || r->mesh->vertices.empty()) return;
    std::shared_ptr<Material> m = r->sharedMaterial(0);
    if (!m) return;
    // The camera's right and up in the world (the view matrix's first rows); each quad is the
    // unit plane turned to face the eye, its normal towards the camera.
    const Mat4& v = view_.view;
    const Vec3 right{v.at(0, 0), v.at(0, 1), v.at(0, 2)}, up{v.at(1, 0), v.at(1, 1), v.at(1, 2)};
    const Vec3 facing = -view_.forward;
    const float cull = layerCull_[std::clamp(layer, 0, 31)];
    const MaterialBlock& k = m->block();
    const std::string* texture = &k.texture;
    const int textureId = k.textureKey;
    const Color tint = k.color;
    const bool transparent = m->transparent();
    for (const ParticleSystem::Particle& p : ps.particles()) {
        if (!p.live()) continue;
        float size = ParticleSystem::sizeOf(p);
        float alpha = ParticleSystem::alphaOf(p) * tint.a;
        if (size <= 0) continue;
        Vec3 toP = p.position - view_.eye;
        float dist = toP.length();
        // Fades particles close to the eye: invisible up to 0.4 of nearFade, full from nearFade
        // on. With nearFade 2, a particle at 1.4 gets (0.7 - 0.4) / 0.6 = 0.5.
        if (ps.nearFade > 0) alpha *= std::clamp((dist / ps.nearFade - 0.4f) / 0.6f, 0.0f, 1.0f);
        if (alpha <= 0.004f) continue;
        bool outside = dist - size > cull || toP.dot(view_.forward) < view_.nearClip;
        for (const auto& plane : frustum_)
            outside = outside ||
                      plane[0] * p.position.x + plane[1] * p.position.y + plane[2] * p.position.z + plane[3] <
                          -size;
        if (outside) {
            ++culled_;
            continue;
        }
        // The quad's long axis: turned by the particle's spin, or along its motion on screen.
        Vec3 axisU, axisR;
        float length = size;
        // The velocity without its part along the view, which is the motion seen on screen. Below
        // 0.05 the direction is too weak to normalise, so the quad falls back to its spin.
        Vec3 across = p.velocity - view_.forward * p.velocity.dot(view_.forward);
        if (ps.stretch > 0 && across.length() > 0.05f) {
            Vec3 u = across.normalized();
            float a = u.dot(right), b = u.dot(up);
            axisU = u;
            // With u = (a, b) on screen, (b, -a) is at right angles to it. For motion straight up
            // this is plain right, the same as an unspun quad.
            axisR = right * b - up * a;
            length = size + across.length() * ps.stretch;
        } else {
            float c = std::cos(p.spin), s = std::sin(p.spin);
            axisR = right * c + up * s;
            axisU = up * c - right * s;
        }
        DrawItem it;
        it.mesh = r->mesh.get();
        it.renderer = r;
        it.shader = m->shader;
        it.queue = m->renderQueue;
        it.pass = transparent ? RenderPass::Transparent : RenderPass::Opaque;
        it.texture = texture;
        it.textureId = textureId;
        // The matrix is stored column by column: the mesh's x becomes the quad's width, y its
        // normal and z its length, with the position in elements 12 to 14.
        Vec3 cols[3] = {axisR * size, facing, axisU * length};
        for (int c = 0; c < 3; ++c) {
            it.model.m[c * 4 + 0] = cols[c].x;
            it.model.m[c * 4 + 1] = cols[c].y;
            it.model.m[c * 4 + 2] = cols[c].z;
            it.model.m[c * 4 + 3] = 0;
        }
        it.model.m[12] = p.position.x, it.model.m[13] = p.position.y, it.model.m[14] = p.position.z;
        it.color = {p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, alpha};
        it.reflect = Color::clear();
        it.texOffset = k.texOffset;
        it.texScale = k.texScale;
        it.radius = size;
        it.distance = dist;
        items_.push_back(it);
    }
}

// Tested by distance only, at most 150 whatever the layer allows, and what is dropped here is not
// added to culled_.
void RenderList::addBlob(const BlobShadow& b, const Mat4& world, int layer) {
    if (b.opacity <= 0) return;
    Vec3 p = world.translation();
    float reach = std::max(b.size.x, b.size.y);
    if ((p - view_.eye).length() - reach > std::min(layerCull_[std::clamp(layer, 0, 31)], 150.0f)) return;
    // Lie flat, turned with the object's heading; a car on its side or in the air casts less.
    Vec3 fwd = world.transformDirection({0, 0, 1});
    Vec3 up = world.transformDirection({0, 1, 0}).normalized();
    Vec3 flat{fwd.x, 0, fwd.z};
    // An object pointing straight up or down has no heading on the ground, so one is made up
    // rather than normalising a zero vector.
    if (flat.length() < 1e-4f) flat = {0, 0, 1};
    flat = flat.normalized();
    Vec3 side{flat.z, 0, -flat.x};
    // Upright gives 1, up.y = 0.5 gives 0.3, and from about 0.29 down, including upside down,
    // there is no shadow.
    float opacity = b.opacity * std::clamp(up.y * 1.4f - 0.4f, 0.0f, 1.0f);
    if (opacity <= 0.01f) return;
    BlobItem item;
    Mat4& m = item.model;
    const Vec3 cols[3] = {side * b.size.x, {0, 1, 0}, flat * b.size.y};
    for (int c = 0; c < 3; ++c) {
        m.at(0, c) = cols[c].x;
        m.at(1, c) = cols[c].y;
        m.at(2, c) = cols[c].z;
    }
    m.at(0, 3) = p.x;
    // Raised slightly above the object's origin, so that it does not share a plane with a surface
    // at that height and flicker.
    m.at(1, 3) = p.y + 0.02f;
    m.at(2, 3) = p.z;
    item.opacity = opacity;
    blobs_.push_back(item);
}

// Sorting brings items with equal drawing state together, and batches are then runs of such
// neighbours. Batches hold indices into items_, so items_ must not be reordered once they are cut.
void RenderList::order() {
    auto less = [this](uint32_t ia, uint32_t ib) {
        const DrawItem& a = items_[ia];
        const DrawItem& b = items_[ib];
        if (a.pass != b.pass) return a.pass < b.pass;
        if (a.pass == RenderPass::Transparent) {
            // Back to front; an object's overlay right after its own base.
            if (a.renderer == b.renderer && a.slot != b.slot) return a.slot < b.slot;
            if (a.distance != b.distance) return a.distance > b.distance;
            return a.renderer < b.renderer;
        }
        // Queue comes first; the keys after it are the ones a batch must share, so like items end
        // up side by side.
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.shader != b.shader) return a.shader < b.shader;
        if (a.paint != b.paint) return a.paint < b.paint;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        return a.textureId < b.textureId;
    };
    // Sort indices, then move each item once: draw items are big.
    order_.resize(items_.size());
    for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    std::stable_sort(order_.begin(), order_.end(), less);
    sorted_.clear();
    sorted_.reserve(items_.size());
    for (uint32_t i : order_) sorted_.push_back(items_[i]);
    // Swapping keeps both vectors' storage for the next build.
    items_.swap(sorted_);
    for (size_t i = 0; i < items_.size(); ++i) {
        const DrawItem& it = items_[i];
        if (!batches_.empty()) {
            const DrawItem& head = items_[batches_.back().first];
            bool same = head.pass == it.pass && head.shader == it.shader && head.paint == it.paint &&
                        head.mesh == it.mesh && head.textureId == it.textureId;
            // Transparent items draw one by one in distance order, so only neighbours share a batch.
            if (same) {
                ++batches_.back().count;
                continue;
            }
        }
        batches_.push_back({i, 1});
    }
    // Opaque batches nearest first, so that near walls hide what is behind them before it is
    // shaded (a software rasteriser pays for every covered pixel).
    size_t opaque = 0;
    while (opaque < batches_.size() && items_[batches_[opaque].first].pass == RenderPass::Opaque) ++opaque;
    nearest_.resize(batches_.size());
    for (size_t b = 0; b < opaque; ++b) {
        float d = std::numeric_limits<float>::max();
        for (size_t i = batches_[b].first; i < batches_[b].first + batches_[b].count; ++i)
            d = std::min(d, items_[i].distance);
        // A batch ranks by its closest item: one with items at 30 and 5 goes before one with a
        // single item at 12.
        nearest_[b] = d;
    }
    order_.resize(opaque);
    for (uint32_t b = 0; b < opaque; ++b) order_[b] = b;
    std::stable_sort(order_.begin(), order_.end(),
                     [this](uint32_t a, uint32_t b) { return nearest_[a] < nearest_[b]; });
    sortedBatches_.clear();
    for (uint32_t b : order_) sortedBatches_.push_back(batches_[b]);
    // Only the leading opaque batches are rewritten; overlay and transparent ones keep the places
    // the item sort gave them.
    std::copy(sortedBatches_.begin(), sortedBatches_.end(), batches_.begin());
    // Farthest first, so nearer labels are drawn over those behind.
    std::sort(labels_.begin(), labels_.end(),
              [](const LabelItem& a, const LabelItem& b) { return a.distance > b.distance; });
}

// Tests the bounding boxes, not the triangles, so a click in an empty corner of a box still counts
// as a hit.
SceneObject* RenderList::pick(Vec2 ndc) const {
    if (!camera_) return nullptr;
    Mat4 inv = view_.viewProjection.inverse();
    Vec3 a = inv.transformPoint({ndc.x, ndc.y, -1}), b = inv.transformPoint({ndc.x, ndc.y, 1});
    SceneObject* best = nullptr;
    float bestT = std::numeric_limits<float>::max();
    for (const DrawItem& it : items_) {
        // Later slots share the mesh and matrix of slot 0, so testing them would only repeat its
        // result.
        if (it.slot != 0) continue;
        // The ray in the mesh's own space against its bounds (slab test).
        Mat4 toLocal = it.model.inverse();
        // The direction is deliberately not normalised: t runs from 0 at the near plane to 1 at
        // the far one, and an affine matrix keeps that fraction, so values from differently scaled
        // objects can be compared.
        Vec3 o = toLocal.transformPoint(a), d = toLocal.transformPoint(b) - o;
        float t0 = 0, t1 = 1;
        const float lo[3] = {it.mesh->boundsMin.x, it.mesh->boundsMin.y, it.mesh->boundsMin.z};
        const float hi[3] = {it.mesh->boundsMax.x, it.mesh->boundsMax.y, it.mesh->boundsMax.z};
        const float oo[3] = {o.x, o.y, o.z}, dd[3] = {d.x, d.y, d.z};
        bool hit = true;
        for (int k = 0; k < 3 && hit; ++k) {
            // The ray runs parallel to these two faces, so dividing would blow up; it hits only if
            // it already lies between them, give or take a small margin.
            if (std::fabs(dd[k]) < 1e-12f) {
                hit = oo[k] >= lo[k] - 1e-4f && oo[k] <= hi[k] + 1e-4f;
                continue;
            }
            // Where the ray enters and leaves the slab: faces at -1 and 1, start -3 and direction
            // 10 give 0.2 and 0.4. The box is hit while the latest entry is no later than the
            // earliest exit.
            float ta = (lo[k] - oo[k]) / dd[k], tb = (hi[k] - oo[k]) / dd[k];
            if (ta > tb) std::swap(ta, tb);
            t0 = std::max(t0, ta);
            t1 = std::min(t1, tb);
            hit = t0 <= t1;
        }
        if (hit && t0 < bestT) {
            bestT = t0;
            best = it.renderer->object();
        }
    }
    return best;
}

}  // namespace skid
