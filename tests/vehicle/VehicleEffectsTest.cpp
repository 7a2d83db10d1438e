/*
 * Counts the smoke, dust, exhaust puffs and sparks a driven car gives off. The fit helper spawns a
 * car and hands its effects component two particle systems, and the tests then slide the car,
 * change the ground's tag or throw sparks directly. Results are read from the component's own
 * counters and from the particle systems, so both ends of the path are checked.
 */
#include "DriveFixture.h"
#include "platform/render/ParticleSystem.h"
#include "platform/vehicle/VehicleEffects.h"

namespace skid::test {
namespace {

class VehicleEffectsTest : public DriveFixture {
protected:
    VehicleEffects* fit(int car) {
        spawn(car);
        puffs = engine.createObject("Puffs")->addComponent<ParticleSystem>();
        puffs->setCapacity(512);
        sparks = engine.createObject("Sparks")->addComponent<ParticleSystem>();
        fx = vc->object()->addComponent<VehicleEffects>();
        fx->config.dustTags = {"Dirt"};
        fx->puffs = puffs;
        fx->sparks = sparks;
        return fx;
    }
    // Reads a counter by its registered field name, so a renamed field fails when the test runs
    // and not when it is compiled. It needs fit to have been called first.
    int count(const char* field) const {
        return int(typeInfoOf<VehicleEffects>().findField(field)->get(fx).number);
    }

    ParticleSystem *puffs = nullptr, *sparks = nullptr;
    VehicleEffects* fx = nullptr;
};

TEST_F(VehicleEffectsTest, ASlideSmokesOnAsphaltAndRollingOnDirtRaisesDust) {
    fit(3);
    reach(90);
    EXPECT_GT(count("exhaustPuffs"), 0);  // the gearbox shifted up on the way
    // Smoke from the launch is allowed, so it is taken as the baseline for the cruise.
    int launch = count("smokePuffs");
    cruise(90, 1.0);
    EXPECT_EQ(count("smokePuffs"), launch);  // rolling on grip makes no smoke
    drive(1, 1, 0, true);
    run(1.0);
    EXPECT_GT(count("smokePuffs"), 10);
    EXPECT_EQ(count("dustPuffs"), 0);
    EXPECT_GT(puffs->liveCount(), 10);

    engine.find("Ground")->tag = "Dirt";
    cruise(40, 1.0);
    EXPECT_GT(count("dustPuffs"), 10);
}

TEST_F(VehicleEffectsTest, OnlyHardHitsThrowSparksAndNeverMoreThanTheCap) {
    fit(0);
    struct Case {
        float deltaV;
        bool some;
    } cases[] = {
        {0, false}, {fx->config.sparkImpact - 0.1f, false}, {fx->config.sparkImpact, true}, {500, true}};
    for (const Case& c : cases) {
        int n = fx->throwSparks({0, 1, 2}, {0, 0, -1}, c.deltaV);
        EXPECT_EQ(n > 0, c.some) << c.deltaV;
        EXPECT_LE(n, fx->config.maxSparks);
    }
    // No frame runs between the throws, so nothing has died yet: the hit right at the threshold
    // gave 4 sparks and the huge one was cut to the cap.
    EXPECT_EQ(sparks->liveCount(), fx->config.maxSparks + 4);
    // Every spark leaves the surface it struck, none goes into it.
    for (const auto& p : sparks->particles())
        if (p.live()) {
            EXPECT_LT(p.velocity.z, 0);
        }
}

TEST_F(VehicleEffectsTest, WithoutParticleSystemsNothingIsEmitted) {
    fit(3);
    fx->puffs = nullptr;
    fx->sparks = nullptr;
    drive(1, 1, 0, true);
    run(2.0);
    EXPECT_EQ(fx->throwSparks({}, {0, 1, 0}, 100), 0);
    EXPECT_EQ(puffs->emitted() + sparks->emitted(), 0u);
}

}  // namespace
}  // namespace skid::test
