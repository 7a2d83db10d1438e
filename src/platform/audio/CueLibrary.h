#pragma once
// Sound cues by name: mono float samples at kSampleRate. The game adds a generator per cue
// (it ships no sound files) to its engine's library at set-up; the window face makes them all
// once, on a thread while its first frame is drawn, and the mixer reads them after.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace skid {

class Engine;

class CueLibrary {
public:
    static constexpr int kSampleRate = 44100;

    struct Cue {
        std::vector<float> samples;  // mono, -1..1
        double seconds() const { return double(samples.size()) / kSampleRate; }
    };
    using Generator = std::function<std::vector<float>()>;

    void add(std::string name, Generator g);
    // Synthesises every added cue not made yet.
    void makeAll();
    // A made cue; null for an unknown name or one not made yet.
    const Cue* find(const std::string& name) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, Generator> generators_;
    std::map<std::string, Cue> cues_;
};

// The engine's library, made empty on first use.
CueLibrary& cueLibrary(Engine& e);

}  // namespace skid
