#pragma once
// A pool of short-lived camera-facing quads (smoke, dust, sparks) that grow and fade. The pool
// is a ring of fixed size made when the system wakes: emitting overwrites the oldest slot, so
// nothing is allocated per particle and a burst never grows memory. The quads are drawn by the
// RenderList, one transparent item each, with the mesh and material of the Renderer that the
// system puts on its object (that Renderer is hidden: it never draws at the object itself).
// Particles live in world space and know nothing of what emitted them.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace skid {

class Engine;
class Renderer;

// What an emitter asks for: one particle.
struct ParticleSpawn {
    Vec3 position, velocity;
    Color color = Color::white();  // its alpha is the alpha at full strength
    float size = 0.5f;             // width at birth (m)
    float endSize = 1.0f;          // width when it dies (m)
    float life = 1.0f;             // seconds
    float gravity = 0;             // m/s^2 downwards; negative rises
    float drag = 0;                // share of the velocity lost per second
};

// The share of every pool that may be live at once, 0..1: a quality level lowers it. One per
// engine, 1 until someone sets it.
float& particleBudget(Engine& e);

class ParticleSystem : public ComponentOf<ParticleSystem> {
    SKID_COMPONENT(ParticleSystem)
public:
    static constexpr int kMaxCapacity = 4096;

    struct Particle {
        Vec3 position, velocity;
        Color color;
        float size = 0, endSize = 0;
        float age = 0, life = 0;  // dead once age >= life
        float gravity = 0, drag = 0;
        float spin = 0;  // radians about the view axis, so neighbours do not look stamped
        bool live() const { return age < life; }
        float progress() const { return life > 0 ? age / life : 1.0f; }
    };

    static constexpr int kDefaultCapacity = 256;

    // Makes the pool this many slots (1..kMaxCapacity), dropping what is live: for setting up,
    // not for every frame.
    void setCapacity(int slots);
    int capacity() const { return int(pool_.size()); }
    // Sparks: quads drawn stretched along their motion, this many seconds of travel long.
    float stretch = 0;
    // Quads nearer the eye than this (m) fade out, gone at 40 % of it: up close they would
    // cover the screen, which is what costs a software rasteriser most, and hide the view.
    float nearFade = 5.0f;

    // Adds a particle; false when the budget allows none. A full pool drops its oldest.
    bool emit(const ParticleSpawn& s);
    // Moves, grows and ages every live particle by `dt` seconds.
    void step(float dt);
    void clear();

    int liveCount() const { return live_; }
    // Slots that may be live under the engine's budget.
    int activeCapacity() const;
    // Every slot of the pool, live or not (check Particle::live()).
    const std::vector<Particle>& particles() const { return pool_; }
    // The quad's current width and alpha.
    static float sizeOf(const Particle& p);
    static float alphaOf(const Particle& p);
    uint64_t emitted() const { return emitted_; }

    void awake() override;
    void update() override;
    static void describe(TypeBuilder<ParticleSystem>& t);

private:
    std::vector<Particle> pool_;
    int next_ = 0;
    int live_ = 0;
    uint64_t emitted_ = 0;
};

}  // namespace skid
