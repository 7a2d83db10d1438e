// Drift scoring per skid section (design section 9): a section laid at speed runs the drift scoring's
// scoring (labels, the per-level store write and read) on top of the platform's recording.
// Against the same sections laid below the drift speed, which the scoring skips at once.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "gameplay/DriftScoring.h"
#include "gameplay/GameManager.h"
#include "gameplay/Playarea.h"
#include "gameplay/PlayerCar.h"
#include "platform/core/Engine.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/SkidmarkTracker.h"

namespace {

// Every allocation of the process, counted: a scored section must make none.
std::atomic<long> g_allocations{0};

}  // namespace

// These replace the global pair, so malloc and free do match here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

struct Scene {
    skid::MemoryPreferenceStore store;
    skid::Prefs::Scope scope{store};
    skid::Engine e;
    skid::SkidmarkTracker* marks = nullptr;
    Scene() {
        {
            skid::Engine::Batch batch(e);
            e.createObject("GameManager")->addComponent<skid::GameManager>();
            e.createObject("Player");  // a stand-in for the placement to find
            skid::SceneObject* h = e.createObject("Playarea");
            auto* hud = h->addComponent<skid::Playarea>();
            for (auto* field : {&hud->DriftLabel, &hud->Bonus_coinsdrift, &hud->TotalDrift_reached})
                *field = e.createObject("Label", h)->addComponent<skid::Text>();
            skid::SceneObject* m = e.createObject("Skidmarks");
            marks = m->addComponent<skid::SkidmarkTracker>();
            m->addComponent<skid::DriftScoring>();
        }
        e.frame(1.0 / 60);
    }
    ~Scene() { e.clear(); }
};

void run(benchmark::State& state, float speed) {
    Scene s;
    skid::PlayerCar::speedOverride = speed;
    int i = 0;
    // The first drift's sections make what the later ones reuse (the marks' room, the labels' texts).
    for (; i < 800; ++i) {
        s.marks->addSkidMark({float(i % 500) * 0.3f, 0, 0}, {0, 1, 0}, 1, 0.3f, -1);
        if ((i + 1) % 400 == 0) s.marks->setSectionCount(0);
    }
    long sections = 0;
    const long before = g_allocations.load();
    for (auto _ : state) {
        int index = s.marks->addSkidMark({float(i % 500) * 0.3f, 0, 0}, {0, 1, 0}, 1, 0.3f, -1);
        benchmark::DoNotOptimize(index);
        ++sections;
        if (++i % 400 == 0) s.marks->setSectionCount(0);  // as a drift's close does
    }
    // The benchmark's own bookkeeping between its batches allocates a handful of times a run.
    state.counters["allocations"] = double(g_allocations.load() - before);
    state.counters["allocs_per_section"] = double(g_allocations.load() - before) / double(sections);
    skid::PlayerCar::speedOverride.reset();
}

void BM_SkidSectionScored(benchmark::State& state) {
    run(state, 60.0f);
}
void BM_SkidSectionBelowDriftSpeed(benchmark::State& state) {
    run(state, 20.0f);
}

}  // namespace

BENCHMARK(BM_SkidSectionScored);
// One batch: no benchmark bookkeeping between batches in the count.
BENCHMARK(BM_SkidSectionScored)->Name("BM_SkidSectionScoredOneBatch")->Iterations(500000);
BENCHMARK(BM_SkidSectionBelowDriftSpeed);
BENCHMARK_MAIN();
