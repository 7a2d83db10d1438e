#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/CueLibrary.h"
#include "platform/audio/Limiter.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace skid {
namespace {

// Test tones: the engine ships no sounds of its own.
void addTones(CueLibrary& l) {
    auto tone = [](double seconds, double hz) {
        return [seconds, hz] {
            std::vector<float> s(size_t(seconds * CueLibrary::kSampleRate));
            for (size_t i = 0; i < s.size(); ++i)
                s[i] =
                    0.5f * float(std::sin(2 * 3.14159265358979 * hz * double(i) / CueLibrary::kSampleRate));
            return s;
        };
    };
    l.add("click", tone(0.05, 880));
    l.add("hum", tone(1.0, 110));
    l.add("music", tone(2.0, 220));
    l.add("siren", tone(1.0, 660));
    l.makeAll();
}

class AudioMixerTest : public ::testing::Test {
protected:
    AudioMixerTest() { addTones(cueLibrary(engine)); }
    const CueLibrary& library() { return cueLibrary(engine); }
    AudioSource* source(const char* clip, bool loop) {
        auto* s = engine.createObject(clip)->addComponent<AudioSource>();
        s->clip = clip;
        s->loop = loop;
        return s;
    }
    // Mixes `seconds` of sound; what comes out before the limiter's look-ahead and the gain
    // glide have passed is left out of the measures.
    struct Heard {
        float peak = 0;
        double left = 0, right = 0;  // RMS per channel
    };
    Heard hear(double seconds) {
        std::vector<float> buf(2 * 1024);
        Heard h;
        long skip = Limiter::kLookAhead + CueLibrary::kSampleRate / 100, counted = 0;
        for (long left = long(seconds * CueLibrary::kSampleRate); left > 0; left -= 1024) {
            int n = int(std::min(left, 1024L));
            mixer.mix(engine, buf.data(), n);
            for (int i = 0; i < n; ++i, --skip) {
                if (skip > 0) continue;
                float l = buf[size_t(2 * i)], r = buf[size_t(2 * i + 1)];
                h.peak = std::max({h.peak, std::fabs(l), std::fabs(r)});
                h.left += double(l) * l;
                h.right += double(r) * r;
                ++counted;
            }
        }
        if (counted > 0) {
            h.left = std::sqrt(h.left / double(counted));
            h.right = std::sqrt(h.right / double(counted));
        }
        return h;
    }
    float mixFor(double seconds) { return hear(seconds).peak; }
    // A 3D source of the looping hum at `at`, heard from a listener at the origin facing +z.
    AudioSource* placed(Vec3 at, float minDistance, float maxDistance) {
        AudioSource* s = source("hum", true);
        s->spatial = true;
        s->minDistance = minDistance;
        s->maxDistance = maxDistance;
        s->transform().localPosition = at;
        s->play();
        return s;
    }
    void TearDown() override {
        AudioListener::setVolume(1);
        AudioListener::setMasterLevel(1);
        for (int b = 0; b < int(AudioBus::Count); ++b) AudioListener::setLevel(AudioBus(b), 1);
    }

