#pragma once
// The sound device: mixed samples are queued to SDL from the main thread, a little ahead of
// what is playing, so the mixer never runs on another thread. With no device the game plays
// silent after one log line.
#include <cstdint>
#include <vector>

namespace skid {

class AudioMixer;
class Engine;

class SdlAudioOutput {
public:
    SdlAudioOutput() = default;
    ~SdlAudioOutput();
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    // False (and one log line) when there is no audio device.
    bool open();
    bool active() const { return device_ != 0; }
    // Tops the queue up to `ahead` seconds of sound.
    void pump(AudioMixer& mixer, Engine& engine, double ahead);
    // The device went away (SDL_AUDIODEVICEREMOVED): play silent from now on.
    void removed(uint32_t deviceId);
    void close();

private:
    uint32_t device_ = 0;
    std::vector<float> buffer_;
};

}  // namespace skid
