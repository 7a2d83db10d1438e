// What recording a run costs. A level driven by the autopilot with the recorder on, against
// the same frames with it off; the recorder's own work for one physics step (the input, a
// snapshot every 30 steps, the run's measures) against its bare twin, which keeps the same
// bytes without looking at the game; and the bytes a minute of driving takes in the file,
// for the autopilot (steering moved every step) and for keys held (a player on a keyboard).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "gameplay/Autopilot.h"
#include "main/Game.h"
#include "main/PlayLaunch.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/vehicle/VehicleController.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayRecorder.h"
#include "replay/ReplayStore.h"

namespace skid {
namespace {

namespace fs = std::filesystem;

// Level 1 driven by the autopilot, `seconds` in, recording or not.
struct LevelGame {
    MemoryPreferenceStore store;
    Prefs::Scope scope{store};
    fs::path dir = fs::temp_directory_path() / ("skid-bench-replay-" + std::to_string(::getpid()));
    GameServices services{(dir / "prefs.sqlite3").string(), true};
    ReplayStore replays{dir / "replays"};
    Engine engine;

    LevelGame(bool record, double seconds) {
        services.attach(engine);
        setUpGame(engine);
        engine.seed(7);
        Autopilot::enabled = true;
        ReplayRecorder::enabled = record;
        ReplayRecorder::store = &replays;
        engine.addHook(FramePhase::Input, [this] {
            Autopilot::ensure(engine);
            ReplayRecorder::ensure(engine);
        });
        AppOptions options;
        options.play = AppOptions::PlayMode::Levels;
        options.playLevel = 1;
        options.playCar = 0;
        PlayLaunch::start(engine, options);
        frames(int(seconds * 60));
    }
    ~LevelGame() {
        engine.clear();
        replays.flush();
        ReplayRecorder::enabled = false;
        ReplayRecorder::store = nullptr;
        Autopilot::enabled = false;
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
    }
};

void BM_LevelFrame(benchmark::State& state) {
    LevelGame game(state.range(0) != 0, 3.0);
    for (auto _ : state) game.frames(1);
    state.SetLabel(state.range(0) ? "recording" : "not recording");
}
BENCHMARK(BM_LevelFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The recorder's work for one step, called as the car calls it.
void BM_RecordStep(benchmark::State& state) {
    LevelGame game(true, 3.0);
    VehicleController* car = VehicleController::instance.get();
    if (!car || !car->onStepInput) {
        state.SkipWithError("the recorder did not attach to the car");
        return;
    }
    DriverInput in;
    in.throttle = 1;
    long i = 0;
    for (auto _ : state) {
        in.steer = float(i++ % 64) / 64.0f;  // a new entry every step, as the autopilot makes
        car->onStepInput(in);
    }
}
// A fixed count: the recorder stops taking steps at the file's four-hour limit.
BENCHMARK(BM_RecordStep)->Iterations(400000);

// The twin: the same bytes kept (an input a step, the body's state every 30 steps) without
// run-length coding or measuring anything.
void BM_RecordStepBare(benchmark::State& state) {
    LevelGame game(false, 3.0);
    VehicleController* car = VehicleController::instance.get();
    if (!car || !car->body()) {
        state.SkipWithError("no car");
        return;
    }
    std::vector<DriverInput> inputs;
    std::vector<Rigidbody::State> snaps;
    DriverInput in;
    in.throttle = 1;
    long i = 0;
    for (auto _ : state) {
        in.steer = float(i % 64) / 64.0f;
        inputs.push_back(in);
        if (i++ % Recording::kSnapshotEvery == 0) snaps.push_back(car->body()->saveState());
        benchmark::DoNotOptimize(inputs.data());
    }
}
BENCHMARK(BM_RecordStepBare)->Iterations(400000);

// Bytes a minute in the file: the autopilot's run of level 1, and a minute on held keys.
void BM_BytesPerMinute(benchmark::State& state) {
    Recording r;
    if (state.range(0) == 0) {
        LevelGame game(true, 40.0);
        if (ReplayRecorder* rec = ReplayRecorder::instance.get()) r = rec->recording();
    } else {
        for (uint32_t i = 0; i < 3600; ++i) {
            StepInput in;
            in.throttle = 1;
            in.steerIsDigital = true;
            in.steer = (i / 90) % 3 == 0 ? -1.0f : (i / 90) % 3 == 1 ? 0.0f : 1.0f;  // a key every 1.5 s
            if (i % Recording::kSnapshotEvery == 0) r.pushSnapshot(CarSnapshot{});
            r.pushInput(in);
        }
    }
    size_t bytes = 0;
    for (auto _ : state) {
        std::string b = ReplayFile::encode(r);
        bytes = b.size();
        benchmark::DoNotOptimize(b.data());
    }
    double minutes = r.duration() / 60.0;
    state.counters["bytes_per_minute"] = minutes > 0 ? double(bytes) / minutes : 0;
    state.counters["run_seconds"] = r.duration();
    state.SetLabel(state.range(0) == 0 ? "autopilot, level 1" : "held keys");
}
BENCHMARK(BM_BytesPerMinute)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace skid
BENCHMARK_MAIN();
