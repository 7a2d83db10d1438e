#pragma once
// Mixes the playing AudioSources of the open scenes into stereo samples and advances them:
// one-shots finish at the end of their cue, loops wrap, paused sources hold their place.
// Runs on the main thread between frames (the window face queues what it mixes), so it
// reads components without locks.
#include <set>
#include <string>

namespace skid {

class Engine;
class CueLibrary;

class AudioMixer {
public:
    explicit AudioMixer(const CueLibrary& cues) : cues_(cues) {}

    // Writes `frames` interleaved stereo frames (left, right) into `out`.
    void mix(Engine& engine, float* out, int frames);

private:
    const CueLibrary& cues_;
    std::set<std::string> unknown_;  // clip names already reported missing
};

}  // namespace skid
