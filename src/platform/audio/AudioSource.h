#pragma once
// A sound that can play, loop, pause and stop. The clip is a cue name ("button", "win",
// "menu_loop", ...); the graphical face mixes playing sources through the audio device, the
// headless face only keeps their state.
#include <string>

#include "platform/core/Component.h"

namespace skid {

class AudioSource : public ComponentOf<AudioSource> {
    SKID_COMPONENT(AudioSource)
public:
    std::string clip;
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1.0f;  // 0..1, multiplied by the listener volume
    float pitch = 1.0f;

    void play();
    void stop();
    void pause();
    void unPause();
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    // Seconds into the clip; the mixer advances it, and a one-shot ends when it passes `length`.
    double position = 0;
    int plays() const { return plays_; }  // times play() was called, for tests
    // The pitch and gain the mixer last reached: it glides from them to the new ones, so a
    // note that follows the revs does not step. Negative before the first mix.
    float mixedPitch = -1, mixedGain = -1;

    // Called by the mixer when a one-shot clip has finished.
    void finished() {
        playing_ = false;
        position = 0;
    }

    void onEnable() override;
    void onDisable() override { stop(); }

    static void describe(TypeBuilder<AudioSource>& t);

private:
    bool playing_ = false;
    bool paused_ = false;
    int plays_ = 0;
};

// Hears the scene; the global volume applies to every source in every scene.
class AudioListener : public ComponentOf<AudioListener> {
    SKID_COMPONENT(AudioListener)
public:
    // The process-wide listener volume, 0..1.
    static float volume() { return volume_; }
    static void setVolume(float v) { volume_ = v < 0 ? 0 : (v > 1 ? 1 : v); }
    static void describe(TypeBuilder<AudioListener>& t) {
        t.staticField("volume", std::function<FieldValue()>([] { return FieldValue::ofNumber(volume_); }));
        t.field("enabled", std::function<FieldValue(const AudioListener&)>(
                               [](const AudioListener& l) { return FieldValue::ofBool(l.enabled()); }));
    }

private:
    static inline float volume_ = 1.0f;
};

}  // namespace skid
