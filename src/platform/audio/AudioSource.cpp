/*
 * Keeps the playback state of a sound: whether it plays, is paused, and where it stands in its
 * clip. Nothing sounds here; the mixer reads this state and moves the position on.
 */
#include "platform/audio/AudioSource.h"

namespace skid {

SKID_REGISTER_COMPONENT(AudioSource)
SKID_REGISTER_COMPONENT(AudioListener)

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.op("Play", &AudioSource::play).op("Stop", &AudioSource::stop).op("Pause", &AudioSource::pause);
    t.field("clip", &AudioSource::clip);
    t.field("playing", std::function<FieldValue(const AudioSource&)>(
                           [](const AudioSource& s) { return FieldValue::ofBool(s.isPlaying()); }));
    t.field("plays", std::function<FieldValue(const AudioSource&)>(
                         [](const AudioSource& s) { return FieldValue::ofNumber(s.plays()); }));
}

// Also restarts a source that is already playing or paused, from the beginning.
void AudioSource::play() {
    playing_ = true;
    paused_ = false;
    position = 0;
    mixedPitch = mixedLeft = mixedRight = -1;  // a new start does not glide from the last one
    ++plays_;
}

void AudioSource::stop() {
    playing_ = false;
    paused_ = false;
    position = 0;
}

// Leaves playing_ and the position alone, so unPause carries on from the same place.
void AudioSource::pause() {
    if (playing_) paused_ = true;
}

void AudioSource::unPause() {
    paused_ = false;
}

void AudioSource::onEnable() {
    if (playOnAwake && !playing_) play();
}

}  // namespace skid
