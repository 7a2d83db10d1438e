#pragma once
// The synthesised sound cues by name (see SoundCues.h): mono float samples at kSampleRate.
// Built once at start-up by the window face; the mixer reads them.
#include <map>
#include <string>
#include <vector>

namespace skid {

class CueLibrary {
public:
    static constexpr int kSampleRate = 44100;

    struct Cue {
        std::vector<float> samples;  // mono, -1..1
        double seconds() const { return double(samples.size()) / kSampleRate; }
    };

    // Synthesises every cue of SoundCues.h.
    CueLibrary();

    const Cue* find(const std::string& name) const;
    const std::map<std::string, Cue>& all() const { return cues_; }

private:
    std::map<std::string, Cue> cues_;
};

}  // namespace skid
