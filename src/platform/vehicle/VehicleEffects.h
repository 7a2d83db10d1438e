#pragma once
// A car's particle effects: tyre smoke from sliding wheels, dust from wheels on loose ground,
// sparks from hard hits and a puff from the exhaust at each gear change. It sits on the car's
// root next to its VehicleController and emits into the scene's particle systems, which the
// game hands it (one for soft puffs, one for sparks); with none it does nothing. Who adds it
// also sets its looks and rates, which are the game's data.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"

namespace skid {

class ParticleSystem;
class SceneObject;
class VehicleController;

// How one kind of particle looks and moves.
struct ParticleLook {
    Color color = Color::white();
    float size = 0.5f, endSize = 1.0f;  // m, at birth and at death
    float life = 1.0f;                  // s
    float gravity = 0;                  // m/s^2 down; negative rises
    float drag = 0;                     // share of the speed lost per second
    float spread = 0.5f;                // random speed added in any direction (m/s)
    float carry = 0.2f;                 // share of the emitter's speed it keeps at birth
};

struct VehicleEffectsConfig {
    ParticleLook smoke;
    float smokeSlip = 0.35f;  // wheel slip (0..1) where smoke starts
    float smokeRate = 30;     // puffs per second per wheel at full slip
    float smokeRise = 0.8f;   // m/s upwards at birth

    ParticleLook dust;
    float dustRate = 20;     // puffs per second per wheel sliding freely
    float dustPerMetre = 1;  // puffs per metre a rolling wheel covers
    float dustRise = 0.6f;
    std::vector<std::string> dustTags;  // tags of the ground objects that are loose

    ParticleLook sparks;
    float sparkImpact = 4;  // change of speed (m/s) below which a hit throws none
    float sparksPerMs = 4;  // sparks per m/s of change above that
    int maxSparks = 40;     // at most per hit
    float sparkSpeed = 7;   // m/s away from the surface

    ParticleLook exhaust;
    int exhaustPuffs = 5;                       // per gear change
    float exhaustSpeed = 2.5f;                  // m/s out of the pipe
    Vec3 exhaustOffset{0.35f, -0.05f, -0.95f};  // from the rear axle's middle, in the car's frame
};

class VehicleEffects : public ComponentOf<VehicleEffects> {
    SKID_COMPONENT(VehicleEffects)
public:
    VehicleEffectsConfig config;
    Handle<ParticleSystem> puffs;   // smoke, dust and exhaust
    Handle<ParticleSystem> sparks;  // sparks

    // Whether a ground surface is loose (one of the dust tags).
    bool looseGround(std::string_view surface) const;
    // Throws sparks for a hit at `point` whose surface faces along `normal`, with a change of
    // speed of `deltaV` m/s; returns how many.
    int throwSparks(Vec3 point, Vec3 normal, float deltaV);
    void exhaustPuff();

    void awake() override;
    void update() override;
    void onCollisionEnter(const Collision& c) override;
    static void describe(TypeBuilder<VehicleEffects>& t);

private:
    void emitPuff(ParticleSystem& into, const ParticleLook& look, Vec3 at, Vec3 velocity);
    Vec3 jitter(float amount);
    float random01();

    Handle<VehicleController> car_;
    int lastGear_ = 0;
    float carry_[4] = {};           // fractions of a puff owed per wheel
    Xorshift32 dice_{0x9e3779b9u};  // their own dice, so they never shift the game's seeded draws
    int smokePuffs_ = 0, dustPuffs_ = 0, sparksThrown_ = 0, exhaustPuffs_ = 0;  // for the inspector
    float hardestHit_ = 0;                                                      // m/s
};

}  // namespace skid
