#pragma once
// The persistent holder of the game's sound cues. Made once in the start scene; every Part's
// button handler plays its Sound_Button. Each direct child carries one audio source.
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace skid {

class Sound_Manager : public ComponentOf<Sound_Manager> {
    SKID_COMPONENT(Sound_Manager)
public:
    static Handle<Sound_Manager> _instance;

    Handle<AudioSource> Sound_menu, Sound_playarea, Sound_Button, Sound_BuyBtn, Sound_Checkpoint, Sound_Fail,
        Sound_Savepoint, Sound_Win;
    std::vector<Handle<AudioSource>> mlist_Sounds;

    void awake() override;
    void Stop_AllSounds();

    // Plays the button cue when the holder exists (most handlers start with this).
    static void playButton();
    static void play(Handle<AudioSource> Sound_Manager::*cue);

    static void describe(TypeBuilder<Sound_Manager>& t);
};

}  // namespace skid
