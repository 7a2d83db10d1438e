// Drift scoring per skid section (design section 9): a section laid at speed runs the drift scoring's
// scoring (labels, the per-level store write and read) on top of the platform's recording.
// Against the same sections laid below the drift speed, which the scoring skips at once.
#include <benchmark/benchmark.h>

#include "gameplay/DriftScoring.h"
#include "gameplay/GameManager.h"
#include "gameplay/Playarea.h"
#include "gameplay/PlayerCar.h"
#include "platform/core/Engine.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/SkidmarkTracker.h"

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
    for (auto _ : state) {
        int index = s.marks->addSkidMark({float(i % 500) * 0.3f, 0, 0}, {0, 1, 0}, 1, 0.3f, -1);
        benchmark::DoNotOptimize(index);
        if (++i % 400 == 0) s.marks->setSectionCount(0);  // as a drift's close does
    }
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
BENCHMARK(BM_SkidSectionBelowDriftSpeed);
BENCHMARK_MAIN();
