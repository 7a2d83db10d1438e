#include "platform/audio/SdlAudioOutput.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <string>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/CueLibrary.h"
#include "platform/core/Log.h"

namespace skid {

namespace {

extern "C" void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints its own lines to stderr when there is no sound card; SDL opens the same library
// later, so silencing it here keeps a missing device to our one line.
void silenceAlsa() {
    void* lib = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!lib) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler"))) set(quietAlsa);
    // Kept loaded: the handler must outlive SDL's use of the library.
}

}  // namespace

SdlAudioOutput::~SdlAudioOutput() {
    close();
}

bool SdlAudioOutput::open() {
    silenceAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarning(std::string("no audio device (") + SDL_GetError() + "); the game plays without sound");
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = CueLibrary::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts to what the device takes
    if (device_ == 0) {
        logWarning(std::string("no audio device (") + SDL_GetError() + "); the game plays without sound");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioOutput::pump(AudioMixer& mixer, Engine& engine, double ahead) {
    if (!device_) return;
    const int frameBytes = 2 * int(sizeof(float));
    int queued = int(SDL_GetQueuedAudioSize(device_)) / frameBytes;
    int want = int(ahead * CueLibrary::kSampleRate);
    int need = std::min(want - queued, CueLibrary::kSampleRate / 4);
    if (need <= 0) return;
    buffer_.resize(size_t(need) * 2);
    mixer.mix(engine, buffer_.data(), need);
    if (SDL_QueueAudio(device_, buffer_.data(), Uint32(need * frameBytes)) != 0) {
        logWarning(std::string("the audio device failed (") + SDL_GetError() +
                   "); the game plays without sound");
        close();
    }
}

void SdlAudioOutput::removed(uint32_t id) {
    if (!device_ || id != device_) return;
    logWarning("the audio device was removed; the game plays without sound");
    close();
}

void SdlAudioOutput::close() {
    if (!device_) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace skid
