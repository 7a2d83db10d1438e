#pragma once
// The sounds of a car: an engine note whose pitch follows the revs and whose loudness follows
// the throttle (a gear change is heard as the revs fall and the note dips), tyre squeal that
// follows the wheels' slip, and a knock on impact that follows its force. Sits on the car
// beside its VehicleController and plays the cues the game names; every level is set each
// frame through the sources' pitch and volume.
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace skid {

class VehicleController;

class VehicleAudio : public ComponentOf<VehicleAudio> {
    SKID_COMPONENT(VehicleAudio)
public:
    // The cues (scene data); an empty name leaves that sound out.
    std::string engineClip, squealClip, impactClip;
    float cueRpm = 1500;       // the revs the engine cue was made at (pitch 1)
    float idleVolume = 0.35f;  // engine loudness at idle, off the throttle
    float loadVolume = 0.45f;  // added at full throttle
    float squealFrom = 0.3f;   // wheel slip where the squeal starts; full at 1
    float impactFull = 9;      // change of speed (m/s) of a hit heard at full volume
    // How each sound is heard (the game's mix: its level, bus and distances).
    SoundSetting engineSound, squealSound, impactSound;

    Handle<AudioSource> EngineSound, SquealSound, ImpactSound;

    void start() override;
    void update() override;
    void onCollisionEnter(const struct Collision& c) override;
    void onDisable() override;

    static void describe(TypeBuilder<VehicleAudio>& t);

private:
    AudioSource* make(const char* name, const std::string& clip, bool loop, const SoundSetting& how);
    float load_ = 0;  // the throttle, eased so the note swells rather than clicks
    float squeal_ = 0;
    float dip_ = 0;  // the note drops away through a gear change
};

}  // namespace skid
