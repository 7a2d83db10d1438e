#pragma once
// Mixes the playing AudioSources of the open scenes into stereo samples and advances them:
// one-shots finish at the end of their cue, loops wrap, paused sources hold their place.
// 3D sources are placed, panned and Doppler-shifted from the listener (AudioSource.h has the
// model), each source goes through its bus's level, and the master goes through a limiter.
// Runs on the main thread between frames (the window face queues what it mixes), so it
// reads components without locks.
#include <set>
#include <string>

#include "platform/audio/Limiter.h"
#include "platform/core/Math.h"

namespace skid {

class Engine;
class AudioSource;

class AudioMixer {
public:
    static constexpr float kSpeedOfSound = 343.0f;  // m/s, for the Doppler shift

    // Where the scene is heard from when no AudioListener is active and enabled: the camera
    // that draws it (the window face sets this every frame).
    void setCamera(Vec3 position, Vec3 forward);

    // Writes `frames` interleaved stereo frames (left, right) into `out`.
    void mix(Engine& engine, float* out, int frames);

private:
    struct Ear {
        Vec3 position, right = Vec3::right(), velocity;
    };
    Ear listen(Engine& engine);
    // A 3D source's left and right gains and its pitch factor, heard by `ear` at game time `now`.
    void place(AudioSource& src, const Ear& ear, double now, float& left, float& right, float& doppler);

    std::set<std::string> unknown_;  // clip names already reported missing
    bool hasCamera_ = false;
    Vec3 cameraAt_, cameraForward_ = Vec3::forward();
    Vec3 earAt_, earVelocity_;
    double earTime_ = -1;
    Limiter limiter_;
};

}  // namespace skid
