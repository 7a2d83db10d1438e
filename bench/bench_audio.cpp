// The mixer in traffic mode: one audio callback (1024 frames, what the window face's device
// asks for) with every traffic car's engine and siren playing and in earshot, against the same
// callback with one source; and as the game hears it, the traffic's own distances from the
// player's car in town. Where OpenAL Soft is installed, its loopback device renders the same
// sources (the same engine cue, positions, pitch and distances, updated every callback as our
// mixer reads them) as the twin that the choice of mixer was measured against.
#include <benchmark/benchmark.h>

#include <vector>

#include "TrafficGame.h"
#include "content/SoundCues.h"
#include "gameplay/MovingAICar.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/CueLibrary.h"
#include "platform/core/Engine.h"

#ifdef SKID_BENCH_OPENAL
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#endif

namespace {

using namespace skid;
using bench::TrafficGame;
constexpr int kFrames = 1024;

// Traffic mode 10 s in (the cars on their way, the player's car driving a circle), every cue
// made.
struct TrafficSound : TrafficGame {
    AudioMixer mixer;
    std::vector<float> out = std::vector<float>(2 * kFrames);

    TrafficSound() { cueLibrary(engine).makeAll(); }

    std::vector<AudioSource*> traffic() {
        std::vector<AudioSource*> out;
        for (MovingAICar* car : engine.findComponents<MovingAICar>())
            for (AudioSource* s : {car->Thisaudio.get(), car->Siresound.get()})
                if (s && s->isPlaying()) out.push_back(s);
        return out;
    }
    // Every traffic sound in earshot of a listener in the middle of the town.
    void allInEarshot() {
        for (AudioSource* s : traffic()) s->maxDistance = 1e5f;
        mixer.setCamera({-450, 2, 150}, {0, 0, 1});
    }
};

void BM_MixAllTrafficInEarshot(benchmark::State& state) {
    TrafficSound game;
    game.allInEarshot();
    for (auto _ : state) {
        game.mixer.mix(game.engine, game.out.data(), kFrames);
        benchmark::DoNotOptimize(game.out.data());
    }
    state.counters["sources"] = double(game.traffic().size());
}
BENCHMARK(BM_MixAllTrafficInEarshot)->Unit(benchmark::kMicrosecond);

void BM_MixOneSource(benchmark::State& state) {
    TrafficSound game;
    game.allInEarshot();
    std::vector<AudioSource*> all = game.traffic();
    for (size_t i = 1; i < all.size(); ++i) all[i]->pause();
    for (AudioSource* s : game.engine.componentsOf<AudioSource>())
        if (s != all[0]) s->pause();  // the music and the player's car too
    for (auto _ : state) {
        game.mixer.mix(game.engine, game.out.data(), kFrames);
        benchmark::DoNotOptimize(game.out.data());
    }
    state.counters["sources"] = 1;
}
BENCHMARK(BM_MixOneSource)->Unit(benchmark::kMicrosecond);

// As played: the traffic's own distances, heard from the player's car's camera.
void BM_MixTrafficAsHeard(benchmark::State& state) {
    TrafficSound game;
    game.mixer.setCamera({-450, 2, 150}, {0, 0, 1});
    for (auto _ : state) {
        game.mixer.mix(game.engine, game.out.data(), kFrames);
        benchmark::DoNotOptimize(game.out.data());
    }
    state.counters["sources"] = double(game.traffic().size());
}
BENCHMARK(BM_MixTrafficAsHeard)->Unit(benchmark::kMicrosecond);

#ifdef SKID_BENCH_OPENAL
// The twin: OpenAL Soft's loopback device renders the traffic's sources in the same places,
// with the same cues, pitches, gains and distances (its clamped linear model), moved and
// re-pitched every callback as the game's frame would.
void openAlTraffic(benchmark::State& state, bool one) {
    TrafficSound game;
    game.allInEarshot();
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    ALCdevice* device = open ? open(nullptr) : nullptr;
    if (!device || !render) {
        state.SkipWithError("no OpenAL Soft loopback device");
        return;
    }
    const ALCint attrs[] = {ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FORMAT_CHANNELS_SOFT,
                            ALC_STEREO_SOFT,      ALC_FREQUENCY,  CueLibrary::kSampleRate,
                            ALC_HRTF_SOFT,        ALC_FALSE,      0};
    ALCcontext* context = alcCreateContext(device, attrs);
    alcMakeContextCurrent(context);
    alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
    const CueLibrary& cues = cueLibrary(game.engine);
    std::vector<ALuint> buffers;
    auto bufferOf = [&](const std::string& clip) {
        const std::vector<float>& s = cues.find(clip)->samples;
        ALuint b = 0;
        alGenBuffers(1, &b);
        alBufferData(b, AL_FORMAT_MONO_FLOAT32, s.data(), ALsizei(s.size() * sizeof(float)),
                     CueLibrary::kSampleRate);
        buffers.push_back(b);
        return b;
    };
    const ALuint engineCue = bufferOf(cues::kEngine), sirenCue = bufferOf(cues::kSiren);
    std::vector<AudioSource*> all = game.traffic();
    if (one) all.resize(1);
    std::vector<ALuint> sources(all.size());
    alGenSources(ALsizei(sources.size()), sources.data());
    for (size_t i = 0; i < all.size(); ++i) {
        alSourcei(sources[i], AL_BUFFER, ALint(all[i]->clip == cues::kSiren ? sirenCue : engineCue));
        alSourcei(sources[i], AL_LOOPING, AL_TRUE);
        alSourcef(sources[i], AL_REFERENCE_DISTANCE, all[i]->minDistance);
        alSourcef(sources[i], AL_MAX_DISTANCE, all[i]->maxDistance);
        alSourcef(sources[i], AL_GAIN, all[i]->volume * all[i]->level);
        alSourcePlay(sources[i]);
    }
    alListener3f(AL_POSITION, -450, 2, 150);
    const ALfloat orientation[] = {0, 0, 1, 0, 1, 0};
    alListenerfv(AL_ORIENTATION, orientation);
    std::vector<float> out(2 * kFrames);
    for (auto _ : state) {
        for (size_t i = 0; i < all.size(); ++i) {
            Vec3 p = all[i]->transform().position();
            alSource3f(sources[i], AL_POSITION, p.x, p.y, p.z);
            alSourcef(sources[i], AL_PITCH, all[i]->pitch);
        }
        render(device, out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["sources"] = double(all.size());
    alDeleteSources(ALsizei(sources.size()), sources.data());
    alDeleteBuffers(ALsizei(buffers.size()), buffers.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}
void BM_OpenAlAllTrafficInEarshot(benchmark::State& state) {
    openAlTraffic(state, false);
}
void BM_OpenAlOneSource(benchmark::State& state) {
    openAlTraffic(state, true);
}
BENCHMARK(BM_OpenAlAllTrafficInEarshot)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenAlOneSource)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
BENCHMARK_MAIN();
