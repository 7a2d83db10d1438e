#pragma once
// A sound that can play, loop, pause and stop. The clip is a cue name ("button", "win",
// "menu_loop", ...); the graphical face mixes playing sources through the audio device, the
// headless face only keeps their state.
//
// What a source is heard at: volume x level (the mix's trim for its kind of sound) x its
// distance gain (3D sources) x its bus's level x the master level x the listener volume (the
// sound switch). A 3D source sits at its object and
// is heard from the listener: at full volume within minDistance, then inverse distance
// (minDistance / d) tapered by (maxDistance - d) / (maxDistance - minDistance), so it fades
// smoothly to silence at maxDistance; beyond that it is not mixed at all. It pans to the side
// of the listener it is on, and its pitch moves with the speed at which it and the listener
// close or part, times dopplerLevel. 2D sources (music, the UI) play as they are.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace skid {

// The mix's groups, each with its own level under the master level.
enum class AudioBus : uint8_t { Effects, Engines, Music, Ui, Count };

class AudioSource : public ComponentOf<AudioSource> {
    SKID_COMPONENT(AudioSource)
public:
    std::string clip;
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1.0f;  // 0..1, multiplied by the listener volume
    float pitch = 1.0f;
    float level = 1.0f;  // 0..1: the mix's trim, beside the volume the game sets as it plays
    AudioBus bus = AudioBus::Effects;
    bool spatial = false;  // 3D: placed at its object (see above)
    float minDistance = 1.0f, maxDistance = 500.0f;
    float dopplerLevel = 1.0f;  // 0: no pitch shift from motion

    void play();
    void stop();
    void pause();
    void unPause();
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    // Seconds into the clip; the mixer advances it, and a one-shot ends when it passes `length`.
    double position = 0;
    int plays() const { return plays_; }  // times play() was called, for tests
    // The pitch and the left and right gains the mixer last reached: it glides from them to
    // the new ones, so a note that follows the revs or a car going by does not step. Negative
    // before the first mix.
    float mixedPitch = -1, mixedLeft = -1, mixedRight = -1;
    // Where the mixer last heard a 3D source, at what game time, and the velocity it made of
    // that (for the Doppler shift).
    Vec3 heardAt, heardVelocity;
    double heardTime = -1;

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

// How a kind of sound is heard (a row of the game's sound table): its volume and level, its
// bus and, for a 3D sound, its distances and Doppler level.
struct SoundSetting {
    float volume = 1.0f, level = 1.0f;
    AudioBus bus = AudioBus::Effects;
    bool spatial = false;
    float minDistance = 1.0f, maxDistance = 500.0f;
    float dopplerLevel = 1.0f;

    void applyTo(AudioSource& s) const {
        s.volume = volume;
        s.level = level;
        s.bus = bus;
        s.spatial = spatial;
        s.minDistance = minDistance;
        s.maxDistance = maxDistance;
        s.dopplerLevel = dopplerLevel;
    }
};

// Hears the scene: 3D sources are heard from the first active and enabled listener, or from
// the camera that draws the scene when there is none. The global volume and the levels apply
// to every source in every scene.
class AudioListener : public ComponentOf<AudioListener> {
    SKID_COMPONENT(AudioListener)
public:
    // The process-wide listener volume, 0..1 (the sound switch).
    static float volume() { return volume_; }
    static void setVolume(float v) { volume_ = clamp01(v); }
    // The process-wide levels, 0..1: one per bus, and the master over them all.
    static float level(AudioBus bus) { return levels_[size_t(bus)]; }
    static void setLevel(AudioBus bus, float v) {
        if (bus < AudioBus::Count) levels_[size_t(bus)] = clamp01(v);
    }
    static float masterLevel() { return master_; }
    static void setMasterLevel(float v) { master_ = clamp01(v); }
    // What a source on `bus` is multiplied by: its bus level x the master x the volume.
    static float busGain(AudioBus bus) { return level(bus) * master_ * volume_; }

    static void describe(TypeBuilder<AudioListener>& t) {
        t.staticField("volume", std::function<FieldValue()>([] { return FieldValue::ofNumber(volume_); }));
        t.staticField("master", std::function<FieldValue()>([] { return FieldValue::ofNumber(master_); }));
        t.field("enabled", std::function<FieldValue(const AudioListener&)>(
                               [](const AudioListener& l) { return FieldValue::ofBool(l.enabled()); }));
    }

private:
    // NaN (a damaged save) counts as silence rather than reaching the mix.
    static float clamp01(float v) { return v > 0 ? (v < 1 ? v : 1) : 0; }
    static inline float volume_ = 1.0f;
    static inline float master_ = 1.0f;
    static inline float levels_[size_t(AudioBus::Count)] = {1, 1, 1, 1};
};

}  // namespace skid
