#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/audio/CueLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace skid {

namespace {
// Frames over which a new pitch or gain is reached: 10 ms, short enough to feel immediate,
// long enough that a note following the revs does not click.
constexpr int kGlide = CueLibrary::kSampleRate / 100;
}  // namespace

void AudioMixer::mix(Engine& engine, float* out, int frames) {
    std::fill(out, out + 2 * std::max(0, frames), 0.0f);
    // A suspended game is silent, every source holding its place.
    if (frames <= 0 || engine.suspended()) return;
    const double rate = CueLibrary::kSampleRate;
    for (AudioSource* src : engine.findComponents<AudioSource>(false)) {
        if (!src->isActiveAndEnabled() || !src->isPlaying() || src->clip.empty()) continue;
        const CueLibrary::Cue* cue = cues_.find(src->clip);
        if (!cue || cue->samples.empty()) {
            if (unknown_.insert(src->clip).second)
                logWarning("audio: no sound cue \"" + src->clip + "\" (on \"" + src->object()->path() +
                           "\"); it plays silent");
            continue;
        }
        const std::vector<float>& s = cue->samples;
        const double len = double(s.size());
        const double step1 = std::clamp(double(src->pitch), 0.05, 4.0);
        const float gain1 = std::clamp(src->volume, 0.0f, 1.0f) * AudioListener::volume();
        const double step0 = src->mixedPitch < 0 ? step1 : double(src->mixedPitch);
        // Silence comes and goes at once (the sound switch, a muted source); other changes glide.
        const float gain0 = src->mixedGain <= 0 || gain1 <= 0 ? gain1 : src->mixedGain;
        src->mixedPitch = float(step1);
        src->mixedGain = gain1;
        double pos = std::max(0.0, src->position * rate);
        bool ended = false;
        for (int i = 0; i < frames; ++i) {
            const float k = std::min(1.0f, float(i) / float(kGlide));
            const double step = step0 + (step1 - step0) * k;
            const float gain = gain0 + (gain1 - gain0) * k;
            if (pos >= len) {
                if (!src->loop) {
                    ended = true;
                    break;
                }
                pos = std::fmod(pos, len);
            }
            if (gain > 0) {
                size_t a = size_t(pos);
                size_t b = a + 1 < s.size() ? a + 1 : (src->loop ? 0 : a);
                float frac = float(pos - double(a));
                float v = (s[a] + (s[b] - s[a]) * frac) * gain;
                out[2 * i] += v;
                out[2 * i + 1] += v;
            }
            pos += step;
        }
        if (ended) {
            src->finished();
        } else {
            src->position = pos / rate;
        }
    }
    // Several loud cues at once: squash the peaks instead of wrapping around.
    for (int i = 0; i < 2 * frames; ++i) {
        float v = out[i];
        if (v > 0.8f || v < -0.8f)
            v = std::copysign(0.8f + 0.2f * std::tanh((std::fabs(v) - 0.8f) / 0.2f), v);
        out[i] = v;
    }
}

}  // namespace skid
