/*
 * Keeps one sound holder alive across scene loads and plays its cues through static calls. awake()
 * publishes the holder and gathers its children's audio sources, so calls made before it are
 * silent.
 */
#include "shell/Sound_Manager.h"

#include "platform/core/Engine.h"

namespace skid {

SKID_REGISTER_COMPONENT(Sound_Manager)

Handle<Sound_Manager> Sound_Manager::_instance;

void Sound_Manager::describe(TypeBuilder<Sound_Manager>& t) {
    t.op("Stop_AllSounds", &Sound_Manager::Stop_AllSounds);
    t.field("soundCount",
            [](const Sound_Manager& s) { return FieldValue::ofNumber(double(s.mlist_Sounds.size())); });
    t.instance(&Sound_Manager::_instance);
}

void Sound_Manager::awake() {
    _instance = this;
    engine().keepAcrossLoads(object());
    mlist_Sounds.clear();
    for (size_t i = 0; i < object()->childCount(); ++i)
        if (auto* src = object()->child(i)->getComponent<AudioSource>()) mlist_Sounds.emplace_back(src);
}

void Sound_Manager::Stop_AllSounds() {
    for (auto& s : mlist_Sounds)
        if (AudioSource* a = s.get()) a->stop();
}

// `cue` is a pointer to member: callers name a field, and the live holder supplies it. An unset
// cue plays nothing.
void Sound_Manager::play(Handle<AudioSource> Sound_Manager::*cue) {
    if (Sound_Manager* m = _instance.get())
        if (AudioSource* a = (m->*cue).get()) a->play();
}

void Sound_Manager::playButton() {
    play(&Sound_Manager::Sound_Button);
}

}  // namespace skid
