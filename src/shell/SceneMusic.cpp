/*
 * Plays one of two loops on the shared sound holder, chosen by a scene flag; with no holder
 * present it does nothing.
 */
#include "shell/SceneMusic.h"

#include "shell/Sound_Manager.h"

namespace skid {

SKID_REGISTER_COMPONENT(SceneMusic)

void SceneMusic::describe(TypeBuilder<SceneMusic>& t) {
    t.field("playArea", &SceneMusic::playArea);
}

void SceneMusic::start() {
    Sound_Manager* m = Sound_Manager::_instance.get();
    if (!m) return;
    AudioSource* want = (playArea ? m->Sound_playarea : m->Sound_menu).get();
    AudioSource* other = (playArea ? m->Sound_menu : m->Sound_playarea).get();
    // The other loop stops first, so the two don't overlap.
    if (other) other->stop();
    if (want && !want->isPlaying()) want->play();
}

}  // namespace skid
