/*
 * Runs PlaySettings::apply against in-memory preference stores and reads the result from the
 * static AudioListener. Apply takes the values as they are when it is called, so it is repeated
 * after each change to the store.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"
#include "shell/PlaySettings.h"

namespace skid {
namespace {

// The stored levels reach the buses under the stored switch; absent, a level is full, and out
// of range it is brought into it.
TEST(PlaySettingsTest, ApplyHandsTheStoredLevelsToTheBuses) {
    MemoryPreferenceStore store;
    Prefs::Scope scope(store);
    PlaySettings::apply();
    EXPECT_EQ(AudioListener::masterLevel(), 1.0f) << "nothing stored: full";
    EXPECT_EQ(AudioListener::level(AudioBus::Music), 1.0f);

    store.setFloat(PlaySettings::kMasterLevelKey, 0.8f);
    store.setFloat(PlaySettings::kMusicLevelKey, 0.25f);
    store.setFloat(PlaySettings::kEffectsLevelKey, 3.0f);
    store.setFloat(PlaySettings::kEnginesLevelKey, -1.0f);
    store.setInt("sound", 0);
    PlaySettings::apply();
    EXPECT_FLOAT_EQ(AudioListener::masterLevel(), 0.8f);
    EXPECT_FLOAT_EQ(AudioListener::level(AudioBus::Music), 0.25f);
    EXPECT_EQ(AudioListener::level(AudioBus::Effects), 1.0f);
    EXPECT_EQ(AudioListener::level(AudioBus::Engines), 0.0f);
    EXPECT_EQ(AudioListener::level(AudioBus::Ui), 1.0f);
    // The switch acts on the gain alone; the music level checked above is still 0.25 while muted.
    EXPECT_EQ(AudioListener::busGain(AudioBus::Music), 0.0f) << "the switch still mutes everything";

    store.setInt("sound", 1);
    PlaySettings::apply();
    // Gain is master times bus, here 0.8 x 0.25 = 0.2.
    EXPECT_FLOAT_EQ(AudioListener::busGain(AudioBus::Music), 0.8f * 0.25f);

    // The engines level was 0 until now, so a gain of 1 shows that apply overwrites old levels
    // when keys are absent.
    MemoryPreferenceStore fresh;
    Prefs::Scope again(fresh);
    PlaySettings::apply();
    EXPECT_EQ(AudioListener::busGain(AudioBus::Engines), 1.0f);
}

}  // namespace
}  // namespace skid
