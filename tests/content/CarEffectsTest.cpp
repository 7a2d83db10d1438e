/*
 * Reads the table of car effects, both as shipped and in damaged forms, and checks how the effects
 * are attached to a car. The parser reports a bad value by throwing a DataError whose text names
 * the field, and the tests look for that name.
 */
#include <gtest/gtest.h>

#include "content/CarEffects.h"
#include "content/DataFiles.h"
#include "platform/core/Engine.h"
#include "platform/render/ParticleSystem.h"

namespace skid {
namespace {

TEST(CarEffectsTest, TheShippedTableReadsAndTheParticlesComeOncePerScene) {
    CarEffects::Table t = CarEffects::parse(loadDataFile("effects.json").root());
    EXPECT_GT(t.puffPool, 0);
    EXPECT_GT(t.car.smokeRate, 0);
    EXPECT_FALSE(t.car.dustTags.empty());
    EXPECT_GT(t.car.maxSparks, 0);

    Engine e;
    SceneObject* car = e.createObject("Player");
    VehicleEffects* fx = CarEffects::add(*car);
    EXPECT_TRUE(fx->puffs && fx->sparks);
    // A second set would double the particles, so the call must return the same pointer.
    EXPECT_EQ(CarEffects::add(*car), fx);  // a second call keeps the car's effects
    // The two are the puffs and the sparks.
    EXPECT_EQ(e.findComponents<ParticleSystem>(false).size(), 2u);
}

TEST(CarEffectsTest, ADamagedTableNamesTheField) {
    // A complete table with small values; each case below spoils one entry, so the error can have
    // only one cause.
    const std::string good = R"({"pools": {"puffs": 10, "sparks": 10},
        "smoke": {"colour": "#ffffff", "size": 1, "endSize": 2, "life": 1, "slip": 0.4, "rate": 5},
        "dust": {"colour": "#ffffff", "size": 1, "endSize": 2, "life": 1, "rate": 5, "perMetre": 1,
                 "groundTags": ["Dirt"]},
        "sparks": {"colour": "#ffffff", "size": 1, "endSize": 2, "life": 1, "minImpact": 3, "perMs": 2,
                   "max": 10, "speed": 5},
        "exhaust": {"colour": "#ffffff", "size": 1, "endSize": 2, "life": 1, "puffs": 3, "speed": 2,
                    "offset": [0, 0, -1]}})";
    // Proves the base text good first, or every case below could fail for a reason of its own.
    EXPECT_NO_THROW(CarEffects::parse(JsonFile::parse(good, "effects.json").root()));
    struct Case {
        const char* from;
        const char* to;
        const char* named;
    } cases[] = {
        {R"("puffs": 10)", R"("puffs": 0)", "pools.puffs"},
        {R"("slip": 0.4)", R"("slip": 4)", "smoke.slip"},
        {R"("groundTags": ["Dirt"])", R"("groundTags": [3])", "dust.groundTags[0]"},
        {R"("max": 10)", R"("max": "many")", "sparks.max"},
        {R"("offset": [0, 0, -1])", R"("offset": [0, -1])", "exhaust.offset"},
    };
    for (const Case& c : cases) {
        std::string text = good;
        // The search text must match the table letter for letter, spaces included: if it is not
        // found, replace throws std::out_of_range and the test fails.
        text.replace(text.find(c.from), std::string(c.from).size(), c.to);
        try {
            CarEffects::parse(JsonFile::parse(text, "effects.json").root());
            // Reached only when the parser accepts the damaged value. Another type of exception is
            // not caught here and also fails the test.
            ADD_FAILURE() << c.to << " was taken";
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
    // A bad colour is its own case: the same text appears in every look.
    std::string text = good;
    // Only the first colour, the one for smoke, is replaced; 7 is the length of the text taken
    // out.
    text.replace(text.find("#ffffff"), 7, "white");
    EXPECT_THROW(CarEffects::parse(JsonFile::parse(text, "effects.json").root()), DataError);
}

}  // namespace
}  // namespace skid
