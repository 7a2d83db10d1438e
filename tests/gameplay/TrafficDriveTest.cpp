// The traffic of traffic mode driven for five minutes headless: every car keeps to the roads,
// stays on its wheels and keeps moving, unless it stopped for good at a stop volume or an
// obstacle; every template takes part. Prints what each kind of car did.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>

#include "content/DataFiles.h"
#include "content/world/TrafficRoutes.h"
#include "gameplay/CreateAIplayers.h"
#include "gameplay/MovingAICar.h"
#include "main/PlayLaunch.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "shell/GameFixture.h"

namespace skid::test {
namespace {

// What the looks at one car add up to. Logs and handles are filled in the same order, so index i
// means the same car in both for the whole test.
struct CarLog {
    std::string kind;
    float worstOffRoad = 0;  // metres beyond a road's edge, at worst
    bool flipped = false;
    double stuckFor = 0, longestStuck = 0;  // seconds below walking pace while driving
    float travelled = 0;
    Vec3 last;
};

TEST(TrafficDrive, EveryTemplateDrivesItsLoopForFiveMinutes) {
    GameFixture f(false);
    AppOptions options;
    options.play = AppOptions::PlayMode::Traffic;
    // Seeded before the launch, because the spawned templates are drawn at random. The check below
    // that all 11 kinds appear holds for this seed, and another may leave one out.
    f.engine.seed(7);
    ASSERT_TRUE(PlayLaunch::start(f.engine, options));
    f.frames(2);
    const auto roads = world::roadLines(world::readWorldData(assetsDir() + "/data/world.json"));

    std::vector<MovingAICar*> cars = f.engine.findComponents<MovingAICar>(true);
    ASSERT_GE(cars.size(), 40u);
    // Handles are kept instead of the raw pointers so that a car destroyed during the run shows up
    // as null and fails the assertion in the loop, rather than being read after it is gone.
    std::vector<Handle<MovingAICar>> handles(cars.begin(), cars.end());
    std::vector<CarLog> logs(cars.size());
    std::set<std::string> kinds;
    for (size_t i = 0; i < cars.size(); ++i) {
        // The parent's name tells the kind, so cars made from one template fall together in the
        // report.
        logs[i].kind = cars[i]->object()->parent()->name();
        logs[i].last = cars[i]->transform().position();
        kinds.insert(logs[i].kind);
    }
    EXPECT_EQ(kinds.size(), 11u) << "every template spawns with this seed";

    const double dt = 1.0 / 60;
    // Run before the looks begin, so the time spent parked is not counted as being held up.
    f.seconds(3);  // parked for 2 s, then away
    for (long frame = 0; frame < 5 * 60 * 60; ++frame) {
        f.engine.frame(dt);
        // The simulation still advances every frame; only the measuring is thinned out. The 18000
        // frames give 1200 looks, 15 frames or 0.25 s apart, which is the amount stuckFor grows
        // by. Change the two together.
        if (frame % 15) continue;  // a look four times a second
        for (size_t i = 0; i < handles.size(); ++i) {
            MovingAICar* c = handles[i].get();
            ASSERT_NE(c, nullptr);
            CarLog& l = logs[i];
            Vec3 p = c->transform().position();
            // Adds the straight line between two looks, which cuts bends slightly short, so the
            // total errs on the low side. The first look also takes in the three seconds driven
            // before the loop.
            l.travelled += (p - l.last).length();
            l.last = p;
            float off = world::offRoad(roads, p.x, p.z);
            l.worstOffRoad = std::max(l.worstOffRoad, off);
            // An up vector below 0.5 means a tilt of more than 60 degrees. The flag is never
            // cleared, so a car that rolls and lands on its wheels again still fails.
            if (c->transform().up().y < 0.5f && !l.flipped) {
                l.flipped = true;
            }
            Rigidbody* rb = c->Myrigidbody.get();
            bool slow = rb && rb->velocity().length() < 1.0f;
            // Only an unbroken hold-up counts: one look at 1 m/s or faster, or a stop for good,
            // sets the time back to zero. Eighty slow looks in a row make 20 s, which is enough to
            // fail the check below.
            if (slow && c->stopped == MovingAICar::Stop::None)
                l.stuckFor += 0.25;
            else
                l.stuckFor = 0;
            l.longestStuck = std::max(l.longestStuck, l.stuckFor);
        }
    }

    // The map keeps the kinds sorted by name, so the report's rows come in the same order on each
    // run.
    std::map<std::string, std::vector<size_t>> byKind;
    for (size_t i = 0; i < logs.size(); ++i) byKind[logs[i].kind].push_back(i);
    int atVolume = 0, byObstacle = 0;
    for (const auto& [kind, idx] : byKind) {
        float worst = 0, km = 0;
        double stuck = 0;
        int flips = 0;
        for (size_t i : idx) {
            worst = std::max(worst, logs[i].worstOffRoad);
            km += logs[i].travelled / 1000;
            stuck = std::max(stuck, logs[i].longestStuck);
            flips += logs[i].flipped;
        }
        std::printf(
            "%-22s cars %2zu  driven %6.2f km  worst off-road %5.2f m  flips %d  longest hold-up %5.1f s\n",
            kind.c_str(), idx.size(), double(km), double(worst), flips, stuck);
    }
    for (size_t i = 0; i < handles.size(); ++i) {
        MovingAICar* c = handles[i].get();
        const CarLog& l = logs[i];
        // Each comparison adds 0 or 1, so a car is counted under one reason at most. That lets the
        // summary below get the cars still driving by subtracting both counts from the total.
        atVolume += c->stopped == MovingAICar::Stop::Volume;
        byObstacle += c->stopped == MovingAICar::Stop::Obstacle;
        EXPECT_LE(l.worstOffRoad, 0.5f) << l.kind << " " << i << " left the road";
        EXPECT_FALSE(l.flipped) << l.kind << " " << i << " rolled over";
        EXPECT_LT(l.longestStuck, 20.0) << l.kind << " " << i << " was held up (a pile-up)";
        // A car that stopped for good is excused the distance, since it may have stopped early,
        // but not the road, rollover and hold-up checks above.
        if (c->stopped == MovingAICar::Stop::None) {
            EXPECT_GT(l.travelled, 400.0f) << l.kind << " " << i << " did not drive a lap";
        }
    }
    std::printf("%zu cars: %d stopped at the stop volume, %d at the obstacle, %zu still driving\n",
                handles.size(), atVolume, byObstacle, handles.size() - size_t(atVolume + byObstacle));
    EXPECT_EQ(atVolume, 1) << "the one loop that runs through the stop volume";
    EXPECT_EQ(byObstacle, 1) << "the one loop that runs into the road works";
}

// Every template at every spawn point (a run draws one per point at random): each must come to
// rest standing on the road there, on its wheels, not sunk into the ground beside it.
TEST(TrafficDrive, EveryTemplateStandsOnTheRoadAtEverySpawnPoint) {
    GameFixture f(false);
    AppOptions options;
    options.play = AppOptions::PlayMode::Traffic;
    ASSERT_TRUE(PlayLaunch::start(f.engine, options));
    f.frames(2);
    const auto roads = world::roadLines(world::readWorldData(assetsDir() + "/data/world.json"));
    std::vector<CreateAIplayers*> spawners = f.engine.findComponents<CreateAIplayers>(true);
    ASSERT_FALSE(spawners.empty());
    // The launch has already filled the spawn points. Its cars are removed by their parents, so
    // the whole vehicle goes and each point is free for the template under test.
    for (MovingAICar* c : f.engine.findComponents<MovingAICar>(true)) f.engine.destroy(c->object()->parent());
    f.frames(1);
    // The ground is what a ray from above finds first, the cars' own layers left out.
    const uint32_t ground = PhysicsWorld::kDefaultRaycastLayers &
                            ~((1u << MovingAICar::kBodyLayer) | (1u << MovingAICar::kMeetsBodyLayer) |
                              (1u << MovingAICar::kWheelLayer));
    int placed = 0;
    // Template numbers start at 1, while the spawn points are indexed from 0. One template is
    // placed at all the points at once, and a spawn that returns null is skipped here and simply
    // missing from the final count.
    for (int n = 1; n <= CreateAIplayers::kTemplates; ++n) {
        std::vector<std::pair<Handle<MovingAICar>, Vec3>> cars;
        for (CreateAIplayers* s : spawners)
            for (size_t i = 0; i < s->Allvehicles.size(); ++i)
                if (MovingAICar* c = s->spawn(i, n))
                    cars.emplace_back(c, s->Allvehicles[i]->transform().position());
        f.seconds(1.9);  // come to rest, parked (they drive off at 2 s)
        for (auto& [h, spawnAt] : cars) {
            MovingAICar* c = h.get();
            ASSERT_NE(c, nullptr);
            Vec3 p = c->transform().position();
            RaycastHit hit;
            // The ray starts 30 m above the car and is 60 m long, so it reaches 30 m below it. A
            // car that sank is therefore still measured against the ground above it.
            bool found =
                PhysicsWorld::of(f.engine).raycast(p + Vec3{0, 30, 0}, {0, -1, 0}, hit, 60, ground, false);
            std::string where = c->object()->parent()->name() + " (template " + std::to_string(n) +
                                ") spawned at (" + std::to_string(int(spawnAt.x)) + ", " +
                                std::to_string(int(spawnAt.z)) + ")";
            ASSERT_TRUE(found) << where << ": no ground under it";
            // Together with the next check this allows a band around the ground: with ground at
            // height 5, the car's origin must lie between 4 and 7.
            EXPECT_GT(p.y, hit.point.y - 1.0f)
                << where << " sank " << hit.point.y - p.y << " m into the ground";
            EXPECT_LT(p.y, hit.point.y + 2.0f) << where << " is not on the ground";
            // Stricter than the rollover limit of the driving test: 0.9 allows a lean of about 26
            // degrees.
            EXPECT_GT(c->transform().up().y, 0.9f) << where << " is not on its wheels";
            EXPECT_LE(world::offRoad(roads, p.x, p.z), 0.5f) << where << " is off the road";
            ++placed;
        }
        // Clears the points for the next template. The handle is tested first because a car may
        // already be gone, and the spawners' own lists are emptied so that they do not carry over
        // the destroyed cars.
        for (auto& [h, spawnAt] : cars)
            if (MovingAICar* c = h.get()) f.engine.destroy(c->object()->parent());
        for (CreateAIplayers* s : spawners) s->Allmovingvehilces.clear();
        f.frames(1);
    }
    // Guards against spawns that quietly returned null: 11 templates at 40 points or more make at
    // least 440 cars that passed through the checks.
    EXPECT_GE(placed, 11 * 40);
}

}  // namespace
}  // namespace skid::test
