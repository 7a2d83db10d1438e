// Frames per second of the window face at 1280x720 with 0, 500 and 5000 boxes in view, each
// box with its own material copy (its own colour), as a street full of props would be. A
// frame is the whole thing a player waits for: the engine's frame, building the render list,
// drawing (sky, instanced boxes, UI) and the buffer swap. Needs a display: run it under
// xvfb-run where there is none. Prints the OpenGL renderer it measured.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "gameplay/Autopilot.h"
#include "gameplay/MovingAICar.h"
#include "main/Game.h"
#include "main/PlayLaunch.h"
#include "platform/app/WindowApp.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderList.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/CourseTestScene.h"

namespace {

std::unique_ptr<skid::WindowApp> g_app;
int g_samples = -1;
std::string g_error;

// The window for a multisampling setting; reopened when the setting changes.
skid::WindowApp* windowWith(int samples) {
    if (samples != g_samples) {
        g_app.reset();
        skid::AppOptions options;
        options.msaaSamples = samples;
        g_app = skid::WindowApp::open(options, g_error);
        g_samples = samples;
        if (g_app)
            std::fprintf(stderr, "GL renderer: %s, window 1280x720, %dx MSAA\n",
                         g_app->rendererName().c_str(), samples);
    }
    return g_app.get();
}

void buildYard(skid::Engine& e, int boxes) {
    using namespace skid;
    renderSettings(e).fog = true;
    SceneObject* cam = e.createObject("Camera");
    cam->transform().localPosition = {0, 30, -40};
    cam->transform().setLocalEulerAngles({35, 0, 0});
    cam->addComponent<Camera>()->farClip = 600;
    e.createObject("Sun")->addComponent<Light>();
    SceneObject* ground = e.createObject("Ground");
    ground->transform().localScale = {300, 1, 300};
    auto* g = ground->addComponent<Renderer>();
    g->mesh = Mesh::plane();
    g->material().setColor(Color::hex(0x55803f));
    // A square grid in front of the camera, all of it inside the view.
    int side = 1;
    while (side * side < boxes) ++side;
    float spacing = side > 1 ? 80.0f / float(side) : 1.0f;
    for (int i = 0; i < boxes; ++i) {
        SceneObject* o = e.createObject("Box");
        o->transform().localPosition = {(float(i % side) - float(side) / 2) * spacing, 0.5f,
                                        float(i / side) * spacing};
        o->transform().setLocalEulerAngles({0, float(i * 37 % 360), 0});
        o->transform().localScale = Vec3::one() * (spacing * 0.6f);
        auto* r = o->addComponent<Renderer>();
        r->mesh = Mesh::box();
        r->material().setColor(Color{float(i % 7) / 7.0f, float(i % 5) / 5.0f, float(i % 3) / 3.0f, 1});
    }
}

void BM_WindowFrame(benchmark::State& state) {
    skid::WindowApp* app = windowWith(int(state.range(1)));
    if (!app) {
        state.SkipWithError(("no window: " + g_error).c_str());
        return;
    }
    skid::Engine engine;
    buildYard(engine, int(state.range(0)));
    app->attach(engine);
    app->setVsync(false);
    for (int i = 0; i < 10; ++i) engine.frame(1.0 / 60);  // uploads and warm-up
    for (auto _ : state) {
        app->pumpEvents();
        engine.frame(1.0 / 60);
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(app->rendererName());
    app->detach();
}
// Arguments: boxes, multisampling (4x as the game plays, then none).
BENCHMARK(BM_WindowFrame)
    ->ArgNames({"boxes", "msaa"})
    ->Args({0, 4})
    ->Args({500, 4})
    ->Args({5000, 4})
    ->Args({0, 0})
    ->Args({500, 0})
    ->Args({5000, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// The game world from the driving camera: level 1's course through the town with the
// autopilot driving, so the view moves through the cells as a player's would.
void BM_WorldFrame(benchmark::State& state) {
    skid::WindowApp* app = windowWith(int(state.range(0)));
    if (!app) {
        state.SkipWithError(("no window: " + g_error).c_str());
        return;
    }
    skid::Engine engine;
    skid::setUpGame(engine);
    skid::CourseChoice choice{skid::CourseKind::Level, 0};
    engine.scenes().addScene(skid::CourseTestScene::kName,
                             [choice](skid::Engine& e) { skid::CourseTestScene::build(e, choice); });
    engine.scenes().loadNow(engine.scenes().indexOf(skid::CourseTestScene::kName));
    skid::Autopilot::enabled = true;
    skid::Autopilot::ensure(engine);
    app->attach(engine);
    app->setVsync(false);
    for (int i = 0; i < 30; ++i) engine.frame(1.0 / 60);  // uploads and warm-up
    skid::RenderList list;
    for (auto _ : state) {
        app->pumpEvents();
        engine.frame(1.0 / 60);
    }
    list.build(engine, 16.0f / 9.0f);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["batches"] = double(list.batches().size());
    state.counters["items"] = double(list.items().size());
    state.SetLabel(app->rendererName());
    app->detach();
    skid::Autopilot::enabled = false;
}
BENCHMARK(BM_WorldFrame)
    ->ArgNames({"msaa"})
    ->Arg(4)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

// Traffic mode from the driving camera: the gameplay scene with all its traffic driving and
// the player's car under way through the town, next to the 500-box yard above.
void BM_TrafficFrame(benchmark::State& state) {
    skid::WindowApp* app = windowWith(int(state.range(0)));
    if (!app) {
        state.SkipWithError(("no window: " + g_error).c_str());
        return;
    }
    skid::MemoryPreferenceStore store;
    skid::Prefs::Scope scope{store};
    skid::GameServices services{(std::filesystem::temp_directory_path() / "skid-bench-gfx").string(), true};
    skid::Engine engine;
    services.attach(engine);
    skid::setUpGame(engine);
    engine.seed(7);
    skid::AppOptions options;
    options.play = skid::AppOptions::PlayMode::Traffic;
    skid::PlayLaunch::start(engine, options);
    app->attach(engine);
    app->setVsync(false);
    for (int i = 0; i < 60; ++i) engine.frame(1.0 / 60);
    if (skid::VehicleController* vc = skid::VehicleController::instance.get()) {
        skid::DriverInput in;
        in.throttle = 0.4f;
        vc->setInputOverride(in);
    }
    for (int i = 0; i < 60; ++i) engine.frame(1.0 / 60);  // uploads and warm-up
    skid::RenderList list;
    for (auto _ : state) {
        app->pumpEvents();
        engine.frame(1.0 / 60);
    }
    list.build(engine, 16.0f / 9.0f);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["cars"] = double(engine.findComponents<skid::MovingAICar>().size());
    state.counters["batches"] = double(list.batches().size());
    state.counters["items"] = double(list.items().size());
    state.SetLabel(app->rendererName());
    app->detach();
    engine.clear();
}
BENCHMARK(BM_TrafficFrame)
    ->ArgNames({"msaa"})
    ->Arg(4)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

// The part of a frame that stays on the CPU whatever the GPU: collecting, culling, ordering
// and batching what the camera sees.
void BM_RenderListBuild(benchmark::State& state) {
    skid::Engine engine;
    buildYard(engine, int(state.range(0)));
    engine.frame(1.0 / 60);
    skid::RenderList list;
    for (auto _ : state) {
        list.build(engine, 16.0f / 9.0f);
        benchmark::DoNotOptimize(list.batches().size());
    }
    state.counters["batches"] = double(list.batches().size());
}
BENCHMARK(BM_RenderListBuild)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The engine's own frame over the same objects, without drawing.
void BM_EngineFrameOnly(benchmark::State& state) {
    skid::Engine engine;
    buildYard(engine, int(state.range(0)));
    for (auto _ : state) engine.frame(1.0 / 60);
}
BENCHMARK(BM_EngineFrameOnly)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_app.reset();
    return 0;
}
