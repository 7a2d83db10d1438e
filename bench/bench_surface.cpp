// The ground surface under a wheel in the game world: every wheel asks it every physics step
// (grip) and every frame (dust). Over the land's whole extent, on and off the roads, against
// the object tag a plain ground answers with.
#include <benchmark/benchmark.h>

#include <random>

#include "content/DataFiles.h"
#include "content/world/GameWorld.h"
#include "content/world/WorldData.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/vehicle/GroundSurface.h"

namespace {

struct World {
    skid::Engine e;
    skid::SceneObject* ground = nullptr;
    std::vector<skid::Vec3> points;
    World() {
        skid::buildGameWorld(e, skid::assetsDir() + "/data");
        ground = e.find("Ground");
        const auto data = skid::world::readWorldData(skid::assetsDir() + "/data/world.json");
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> x(data.land.min.x, data.land.max.x),
            z(data.land.min.z, data.land.max.z);
        for (int i = 0; i < 4096; ++i) points.push_back({x(rng), 0, z(rng)});
    }
};

World& world() {
    static World w;
    return w;
}

void BM_WorldGroundSurface(benchmark::State& state) {
    World& w = world();
    size_t i = 0, grass = 0;
    for (auto _ : state) {
        grass += skid::surfaceAt(w.ground, w.points[i++ & 4095]).size();
    }
    benchmark::DoNotOptimize(grass);
}

void BM_TaggedGround(benchmark::State& state) {
    World& w = world();
    skid::SceneObject* plain = w.e.createObject("Plain");
    size_t i = 0, n = 0;
    for (auto _ : state) n += skid::surfaceAt(plain, w.points[i++ & 4095]).size();
    benchmark::DoNotOptimize(n);
}

}  // namespace

BENCHMARK(BM_WorldGroundSurface)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_TaggedGround)->Unit(benchmark::kNanosecond);
BENCHMARK_MAIN();
