#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/CueLibrary.h"
#include "platform/audio/SoundCues.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace skid {
namespace {

const CueLibrary& library() {
    static const CueLibrary lib;
    return lib;
}

float peak(const std::vector<float>& v) {
    float m = 0;
    for (float x : v) m = std::max(m, std::fabs(x));
    return m;
}

TEST(CueLibraryTest, EveryNamedCueIsAudibleAndLoopsJoinCleanly) {
    for (const char* name : cues::kAll) {
        const CueLibrary::Cue* c = library().find(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_GT(c->seconds(), 0.05) << name;
        EXPECT_GT(peak(c->samples), 0.3f) << name;
        EXPECT_LE(peak(c->samples), 1.0f) << name;
    }
    // A looped cue wraps from its last sample to its first: the step there is no bigger than
    // the steps inside it (no click).
    for (const char* name : {cues::kMenuLoop, cues::kPlayLoop, cues::kEngine, cues::kSiren}) {
        const auto& s = library().find(name)->samples;
        float biggest = 0;
        for (size_t i = 1; i < s.size(); ++i) biggest = std::max(biggest, std::fabs(s[i] - s[i - 1]));
        EXPECT_LE(std::fabs(s.front() - s.back()), biggest + 1e-6f) << name;
    }
    EXPECT_EQ(library().find("trumpet"), nullptr);
}

class AudioMixerTest : public ::testing::Test {
protected:
    AudioSource* source(const char* clip, bool loop) {
        auto* s = engine.createObject(clip)->addComponent<AudioSource>();
        s->clip = clip;
        s->loop = loop;
        return s;
    }
    // Mixes `seconds` of sound and returns the loudest sample.
    float mixFor(double seconds) {
        std::vector<float> buf(2 * 1024);
        float m = 0;
        for (long left = long(seconds * CueLibrary::kSampleRate); left > 0; left -= 1024) {
            int n = int(std::min(left, 1024L));
            mixer.mix(engine, buf.data(), n);
            for (int i = 0; i < 2 * n; ++i) m = std::max(m, std::fabs(buf[size_t(i)]));
        }
        return m;
    }
    void TearDown() override { AudioListener::setVolume(1); }

    Engine engine;
    AudioMixer mixer{library()};
};

TEST_F(AudioMixerTest, OneShotsFinishLoopsWrapAndPauseHoldsItsPlace) {
    AudioSource* click = source(cues::kButton, false);
    AudioSource* hum = source(cues::kEngine, true);
    click->play();
    hum->play();
    EXPECT_GT(mixFor(0.5), 0.1f);
    EXPECT_FALSE(click->isPlaying());
    EXPECT_EQ(click->position, 0);
    EXPECT_TRUE(hum->isPlaying());
    EXPECT_LT(hum->position, library().find(cues::kEngine)->seconds());

    hum->pause();
    double held = hum->position;
    EXPECT_EQ(mixFor(0.2), 0.0f);
    EXPECT_EQ(hum->position, held);
    hum->unPause();
    hum->pitch = 2;
    mixFor(0.1);
    EXPECT_NEAR(hum->position, std::fmod(held + 0.2, 1.0), 0.01);
}

TEST_F(AudioMixerTest, ListenerVolumeSilencesEverySourceWhileTimeGoesOn) {
    AudioSource* music = source(cues::kMenuLoop, true);
    music->play();
    AudioListener::setVolume(0);
    EXPECT_EQ(mixFor(0.25), 0.0f);
    EXPECT_NEAR(music->position, 0.25, 0.01);
    AudioListener::setVolume(1);
    EXPECT_GT(mixFor(0.25), 0.05f);
    music->volume = 0;
    EXPECT_EQ(mixFor(0.1), 0.0f);
}

TEST_F(AudioMixerTest, HiddenSourcesAndUnknownCuesStaySilent) {
    AudioSource* siren = source(cues::kSiren, true);
    siren->play();
    siren->object()->setActive(false);  // onDisable stops it, as a phone engine does
    AudioSource* odd = source("trumpet", false);
    odd->play();
    LogCapture log;
    EXPECT_EQ(mixFor(0.1), 0.0f);
    EXPECT_EQ(log.count(LogLevel::Warning), 1);  // once per name, not per buffer
    EXPECT_TRUE(log.contains("trumpet"));
}

}  // namespace
}  // namespace skid
