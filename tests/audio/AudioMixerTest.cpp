/*
 * Mixes generated tones into memory and checks loudness and play position, so no sound device is
 * needed. Sources live on objects of the fixture's engine, and the mixer is handed that engine for
 * each block. Time passes for a source only as samples are mixed, which makes the positions exact
 * enough to compare.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/CueLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace skid {
namespace {

// Test tones: the engine ships no sounds of its own.
const CueLibrary& library() {
    // Built on first use and then shared by all the tests, so the tones are made once.
    static const CueLibrary lib = [] {
        CueLibrary l;
        auto tone = [](double seconds, double hz) {
            return [seconds, hz] {
                std::vector<float> s(size_t(seconds * CueLibrary::kSampleRate));
                // The peak is 0.5, well above the loudness bounds the tests use.
                for (size_t i = 0; i < s.size(); ++i)
                    s[i] = 0.5f *
                           float(std::sin(2 * 3.14159265358979 * hz * double(i) / CueLibrary::kSampleRate));
                return s;
            };
        };
        l.add("click", tone(0.05, 880));
        l.add("hum", tone(1.0, 110));
        l.add("music", tone(2.0, 220));
        l.add("siren", tone(1.0, 660));
        l.makeAll();
        return l;
    }();
    return lib;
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
        // Works in blocks of up to 1024 frames with two samples each, so the last block may be
        // shorter and only its own samples are measured.
        for (long left = long(seconds * CueLibrary::kSampleRate); left > 0; left -= 1024) {
            int n = int(std::min(left, 1024L));
            mixer.mix(engine, buf.data(), n);
            for (int i = 0; i < 2 * n; ++i) m = std::max(m, std::fabs(buf[size_t(i)]));
        }
        return m;
    }
    // The listener volume is global and outlives the fixture; without this a test that sets 0
    // would silence the next one.
    void TearDown() override { AudioListener::setVolume(1); }

    Engine engine;
    AudioMixer mixer{library()};
};

TEST_F(AudioMixerTest, OneShotsFinishLoopsWrapAndPauseHoldsItsPlace) {
    AudioSource* click = source("click", false);
    AudioSource* hum = source("hum", true);
    click->play();
    hum->play();
    EXPECT_GT(mixFor(0.5), 0.1f);
    // The click lasts 0.05 seconds, so half a second is more than enough to finish it, and its
    // position goes back to the start.
    EXPECT_FALSE(click->isPlaying());
    EXPECT_EQ(click->position, 0);
    EXPECT_TRUE(hum->isPlaying());
    EXPECT_LT(hum->position, library().find("hum")->seconds());

    hum->pause();
    double held = hum->position;
    EXPECT_EQ(mixFor(0.2), 0.0f);
    EXPECT_EQ(hum->position, held);
    hum->unPause();
    hum->pitch = 2;
    mixFor(0.1);
    // At pitch 2, 0.1 seconds of mixing moves 0.2 seconds through the clip. The remainder allows
    // for a wrap at the hum's length of 1 second: from about 0.5 it lands near 0.7.
    EXPECT_NEAR(hum->position, std::fmod(held + 0.2, 1.0), 0.01);
}

TEST_F(AudioMixerTest, ListenerVolumeSilencesEverySourceWhileTimeGoesOn) {
    AudioSource* music = source("music", true);
    music->play();
    AudioListener::setVolume(0);
    EXPECT_EQ(mixFor(0.25), 0.0f);
    // The source moves on while silent, so turning the volume up again does not resume from an old
    // place.
    EXPECT_NEAR(music->position, 0.25, 0.01);
    AudioListener::setVolume(1);
    EXPECT_GT(mixFor(0.25), 0.05f);
    music->volume = 0;
    EXPECT_EQ(mixFor(0.1), 0.0f);
}

TEST_F(AudioMixerTest, HiddenSourcesAndUnknownCuesStaySilent) {
    AudioSource* siren = source("siren", true);
    siren->play();
    siren->object()->setActive(false);  // onDisable stops it, as a phone engine does
    AudioSource* odd = source("trumpet", false);
    odd->play();
    // Capture starts after play(), so the one warning counted here comes from mixing.
    LogCapture log;
    EXPECT_EQ(mixFor(0.1), 0.0f);
    EXPECT_EQ(log.count(LogLevel::Warning), 1);  // once per name, not per buffer
    EXPECT_TRUE(log.contains("trumpet"));
}

}  // namespace
}  // namespace skid
