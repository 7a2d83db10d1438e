#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/SoundCues.h"
#include "platform/audio/CueLibrary.h"

namespace skid {
namespace {

const CueLibrary& library() {
    static const CueLibrary lib = [] {
        CueLibrary l;
        addSoundCues(l);
        l.makeAll();
        return l;
    }();
    return lib;
}

float peak(const std::vector<float>& v) {
    float m = 0;
    for (float x : v) m = std::max(m, std::fabs(x));
    return m;
}

TEST(SoundCuesTest, EveryNamedCueIsAudibleAndLoopsJoinCleanly) {
    for (const char* name : cues::kAll) {
        const CueLibrary::Cue* c = library().find(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_GT(c->seconds(), 0.05) << name;
        EXPECT_GT(peak(c->samples), 0.3f) << name;
        EXPECT_LE(peak(c->samples), 1.0f) << name;
    }
    // A looped cue wraps from its last sample to its first: the step there is no bigger than
    // the steps inside it (no click).
    for (const char* name : {cues::kMenuLoop, cues::kPlayLoop, cues::kEngine, cues::kSqueal, cues::kSiren}) {
        const auto& s = library().find(name)->samples;
        float biggest = 0;
        for (size_t i = 1; i < s.size(); ++i) biggest = std::max(biggest, std::fabs(s[i] - s[i - 1]));
        EXPECT_LE(std::fabs(s.front() - s.back()), biggest + 1e-6f) << name;
    }
    EXPECT_EQ(library().find("trumpet"), nullptr);
}

}  // namespace
}  // namespace skid
