#include "platform/vehicle/SkidmarkTracker.h"

#include <algorithm>
#include <climits>

#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/vehicle/SkidmarkListener.h"

namespace skid {

SKID_REGISTER_COMPONENT(SkidmarkTracker)

Handle<SkidmarkTracker> SkidmarkTracker::instance;
std::function<bool()> SkidmarkTracker::linkAllowed;

namespace {
constexpr float kLift = 0.02f;  // above the road, so the mark does not flicker into it
}

SkidmarkTracker* SkidmarkTracker::forWheels() {
    SkidmarkTracker* t = instance.get();
    if (!t || !t->isActiveAndEnabled()) return nullptr;
    if (linkAllowed && !linkAllowed()) return nullptr;
    return t;
}

void SkidmarkTracker::awake() {
    sections_.assign(kMaxSections, Section{});
    dirty_.reserve(256);
    mesh_ = std::make_shared<Mesh>();
    mesh_->name = "skidmarks";
    // Four corners and two triangles per section, all laid out now: adding a section only
    // overwrites numbers.
    mesh_->vertices.assign(size_t(kMaxSections) * 4, Vertex{{}, {0, 1, 0}, {0, 0}});
    mesh_->indices.resize(size_t(kMaxSections) * 6);
    for (uint32_t i = 0; i < uint32_t(kMaxSections); ++i) {
        uint32_t v = i * 4;
        uint32_t* idx = &mesh_->indices[size_t(i) * 6];
        idx[0] = v;
        idx[1] = v + 2;
        idx[2] = v + 1;
        idx[3] = v + 1;
        idx[4] = v + 2;
        idx[5] = v + 3;
    }
    mesh_->touch();
    Renderer* r = object()->getComponent<Renderer>();
    if (!r) r = object()->addComponent<Renderer>();
    r->mesh = mesh_;
    r->castShadows = false;
    if (!r->sharedMaterial()) {
        auto m = std::make_shared<Material>("Skidmarks", ShaderKind::Transparent);
        m->setColor(Color{0.05f, 0.05f, 0.05f, 0.6f});
        m->renderQueue = 3000;
        r->setSharedMaterial(m);
    }
}

void SkidmarkTracker::start() {
    instance = this;
}

void SkidmarkTracker::onDestroy() {
    if (instance.get() == this || !instance) instance.reset();
}

int SkidmarkTracker::addSkidMark(Vec3 position, Vec3 normal, float intensity, float width, int lastIndex) {
    if (sections_.empty()) return -1;  // not awake yet
    int index = next_;
    Section& s = sections_[size_t(index)];
    s.position = position + normal * kLift;
    s.normal = normal;
    s.intensity = std::clamp(intensity, 0.0f, 1.0f);
    s.serial = ++total_;
    s.lastIndex = -1;
    Vec3 across;
    if (lastIndex >= 0 && lastIndex < kMaxSections && lastIndex != index &&
        sections_[size_t(lastIndex)].serial) {
        const Section& prev = sections_[size_t(lastIndex)];
        Vec3 dir = s.position - prev.position;
        across = normal.cross(dir).normalized();
        s.lastIndex = lastIndex;
    }
    if (across.length() < 0.5f) across = normal.cross(Vec3::forward()).normalized();
    if (across.length() < 0.5f) across = Vec3::right();
    s.left = s.position - across * (width * 0.5f);
    s.right = s.position + across * (width * 0.5f);
    next_ = (next_ + 1) % kMaxSections;
    if (sectionCount_ < INT_MAX) ++sectionCount_;
    dirty_.push_back(index);
    tellListeners([this, index](SkidmarkListener& l) { l.skidSectionAdded(*this, index); });
    return index;
}

void SkidmarkTracker::writeQuad(int index) {
    const Section& s = sections_[size_t(index)];
    Vertex* v = &mesh_->vertices[size_t(index) * 4];
    if (s.lastIndex < 0) {
        // The first section of a mark has nothing to join to yet: an empty quad.
        for (int i = 0; i < 4; ++i) v[i] = {s.position, s.normal, {0, 0}};
        return;
    }
    const Section& prev = sections_[size_t(s.lastIndex)];
    v[0] = {prev.left, prev.normal, {0, prev.intensity}};
    v[1] = {prev.right, prev.normal, {1, prev.intensity}};
    v[2] = {s.left, s.normal, {0, s.intensity}};
    v[3] = {s.right, s.normal, {1, s.intensity}};
}

void SkidmarkTracker::lateUpdate() {
    if (dirty_.empty()) return;
    for (int i : dirty_) writeQuad(i);
    if (total_ - boundsFrom_ >= uint64_t(kMaxSections)) {
        // A lap of the ring has been overwritten since the bounds were last measured: measure
        // them again, so they shrink to the marks that are left.
        mesh_->touch();
        boundsFrom_ = total_;
    } else {
        // Otherwise they only grow by the new quads; measuring the whole ring each frame cost
        // more than the rest of a frame with one car.
        for (int i : dirty_) {
            const Vertex* v = &mesh_->vertices[size_t(i) * 4];
            for (int k = 0; k < 4; ++k) {
                Vec3 p = v[k].position;
                Vec3& lo = mesh_->boundsMin;
                Vec3& hi = mesh_->boundsMax;
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
            }
        }
        ++mesh_->version;
    }
    dirty_.clear();
    ++rebuilds_;
    tellListeners([this](SkidmarkListener& l) { l.skidFrameEnded(*this); });
}

template <class F>
void SkidmarkTracker::tellListeners(F&& f) {
    // By index and without a copy: this runs per section, and components are only ever added
    // (at the end) or removed at the end of the frame, never in the middle of it.
    const auto& comps = object()->components();
    const size_t n = comps.size();
    for (size_t i = 0; i < n && i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (auto* l = dynamic_cast<SkidmarkListener*>(c)) f(*l);
    }
}

void SkidmarkTracker::describe(TypeBuilder<SkidmarkTracker>& t) {
    t.field("sectionCount", [](const SkidmarkTracker& s) { return FieldValue::ofNumber(s.sectionCount()); });
    t.field("totalSections",
            [](const SkidmarkTracker& s) { return FieldValue::ofNumber(double(s.totalSections())); });
    t.op("SetSectionCount", ArgKind::Int,
         [](SkidmarkTracker& s, const Value& v) { s.setSectionCount(std::get<int>(v)); });
    t.instance(&SkidmarkTracker::instance);
}

}  // namespace skid
