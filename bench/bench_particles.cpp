// The particle pool: one frame's update of a full pool, and collecting it for drawing (the
// camera-facing quads the render list makes, sorted among the scene's transparent items).
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderList.h"

namespace {

struct Pool {
    skid::Engine e;
    skid::ParticleSystem* ps = nullptr;
    explicit Pool(int slots) {
        e.createObject("Camera")->addComponent<skid::Camera>()->farClip = 500;
        ps = e.createObject("Smoke")->addComponent<skid::ParticleSystem>();
        ps->setCapacity(slots);
        for (int i = 0; i < slots; ++i) {
            skid::ParticleSpawn s;
            s.position = {float(i % 17) - 8, 1, 5 + float(i % 23)};
            s.velocity = {0.1f, 0.8f, -0.2f};
            s.life = 1e6f;  // live for the whole run
            s.gravity = -0.4f;
            s.drag = 1.4f;
            ps->emit(s);
        }
    }
    ~Pool() { e.clear(); }
};

void BM_ParticleUpdate(benchmark::State& state) {
    Pool pool(int(state.range(0)));
    for (auto _ : state) {
        pool.ps->step(1.0f / 60);
        benchmark::DoNotOptimize(pool.ps->liveCount());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ParticleUpdate)->Arg(256)->Arg(1024)->Arg(4096);

void BM_ParticleCollect(benchmark::State& state) {
    Pool pool(int(state.range(0)));
    skid::RenderList list;
    for (auto _ : state) {
        list.build(pool.e, 16.0f / 9.0f);
        benchmark::DoNotOptimize(list.items().size());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ParticleCollect)->Arg(256)->Arg(1024);

}  // namespace

BENCHMARK_MAIN();
