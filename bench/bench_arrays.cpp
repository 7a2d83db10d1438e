// The array encoding round trip for one per-car record of 20 elements: encode to the
// stored text and decode it back, alone and through a store.
#include <benchmark/benchmark.h>

#include "platform/store/MemoryPreferenceStore.h"
#include "state/PreferenceArrays.h"

namespace {

using skid::PreferenceArrays;

void BM_IntArrayRoundTrip(benchmark::State& state) {
    std::vector<int32_t> values(20, 85);
    std::string error;
    for (auto _ : state) {
        std::string text = PreferenceArrays::encodeInts(values);
        auto back = PreferenceArrays::decodeInts(text, error);
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_IntArrayRoundTrip);

void BM_FloatArrayRoundTrip(benchmark::State& state) {
    std::vector<float> values(20, 0.2f);
    std::string error;
    for (auto _ : state) {
        std::string text = PreferenceArrays::encodeFloats(values);
        auto back = PreferenceArrays::decodeFloats(text, error);
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_FloatArrayRoundTrip);

void BM_BoolArrayRoundTrip(benchmark::State& state) {
    std::vector<bool> values(20, false);
    values[3] = true;
    std::string error;
    for (auto _ : state) {
        std::string text = PreferenceArrays::encodeBools(values);
        auto back = PreferenceArrays::decodeBools(text, error);
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_BoolArrayRoundTrip);

// As the garage does it: write the record, read it back with its default.
void BM_IntArrayThroughMemoryStore(benchmark::State& state) {
    skid::MemoryPreferenceStore store;
    std::vector<int32_t> values(20, 85);
    for (auto _ : state) {
        PreferenceArrays::SetIntArray(store, "windowTintValue", values);
        auto back = PreferenceArrays::GetIntArray(store, "windowTintValue", 85, 20);
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_IntArrayThroughMemoryStore);

}  // namespace

BENCHMARK_MAIN();
