#pragma once
// Sound cues by name: mono float samples at kSampleRate. The game adds a generator per cue
// (it ships no sound files); the window face makes them all once at start-up and the mixer
// reads them.
#include <functional>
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
    using Generator = std::function<std::vector<float>()>;

    // The process's library, which the game fills before the window opens.
    static CueLibrary& instance();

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

}  // namespace skid