    Engine engine;
    AudioMixer mixer;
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

constexpr double kHumRms = 0.5 / 1.41421356;  // the test hum: a sine of amplitude 0.5

// One model for the distance: full within min, inverse distance tapered to nothing at max.
TEST_F(AudioMixerTest, DistanceGainFallsFromMinToMaxAndASourceBeyondMaxIsNotMixed) {
    engine.createObject("Ear")->addComponent<AudioListener>();
    struct Case {
        float distance, gain;
    } cases[] = {{1, 1}, {2, 1}, {5, 0.4f * 5 / 8}, {9, (2.0f / 9) * 1 / 8}, {10, 0}, {400, 0}};
    for (const Case& c : cases) {
        AudioSource* s = placed({0, 0, c.distance}, 2, 10);
        Heard h = hear(0.3);
        EXPECT_NEAR(h.left / kHumRms, c.gain, 0.01) << c.distance << " m";
        EXPECT_NEAR(h.right, h.left, 1e-6) << "straight ahead is the centre";
        if (c.gain == 0) {
            EXPECT_EQ(h.peak, 0.0f) << c.distance << " m";
            EXPECT_NEAR(s->position, 0.3, 0.01) << "out of earshot, it keeps its time";
        }
        engine.destroy(s->object());
        engine.frame(1.0 / 60);
    }
}

// A source's gain is volume x level x bus level x master x the switch; the other buses leave
// it alone.
TEST_F(AudioMixerTest, BusLevelsMultiplyUnderTheMasterAndTheSoundSwitch) {
    AudioSource* hum = source("hum", true);
    hum->bus = AudioBus::Engines;
    hum->volume = 0.8f;
    hum->play();
    struct Case {
        float engines, music, master, volume, gain;
    } cases[] = {{1, 1, 1, 1, 0.8f},     {0.5f, 1, 1, 1, 0.4f}, {0.5f, 1, 0.5f, 1, 0.2f}, {1, 0, 1, 1, 0.8f},
                 {1, 1, 0.25f, 1, 0.2f}, {0.5f, 1, 0.5f, 0, 0}, {0, 1, 1, 1, 0}};
    for (const Case& c : cases) {
        AudioListener::setLevel(AudioBus::Engines, c.engines);
        AudioListener::setLevel(AudioBus::Music, c.music);
        AudioListener::setMasterLevel(c.master);
        AudioListener::setVolume(c.volume);
        EXPECT_NEAR(hear(0.3).left / kHumRms, c.gain, 0.01)
            << "engines " << c.engines << ", music " << c.music << ", master " << c.master;
    }
    AudioListener::setVolume(1);
    AudioListener::setMasterLevel(0.5f);
    AudioListener::setLevel(AudioBus::Engines, 1);
    hum->level = 0.5f;  // the mix's trim for this kind of sound
    EXPECT_NEAR(hear(0.3).left / kHumRms, 0.2, 0.01);
    AudioListener::setLevel(AudioBus::Engines, std::nanf(""));
    EXPECT_EQ(AudioListener::level(AudioBus::Engines), 0.0f) << "a level that is no number is silence";
}

// Panning follows which way the listener faces: the same source is on the right, then on the
// left once the listener turns round; with no listener the camera hears it.
TEST_F(AudioMixerTest, PanningFollowsTheListenersOrientation) {
    AudioSource* s = placed({6, 0, 0}, 2, 50);  // +x: the right of a listener facing +z
    SceneObject* ear = engine.createObject("Ear");
    ear->addComponent<AudioListener>();
    Heard h = hear(0.3);
    EXPECT_GT(h.right, 2.5 * h.left);
    ear->transform().setLocalEulerAngles({0, 180, 0});
    h = hear(0.3);
    EXPECT_GT(h.left, 2.5 * h.right);
    const double total = h.left * h.left + h.right * h.right;

    ear->setActive(false);
    mixer.setCamera({6, 0, -6}, {0, 0, 1});  // straight behind the source
    h = hear(0.3);
    EXPECT_NEAR(h.left, h.right, 1e-6);
    EXPECT_NEAR(h.left * h.left + h.right * h.right, total, total * 0.02) << "equal power across the field";
    (void)s;
}

// Moving towards the listener at a tenth of the speed of sound plays the clip that much
// faster (the clip position tells), away slower; a Doppler level of 0 leaves it alone.
TEST_F(AudioMixerTest, DopplerShiftsThePitchOfAMovingSource) {
    engine.createObject("Ear")->addComponent<AudioListener>();
    const float v = AudioMixer::kSpeedOfSound / 10;
    struct Case {
        float direction, level;
        double factor;
    } cases[] = {{-1, 1, 10.0 / 9}, {1, 1, 10.0 / 11}, {-1, 0, 1}, {-1, 0.5f, 20.0 / 19}};
    std::vector<float> buf(2 * 735);
    for (const Case& c : cases) {
        AudioSource* s = placed({0, 0, 30}, 2, 200);
        s->dopplerLevel = c.level;
        double played = 0;
        for (int f = 0; f < 30; ++f) {
            engine.frame(1.0 / 60);
            s->transform().localPosition.z += c.direction * v / 60;
            double before = s->position;
            mixer.mix(engine, buf.data(), 735);
            if (f >= 5) played += std::fmod(s->position - before + 1.0, 1.0);
        }
        EXPECT_NEAR(played / (25 * 735.0 / CueLibrary::kSampleRate), c.factor, 0.004)
            << "direction " << c.direction << ", level " << c.level;
        engine.destroy(s->object());
    }
}

// A crowd of loud sources stays under the ceiling; a single quiet one comes out as it went in.
TEST_F(AudioMixerTest, TheLimiterHoldsACrowdUnderTheCeilingAndLeavesQuietSoundAlone) {
    AudioSource* one = source("hum", true);
    one->play();
    // Sample for sample the hum, late by the look-ahead, through the wrap of its loop.
    const std::vector<float>& hum = library().find("hum")->samples;
    std::vector<float> buf(2 * 1024);
    for (size_t at = 0; at < 2 * hum.size(); at += 1024) {
        mixer.mix(engine, buf.data(), 1024);
        for (size_t i = 0; i < 1024; ++i) {
            const size_t t = at + i;
            const float want = t < Limiter::kLookAhead ? 0.0f : hum[(t - Limiter::kLookAhead) % hum.size()];
            ASSERT_NEAR(buf[2 * i], want, 1e-5f) << "frame " << t;
            ASSERT_EQ(buf[2 * i + 1], buf[2 * i]);
        }
    }
    for (int i = 0; i < 12; ++i) source(i % 2 ? "siren" : "music", true)->play();
    Heard loud = hear(1.0);
    EXPECT_LE(loud.peak, Limiter::kCeiling);
    EXPECT_GT(loud.left, 0.3) << "turned down, not silenced";
}

}  // namespace
}  // namespace skid
