// The world builder against the game's own world.json (names, tags, triggers, what is shown
// at the start) and against broken copies of it (each error names the file, the field and
// what the field should hold).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "content/DataFiles.h"
#include "content/world/GameWorld.h"
#include "content/world/TrafficRoutes.h"
#include "content/world/WorldData.h"
#include "content/world/WorldScenery.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextLabel.h"
#include "platform/vehicle/GroundSurface.h"

namespace skid {
namespace {

using nlohmann::json;

// Parses the shipped file afresh on each call. If the file cannot be opened, json::parse finds no
// input and throws, so the calling test fails there instead of going on with empty data.
json realWorld() {
    std::ifstream in(assetsDir() + "/data/world.json");
    return json::parse(in);
}

bool isTrigger(SceneObject* o, const std::string& tag) {
    auto* c = o->getComponent<BoxCollider>();
    return o->tag == tag && c && c->isTrigger();
}

// GoogleTest makes a new fixture object for each test, so each world is built into an empty engine
// and nothing carries over between tests.
class GameWorldTest : public ::testing::Test {
protected:
    Engine engine;
};

TEST_F(GameWorldTest, CoursesAreInactiveSetsOfTriggerGatesWithOnlyTheFirstShown) {
    GameWorld w = buildGameWorld(engine, assetsDir() + "/data");
    // These sizes are asserted rather than expected because the loop below uses indexes up to 24;
    // a shorter list has to end the test before it is read past its end.
    ASSERT_EQ(w.levelsObj.size(), 25u);
    ASSERT_EQ(w.checkpoint.size(), 25u);
    ASSERT_EQ(w.spawnpoint.size(), 25u);
    ASSERT_EQ(w.levels.size(), 25u);
    // Drift levels are zero-based indexes, while the object names count from 1: index 3 here is
    // the object called Level4.
    EXPECT_EQ(w.driftlevels, (std::vector<int>{1, 3, 6, 9, 12}));
    EXPECT_FALSE(w.tt_levels.empty());
    // Starts at 0, so the first level passes the comparison whatever its gate count; from then on
    // equal counts are allowed and only a drop fails.
    size_t lastGates = 0;
    for (size_t i = 0; i < 25; ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        EXPECT_EQ(w.levelsObj[i]->name(), "Level" + std::to_string(i + 1));
        EXPECT_FALSE(w.levelsObj[i]->activeSelf());
        SceneObject* set = w.checkpoint[i];
        EXPECT_FALSE(set->activeSelf());
        ASSERT_GE(set->children().size(), 4u);
        for (size_t g = 0; g < set->children().size(); ++g) {
            SceneObject* gate = set->children()[g].get();
            EXPECT_TRUE(isTrigger(gate, "checkpoints")) << gate->path();
            // Only child 0 of a set is switched on. The set itself is off too, so showing a course
            // takes activating the set, and its first gate then appears alone.
            EXPECT_EQ(gate->activeSelf(), g == 0) << gate->path();
        }
        // Harder as they go: never fewer gates than the level before.
        EXPECT_GE(set->children().size(), lastGates);
        lastGates = set->children().size();
        // Membership in driftlevels must agree with two other fields in both directions. For index
        // 3 the target has to be above 0 and the mission has to contain DRIFT; for index 4 the
        // target must not be above 0 and the word must be absent.
        bool drift = std::find(w.driftlevels.begin(), w.driftlevels.end(), int(i)) != w.driftlevels.end();
        EXPECT_EQ(w.levels[i].driftTarget > 0, drift);
        EXPECT_EQ(w.levels[i].mission.find("DRIFT") != std::string::npos, drift) << w.levels[i].mission;
        EXPECT_GT(w.levels[i].startTime, 0);
    }
    // Drift targets rise with the levels that have them.
    for (size_t k = 1; k < w.driftlevels.size(); ++k)
        EXPECT_GT(w.levels[size_t(w.driftlevels[k])].driftTarget,
                  w.levels[size_t(w.driftlevels[k - 1])].driftTarget);

    ASSERT_GE(w.ParkourlvlObj.size(), 3u);
    // Parkour courses may grow beyond three, but each needs its own gate set and spawn point,
    // paired by index.
    ASSERT_EQ(w.parkourcheckpoint.size(), w.ParkourlvlObj.size());
    ASSERT_EQ(w.spawnpoint_parkour.size(), w.ParkourlvlObj.size());
    for (size_t i = 0; i < w.ParkourlvlObj.size(); ++i) {
        EXPECT_EQ(w.ParkourlvlObj[i]->name(), "ParkourlvlObj" + std::to_string(i + 1));
        EXPECT_EQ(w.parkourcheckpoint[i]->children()[0]->tag, "checkpoints");
    }
    EXPECT_GE(w.spawnpoint_freeroam.size(), 10u);
}

TEST_F(GameWorldTest, FreeRoamThingsCarryTheTagsTheCarReactsTo) {
    GameWorld w = buildGameWorld(engine, assetsDir() + "/data");
    for (SceneObject* holder : {w.freeroam, w.allevents_freeroam, w.woodenboxevent, w.trafficMode})
        EXPECT_FALSE(holder->activeSelf()) << holder->name();
    // A multiset keeps duplicates, so count gives the number of objects with a tag, which the
    // minimums below and the speed-trap comparison rely on.
    std::multiset<std::string> tags;
    for (const auto& c : w.freeroam->children()) {
        EXPECT_TRUE(isTrigger(c.get(), c->tag)) << c->path();
        tags.insert(c->tag);
        if (c->tag == "speeddetector") {
            SceneObject* sign = c->findChild("speed");
            ASSERT_TRUE(sign && c->findChild("speed1")) << c->path();
            EXPECT_NE(sign->getComponent<TextLabel>()->text.find(" KMPH"), std::string::npos);
        }
    }
    EXPECT_GE(tags.count("diamond"), 10u);
    EXPECT_GE(tags.count("dollar"), 10u);
    EXPECT_GE(tags.count("speeddetector"), 3u);
    // Each detector object must have its entry in speedTraps. Equal totals, together with the tag
    // check in the loop, catch a detector that was built but not listed.
    ASSERT_EQ(w.speedTraps.size(), tags.count("speeddetector"));
    for (const SpeedTrapSite& t : w.speedTraps) {
        EXPECT_EQ(t.object->tag, "speeddetector");
        EXPECT_GT(t.speed, 0);
        EXPECT_EQ(t.object->findChild("speed")->getComponent<TextLabel>()->text,
                  std::to_string(t.speed) + " KMPH");
    }
    std::set<std::string> events;
    for (const auto& c : w.allevents_freeroam->children()) {
        EXPECT_TRUE(isTrigger(c.get(), c->tag));
        events.insert(c->tag);
    }
    // A set drops duplicates, so several volumes may share a tag, yet an additional tag or a
    // missing one fails the comparison.
    EXPECT_EQ(events, (std::set<std::string>{"driftevent", "timetrail", "parkour", "boxbreak"}));
    ASSERT_GE(w.woodenboxevent->children().size(), 15u);
    for (const auto& box : w.woodenboxevent->children()) {
        EXPECT_TRUE(isTrigger(box.get(), "woodenbox"));
        SceneObject* fx = box->findChild("woodeneffect");
        ASSERT_TRUE(fx);
        EXPECT_FALSE(fx->activeSelf());
    }
    // The sea is a fall-off volume, always there.
    auto destroyers = engine.findWithTag("Destroyer");
    ASSERT_FALSE(destroyers.empty());
    EXPECT_TRUE(isTrigger(destroyers[0], "Destroyer"));
}

// A free-roam run starts at one of the spawn points: nothing there may be taken, trapped or
// offered before the player has driven anywhere.
TEST(WorldDataTest, NothingOfFreeRoamWaitsOnASpawnPoint) {
    const world::WorldData d = world::readWorldData(assetsDir() + "/data/world.json");
    // Measures in the ground plane and ignores height, so a pickup high above a spawn point still
    // counts as close. Offsets of 9 and 8 metres give about 12.04 and pass the limit of 12; 9 and
    // 7 give about 11.4 and fail.
    auto apart = [](Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); };
    for (const world::Placement& s : d.freeroamSpawns) {
        std::string at = "spawn point (" + std::to_string(s.at.x) + ", " + std::to_string(s.at.z) + ")";
        for (const world::Pickup& p : d.pickups) EXPECT_GT(apart(p.at, s.at), 12.0f) << at << ": a " << p.tag;
        for (const world::SpeedTrap& t : d.speedTraps)
            EXPECT_GT(apart(t.where.at, s.at), 12.0f) << at << ": a trap";
        for (const world::EventVolume& e : d.events)
            EXPECT_GT(apart(e.at, s.at), 12.0f) << at << ": " << e.tag;
    }
}

// The flat ground is the land's surface away from the roads and lots, and plain on them.
TEST_F(GameWorldTest, LandOffTheRoadsIsGrassAndTheRoadsArePlain) {
    buildGameWorld(engine, assetsDir() + "/data");
    SceneObject* ground = engine.find("Ground");
    ASSERT_NE(ground, nullptr);
    const world::WorldData data = world::readWorldData(assetsDir() + "/data/world.json");
    const std::vector<world::RoadLine> roads = world::roadLines(data);
    auto inLot = [&](float x, float z) {
        for (const world::Area& a : data.paved)
            if (x >= a.min.x && x <= a.max.x && z >= a.min.z && z <= a.max.z) return true;
        return false;
    };
    int onRoad = 0, offRoad = 0, lots = 0;
    for (float x = data.land.min.x + 5; x < data.land.max.x; x += 37)
        for (float z = data.land.min.z + 5; z < data.land.max.z; z += 41) {
            float off = world::offRoad(roads, x, z);
            std::string_view s = surfaceAt(ground, {x, 0, z});
            // Lots are tested first because a lot may lie far from a road, where the last branch
            // would expect grass. Outside the lots, points with an offset from -0.5 to 6 match no
            // branch: they are too near the road's border to expect one surface or the other.
            if (inLot(x, z)) {
                EXPECT_EQ(s, "") << x << ", " << z << " is in a lot";
                ++lots;
            } else if (off < -0.5f) {
                EXPECT_EQ(s, "") << x << ", " << z << " is on a road";
                ++onRoad;
            } else if (off > 6) {  // clear of the road and of any walk beside it
                EXPECT_EQ(s, "Grass") << x << ", " << z << " is " << off << " m off the road";
                ++offRoad;
            }
        }
    // The checks above sit inside conditions, so these minimums make sure that each kind of ground
    // was really sampled; without them a wrong offset or an empty lot list could pass unseen.
    EXPECT_GT(onRoad, 50);
    EXPECT_GT(offRoad, 500);
    EXPECT_GT(lots, 50);
    // The hills are in the cells' colliders: grass on their slopes, plain on what is built there.
    SceneObject* solid = engine.find("Scenery")->findDescendant("Solid");
    ASSERT_NE(solid, nullptr);
    const world::Terrain land(data.hills);
    int slopes = 0;
    for (const world::Hill& h : data.hills)
        for (float a = 0; a < 6.28f; a += 0.5f) {
            // Samples a circle at half the hill's radius. Angles run from 0 to 6.0 in steps of
            // 0.5, which makes 13 points a hill. The hill's centre is a ground-plane point, so
            // h.at.y holds the world z.
            float x = h.at.x + std::cos(a) * h.radius * 0.5f, z = h.at.y + std::sin(a) * h.radius * 0.5f;
            if (world::offRoad(roads, x, z) < 6) continue;
            float y = land.surface(x, z);
            ASSERT_GT(y, 1.0f);
            EXPECT_EQ(surfaceAt(solid, {x, y, z}), "Grass") << x << ", " << z;
            // Height decides the answer at the same x and z: on the terrain surface it is grass,
            // while 2 metres above it the surface name is empty, as for something built on the
            // hill.
            EXPECT_EQ(surfaceAt(solid, {x, y + 2, z}), "") << "a roof at " << x << ", " << z;
            ++slopes;
        }
    EXPECT_GT(slopes, 20);
}

TEST_F(GameWorldTest, TheLandIsClosedWhereNoSeaMeetsItAndAFloorCatchesWhatFallsPastIt) {
    buildGameWorld(engine, assetsDir() + "/data");
    engine.frame(1.0 / 60);
    const world::WorldData data = world::readWorldData(assetsDir() + "/data/world.json");
    const world::Terrain land(data.hills);
    PhysicsWorld& physics = PhysicsWorld::of(engine);
    const world::Area& a = data.land;
    // Each side holds its two end points and the outward direction. The min.z side has no entry,
    // since the land is expected to be closed only where no sea meets it.
    struct Side {
        const char* name;
        Vec3 from, to, out;  // along the edge, and off the land
    } sides[] = {{"west", {a.min.x, 0, a.min.z}, {a.min.x, 0, a.max.z}, {-1, 0, 0}},
                 {"east", {a.max.x, 0, a.min.z}, {a.max.x, 0, a.max.z}, {1, 0, 0}},
                 {"north", {a.min.x, 0, a.max.z}, {a.max.x, 0, a.max.z}, {0, 0, 1}}};
    int closed = 0;
    // The samples run along the edge without touching either corner. The step gives 322 points a
    // side, so three sides at two heights make 1932 checks, well over the minimum of 1000 at the
    // end.
    for (const Side& side : sides)
        for (float t = 0.002f; t < 1; t += 0.0031f) {
            Vec3 edge = side.from + (side.to - side.from) * t;
            Vec3 in = edge - side.out * 3;
            // A car at the edge, and one jumping over it: each meets something solid.
            for (float up : {0.8f, 12.0f}) {
                // The start height is measured from the terrain under the inner point, so where a
                // hill reaches the edge the ray does not begin inside it.
                Vec3 from = in + Vec3{0, land.surface(in.x, in.z) + up, 0};
                RaycastHit hit;
                ASSERT_TRUE(
                    physics.raycast(from, side.out, hit, 10, PhysicsWorld::kDefaultRaycastLayers, false))
                    << side.name << " edge open at " << edge.x << ", " << edge.z << ", " << up << " m up";
                // Rays start 3 metres inside the edge, so a barrier exactly on it is hit at 3; the
                // limit of 4.5 lets it stand up to 1.5 metres outside.
                EXPECT_LT(hit.distance, 4.5f) << side.name << " at " << edge.x << ", " << edge.z;
                ++closed;
            }
            // Past it, far below, the floor that brings a fallen car back.
            RaycastHit floor;
            // Starts 60 metres off the land at height 30 and looks 500 metres down, to height
            // -470, so the floor must lie above that to be found.
            Vec3 beyond = edge + side.out * 60 + Vec3{0, 30, 0};
            ASSERT_TRUE(physics.raycast(beyond, {0, -1, 0}, floor, 500));
            EXPECT_EQ(floor.object->tag, "Destroyer") << side.name << " at " << edge.x << ", " << edge.z;
            EXPECT_GT(floor.point.y, data.edge.below - 1);
        }
    EXPECT_GT(closed, 1000);
}

// Low quality leaves out only what nothing collides with: the town drives the same at every level.
TEST(GameWorldQualityTest, LowQualityDrawsLessToANearerFogAndKeepsEveryCollider) {
    struct Count {
        size_t drawn = 0, solid = 0;
    };
    // The lambda calls itself, which needs the named std::function type; auto could not be used
    // inside its own initialiser. It adds up mesh indices over the whole subtree, and objects
    // without a mesh add nothing. Box colliders do not enter the solid total.
    std::function<void(const SceneObject&, Count&)> walk = [&](const SceneObject& o, Count& c) {
        if (auto* r = o.getComponent<Renderer>(); r && r->mesh) c.drawn += r->mesh->indices.size();
        if (auto* m = o.getComponent<MeshCollider>(); m && m->mesh()) c.solid += m->mesh()->indices.size();
        for (const auto& ch : o.children()) walk(*ch, c);
    };
    const world::WorldData data = world::readWorldData(assetsDir() + "/data/world.json");
    Count counts[2];
    float fogEnd[2] = {};
    for (int low = 0; low < 2; ++low) {
        Engine e;
        // Quality has to be set before the build, because the meshes and the fog are compared
        // straight after it, with no frame run. A new engine for each pass keeps the two scenes
        // apart.
        renderQuality(e) = low ? RenderQuality::Low : RenderQuality::High;
        buildGameWorld(e, assetsDir() + "/data");
        walk(*e.find("Scenery"), counts[low]);
        fogEnd[low] = renderSettings(e).fogEnd;
    }
    EXPECT_EQ(fogEnd[0], data.fogEnd);
    EXPECT_EQ(fogEnd[1], data.low.fogEnd);
    EXPECT_LT(data.low.fogEnd, data.fogEnd);
    // Low must draw less than 95 percent of the indices: with 100000 at high, at most 94999 pass.
    // Multiplying before dividing keeps the integer maths from losing the fraction.
    EXPECT_LT(counts[1].drawn, counts[0].drawn * 19 / 20);
    EXPECT_EQ(counts[1].solid, counts[0].solid);
}

TEST(WorldDataTest, BadDataNamesTheFileTheFieldAndWhatItShouldHold) {
    // Each case is a label, a change that breaks the data and a piece of the expected message. The
    // piece is searched for inside the text, so it may leave out the file name or the value that
    // was found.
    struct Case {
        const char* what;
        std::function<void(json&)> spoil;
        const char* message;
    } cases[] = {
        {"time as a text", [](json& w) { w["levels"][0]["time"] = "fast"; },
         "world.json: field \"levels[0].time\": expected number, got string"},
        {"negative time", [](json& w) { w["levels"][2]["time"] = -5; },
         "field \"levels[2].time\": expected a number from 1 to 3600, got -5"},
        {"no gates", [](json& w) { w["levels"][3]["gates"] = json::array(); },
         "field \"levels[3].gates\": expected at least 1 gate"},
        {"short gate",
         [](json& w) {
             // The JSON library reads a braced list of plain numbers as an array, so this gate has
             // two elements where four are expected.
             w["levels"][4]["gates"][1]["at"] = {1, 2};
         },
         "field \"levels[4].gates[1].at\": expected an array [x, y, z, heading], got 2 elements"},
        {"negative hint speed", [](json& w) { w["parkour"][0]["gates"][1]["line"][0]["speed"] = -3; },
         "field \"parkour[0].gates[1].line[0].speed\": expected a number from 0 to 200"},
        {"unknown road kind", [](json& w) { w["roads"][0]["kind"] = "runway"; },
         "field \"roads[0].kind\": expected a kind named in \"roadKinds\" (not \"runway\")"},
        {"bad colour", [](json& w) { w["look"]["sky"] = "blue"; },
         "field \"look.sky\": expected a colour \"#rrggbb\", got \"blue\""},
        {"few spawns",
         [](json& w) {
             while (w["spawns"].size() > 5) w["spawns"].erase(w["spawns"].size() - 1);
         },
         "field \"spawns\": expected at least 10 free-roam spawn points"},
        {"drift level out of range", [](json& w) { w["driftlevels"] = {99}; },
         "field \"driftlevels[0]\": expected a level index from 0 to 24, got 99"},
        {"pickup tag", [](json& w) { w["pickups"][0]["tag"] = "ruby"; },
         "field \"pickups[0].tag\": expected \"diamond\" or \"dollar\", not \"ruby\""},
        {"no town", [](json& w) { w.erase("town"); }, "field \"town\": missing"},
        {"unknown facade", [](json& w) { w["town"]["facades"][0] = "marble"; },
         "field \"town.facades[0]\": expected the name of a material"},
        // Absurd numbers: each would have the build eat memory, never end or place things nowhere.
        {"gate far away", [](json& w) { w["levels"][0]["gates"][0]["at"][0] = 1e300; },
         "field \"levels[0].gates[0].at[0]\": the number is too large"},
        {"gate off the map", [](json& w) { w["levels"][0]["gates"][0]["at"][2] = 1e6; },
         "field \"levels[0].gates[0].at[2]\": expected a number from -1500 to 1300, got 1e+06"},
        {"huge land", [](json& w) { w["land"]["max"][0] = 1e7; },
         "field \"land.max[0]\": expected a number from -5000 to 5000"},
        {"tiny cells", [](json& w) { w["cellSize"] = 0.001; },
         "field \"cellSize\": expected a number from 50 to 2000"},
        {"lamps every micron", [](json& w) { w["roadKinds"]["street"]["lampSpacing"] = 1e-6; },
         "field \"roadKinds.street.lampSpacing\": expected 0 (none) or a spacing from 5 metres"},
        {"a town of a million streets", [](json& w) { w["town"]["cols"] = 1000000; },
         "field \"town.cols\": expected a number from 2 to 64"},
        {"a town past the edge", [](json& w) { w["town"]["pitch"] = 900; },
         "field \"town.pitch\": expected a town that ends inside the world"},
        {"not a number", [](json& w) { w["hills"][0]["radius"] = nullptr; },
         "field \"hills[0].radius\": expected number, got null"},
        {"huge ramp", [](json& w) { w["ramps"][0]["length"] = 1e9; },
         "field \"ramps[0].length\": expected a number from 0.5 to 500"},
        {"a park outside the town",
         [](json& w) {
             w["town"]["parks"][0] = {40, 2};
         },
         "field \"town.parks[0][0]\": expected a number from 0 to 7, got 40"},
        {"too many props",
         [](json& w) {
             while (w["props"].size() <= 5000) w["props"].push_back(w["props"][0]);
         },
         "field \"props\": expected at most 5000 elements, got 5001"},
        {"a cloud in space", [](json& w) { w["clouds"][0][1] = 1e5; },
         "field \"clouds[0][1]\": expected a number from -1000 to 1000"},
        // The town's dressing and the world's edge.
        {"opacity over 1", [](json& w) { w["materials"]["water"]["alpha"] = 1.5; },
         "field \"materials.water.alpha\": expected a number from 0 to 1"},
        {"wall under the fence", [](json& w) { w["edge"]["wall"] = 1; },
         "field \"edge.wall\": expected a number from 2.2 to 500"},
        {"floor over the land", [](json& w) { w["edge"]["below"] = 5; },
         "field \"edge.below\": expected a number from -1000 to -20"},
        {"rooftop share", [](json& w) { w["dressing"]["rooftops"] = 2; },
         "field \"dressing.rooftops\": expected a number from 0 to 1"},
        {"crowded furniture", [](json& w) { w["dressing"]["furnitureSpacing"] = 1; },
         "field \"dressing.furnitureSpacing\": expected 0 (none) or a spacing from 5 metres"},
        {"unknown shop front", [](json& w) { w["dressing"]["shopfront"] = "kiosk"; },
         "field \"dressing.shopfront\": expected the name of a material"},
        {"low fog inside out", [](json& w) { w["lowQuality"]["fogEnd"] = 10; },
         "field \"lowQuality.fogEnd\": expected a distance beyond fogStart"},
        {"low rooftop share", [](json& w) { w["lowQuality"]["rooftops"] = -1; },
         "field \"lowQuality.rooftops\": expected a number from 0 to 1"},
        {"landmark kind", [](json& w) { w["landmarks"][0]["kind"] = "pyramid"; },
         "field \"landmarks[0].kind\": expected \"tower\""},
        {"parking bay",
         [](json& w) {
             w["parking"][0] = {1, 2};
         },
         "field \"parking[0]\": expected an array [x, y, z, heading]"},
    };
    const json good = realWorld();
    // The unspoiled data must parse first; otherwise a case could fail for a reason that was in
    // the file already.
    EXPECT_NO_THROW(world::parseWorldData(good.dump(), "world.json"));
    for (const Case& c : cases) {
        // A fresh copy for each case, so that changes do not add up and the parser meets one kind
        // of damage at a time.
        json w = good;
        c.spoil(w);
        try {
            world::parseWorldData(w.dump(), "world.json");
            // Reached only when the parser accepted the broken data. ADD_FAILURE records the
            // failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
    try {
        // Cut-off text needs its own check, since dump writes complete JSON and so no case in the
        // table can produce it.
        world::parseWorldData("{\"cellSize\": ", "world.json");
        ADD_FAILURE() << "broken JSON read";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("world.json: not valid JSON"), std::string::npos) << e.what();
    }
}

TEST_F(GameWorldTest, AMissingFileSaysWhereItWasLookedFor) {
    try {
        buildGameWorld(engine, "/nonexistent/data");
        ADD_FAILURE() << "built from nothing";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/data/world.json"), std::string::npos) << e.what();
    }
    // The failed build must leave no root objects behind, so the file has to be read before the
    // scene is filled, or whatever was made has to be removed again.
    EXPECT_TRUE(engine.roots().empty());
}

}  // namespace
}  // namespace skid
