/*
 * Runs a fixed pool of particles as a ring and gives the RenderList their current size and alpha.
 * awake prepares the pool and a hidden Renderer that supplies mesh and material; emit fills the
 * slot at next_, and update ages and moves the pool through step. The engine-wide budget limits
 * how much of the ring emit uses, while live_ tracks the slots still alive.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace skid {

SKID_REGISTER_COMPONENT(ParticleSystem)

namespace {

struct ParticleBudgetService {
    explicit ParticleBudgetService(Engine&) {}
    float share = 1.0f;
};

}  // namespace

float& particleBudget(Engine& e) {
    return e.subsystem<ParticleBudgetService>().share;
}

void ParticleSystem::awake() {
    // A capacity set before waking is kept.
    if (pool_.empty()) setCapacity(kDefaultCapacity);
    Renderer* r = object()->getComponent<Renderer>();
    if (!r) r = object()->addComponent<Renderer>();
    if (!r->mesh) r->mesh = Mesh::plane();
    r->visible = false;  // the quads are drawn per particle, never one at the object
    r->castShadows = false;
    if (!r->sharedMaterial()) {
        auto m = std::make_shared<Material>("Particles", ShaderKind::Unlit);
        m->renderQueue = 3000;
        r->setSharedMaterial(m);
    }
}

void ParticleSystem::setCapacity(int slots) {
    pool_.assign(size_t(std::clamp(slots, 1, kMaxCapacity)), Particle{});
    live_ = 0;
    next_ = 0;
}

int ParticleSystem::activeCapacity() const {
    float share = std::clamp(particleBudget(engine()), 0.0f, 1.0f);
    // NaN passes through the clamp, as its comparisons are false; it then counts as a full share.
    if (!std::isfinite(share)) share = 1.0f;
    return std::min(int(pool_.size()), int(std::lround(float(pool_.size()) * share)));
}

bool ParticleSystem::emit(const ParticleSpawn& s) {
    int cap = activeCapacity();
    // Written as a negation so that a NaN life is refused too.
    if (cap <= 0 || !(s.life > 0)) return false;
    if (next_ >= cap) next_ = 0;  // the budget shrank
    Particle& p = pool_[size_t(next_)];
    // Tested before the slot is overwritten: replacing a live particle leaves the count as it was.
    if (!p.live()) ++live_;
    p.position = s.position;
    p.velocity = s.velocity;
    p.color = s.color;
    p.size = std::max(0.0f, s.size);
    p.endSize = std::max(0.0f, s.endSize);
    p.age = 0;
    p.life = s.life;
    p.gravity = s.gravity;
    p.drag = std::clamp(s.drag, 0.0f, 50.0f);
    // A spin from the serial: cheap, and the same run after run.
    p.spin = float((emitted_ * 2654435761u) % 6283u) * 0.001f;
    ++emitted_;
    next_ = (next_ + 1) % cap;
    return true;
}

void ParticleSystem::step(float dt) {
    if (live_ == 0 || !(dt > 0)) return;
    int live = 0;
    for (Particle& p : pool_) {
        if (!p.live()) continue;
        p.age += dt;
        // A particle that dies in this step is neither moved nor counted.
        if (!p.live()) continue;
        p.velocity.y -= p.gravity * dt;
        // The floor at zero stops strong drag over a long step from reversing the motion.
        p.velocity = p.velocity * std::max(0.0f, 1.0f - p.drag * dt);
        p.position += p.velocity * dt;
        ++live;
    }
    live_ = live;
}

void ParticleSystem::clear() {
    // Equal age and life make live() false. emitted_ runs on, so spins do not restart.
    for (Particle& p : pool_) p.age = p.life = 0;
    live_ = 0;
    next_ = 0;
}

float ParticleSystem::sizeOf(const Particle& p) {
    // Quick growth that slows: a puff billows out, then drifts.
    float t = std::clamp(p.progress(), 0.0f, 1.0f);
    // From 0.5 to 1.0, half a life gives 0.5 + 0.5 * 0.75 = 0.875.
    return p.size + (p.endSize - p.size) * (1.0f - (1.0f - t) * (1.0f - t));
}

float ParticleSystem::alphaOf(const Particle& p) {
    float t = std::clamp(p.progress(), 0.0f, 1.0f);
    // In over the first twentieth of its life (no pop), out over the rest.
    return p.color.a * std::min(1.0f, t * 20.0f) * (1.0f - t);
}

void ParticleSystem::update() {
    step(float(engine().time().deltaTime));
}

void ParticleSystem::describe(TypeBuilder<ParticleSystem>& t) {
    t.field("liveCount", [](const ParticleSystem& p) { return FieldValue::ofNumber(p.liveCount()); });
    t.field("emitted", [](const ParticleSystem& p) { return FieldValue::ofNumber(double(p.emitted())); });
    t.field("capacity", [](const ParticleSystem& p) { return FieldValue::ofNumber(p.capacity()); });
}

}  // namespace skid
