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
// Faster than anything in the game drives: a jump like this is a teleport or a new scene, and
// it makes no Doppler shift.
constexpr float kTeleportSpeed = 150.0f;
// How far a side a source sounds: the far ear still hears a little of it.
constexpr float kPanWidth = 0.85f;

// The velocity a position makes since it was last heard, eased so one uneven frame does not
// wobble the pitch.
void track(Vec3 at, double now, Vec3& heardAt, Vec3& velocity, double& heardTime) {
    if (heardTime >= 0 && now > heardTime) {
        Vec3 v = (at - heardAt) / float(now - heardTime);
        velocity = v.length() > kTeleportSpeed ? Vec3{} : velocity + (v - velocity) * 0.5f;
    }
    if (heardTime < 0 || now > heardTime) {
        heardAt = at;
        heardTime = now;
    }
}
}  // namespace

void AudioMixer::setCamera(Vec3 position, Vec3 forward) {
    hasCamera_ = true;
    cameraAt_ = position;
    cameraForward_ = forward;
}

AudioMixer::Ear AudioMixer::listen(Engine& engine) {
    Vec3 at = hasCamera_ ? cameraAt_ : Vec3{};
    Vec3 forward = hasCamera_ ? cameraForward_ : Vec3::forward();
    for (AudioListener* l : engine.componentsOf<AudioListener>())
        if (l->isActiveAndEnabled()) {
            at = l->transform().position();
            forward = l->transform().forward();
            break;
        }
    Ear ear;
    ear.position = at;
    Vec3 right = Vec3::up().cross(forward);
    if (right.length() > 1e-4f) ear.right = right.normalized();
    track(at, engine.time().time, earAt_, earVelocity_, earTime_);
    ear.velocity = earVelocity_;
    return ear;
}

void AudioMixer::place(AudioSource& src, const Ear& ear, double now, float& left, float& right,
                       float& doppler) {
    const Vec3 at = src.transform().position();
    track(at, now, src.heardAt, src.heardVelocity, src.heardTime);
    const Vec3 offset = at - ear.position;
    const float d = offset.length();
    const float lo = std::max(0.0f, src.minDistance), hi = std::max(lo + 1e-3f, src.maxDistance);
    float g = 1;
    if (d >= hi)
        g = 0;
    else if (d > lo)
        g = (lo / d) * (hi - d) / (hi - lo);
    // Equal power across the stereo field, unity at the centre; a source nearly on top of the
    // listener has no side.
    const Vec3 toward = d > 1e-4f ? offset / d : Vec3{};
    const float pan = kPanWidth * toward.dot(ear.right) * std::min(1.0f, d / 2.0f);
    left = g * std::sqrt(1.0f - pan);
    right = g * std::sqrt(1.0f + pan);
    doppler = 1;
    if (src.dopplerLevel > 0 && d > 1e-4f) {
        const float cap = 0.5f * kSpeedOfSound;
        const float earSpeed = std::clamp(ear.velocity.dot(toward) * src.dopplerLevel, -cap, cap);
        const float srcSpeed = std::clamp(src.heardVelocity.dot(toward) * src.dopplerLevel, -cap, cap);
        doppler = (kSpeedOfSound + earSpeed) / (kSpeedOfSound + srcSpeed);
    }
}

void AudioMixer::mix(Engine& engine, float* out, int frames) {
    std::fill(out, out + 2 * std::max(0, frames), 0.0f);
    // A suspended game is silent, every source holding its place.
    if (frames <= 0 || engine.suspended()) return;
    const CueLibrary& cues = cueLibrary(engine);
    const double rate = CueLibrary::kSampleRate;
    const double now = engine.time().time;
    bool earKnown = false;
    Ear ear;
    for (AudioSource* src : engine.componentsOf<AudioSource>()) {
        if (!src->isActiveAndEnabled() || !src->isPlaying() || src->clip.empty()) continue;
        const CueLibrary::Cue* cue = cues.find(src->clip);
        if (!cue || cue->samples.empty()) {
            if (unknown_.insert(src->clip).second)
                logWarning("audio: no sound cue \"" + src->clip + "\" (on \"" + src->object()->path() +
                           "\"); it plays silent");
            continue;
        }
        const std::vector<float>& s = cue->samples;
        const double len = double(s.size());
        const float level = std::clamp(src->volume, 0.0f, 1.0f) * std::clamp(src->level, 0.0f, 1.0f) *
                            AudioListener::busGain(src->bus);
        float left1 = level, right1 = level, doppler = 1;
        if (src->spatial && level > 0) {
            if (!earKnown) {
                ear = listen(engine);
                earKnown = true;
            }
            float l = 0, r = 0;
            place(*src, ear, now, l, r, doppler);
            left1 *= l;
            right1 *= r;
        }
        const double step1 = std::clamp(double(src->pitch) * doppler, 0.05, 4.0);
        const double step0 = src->mixedPitch < 0 ? step1 : double(src->mixedPitch);
        // Silence comes and goes at once (the sound switch, a muted source); other changes glide.
        const bool silent = left1 <= 0 && right1 <= 0;
        const bool wasSilent = src->mixedLeft <= 0 && src->mixedRight <= 0;
        const float left0 = wasSilent || silent ? left1 : src->mixedLeft;
        const float right0 = wasSilent || silent ? right1 : src->mixedRight;
        src->mixedPitch = float(step1);
        src->mixedLeft = left1;
        src->mixedRight = right1;
        double pos = std::max(0.0, src->position * rate);
        if (silent) {
            // Out of earshot (or muted): time goes on for it without a sample being made.
            pos += step1 * frames;
            if (pos >= len) {
                if (!src->loop) {
                    src->finished();
                    continue;
                }
                pos = std::fmod(pos, len);
            }
            src->position = pos / rate;
            continue;
        }
        // The glide's frames, then the rest at the new pitch and gains; inside the clip's
        // length (the usual case) no frame needs the end checks.
        bool ended = false;
        const bool changes = step0 != step1 || left0 != left1 || right0 != right1;
        const int glide = changes ? std::min(frames, kGlide) : 0;
        const size_t last = s.size() - 1;
        for (int i = 0; i < frames && !ended;) {
            if (pos >= len) {
                if (!src->loop) {
                    ended = true;
                    break;
                }
                pos = std::fmod(pos, len);
            }
            if (i < glide) {
                const float k = float(i) / float(kGlide);
                const double step = step0 + (step1 - step0) * k;
                size_t a = size_t(pos);
                size_t b = a < last ? a + 1 : (src->loop ? 0 : a);
                float v = s[a] + (s[b] - s[a]) * float(pos - double(a));
                out[2 * i] += v * (left0 + (left1 - left0) * k);
                out[2 * i + 1] += v * (right0 + (right1 - right0) * k);
                pos += step;
                ++i;
                continue;
            }
            // Frames that stay clear of the clip's last sample, at the steady step.
            int n = frames - i;
            const double room = (double(last) - pos) / step1;
            if (room < double(n)) n = std::max(1, int(room));
            if (pos + step1 * (n - 1) >= double(last)) {  // the wrap itself, one frame at a time
                size_t a = size_t(pos);
                size_t b = a < last ? a + 1 : (src->loop ? 0 : a);
                float v = s[a] + (s[b] - s[a]) * float(pos - double(a));
                out[2 * i] += v * left1;
                out[2 * i + 1] += v * right1;
                pos += step1;
                ++i;
                continue;
            }
            for (int end = i + n; i < end; ++i) {
                size_t a = size_t(pos);
                float v = s[a] + (s[a + 1] - s[a]) * float(pos - double(a));
                out[2 * i] += v * left1;
                out[2 * i + 1] += v * right1;
                pos += step1;
            }
        }
        if (ended) {
            src->finished();
        } else {
            src->position = pos / rate;
        }
    }
    limiter_.process(out, frames);
}

}  // namespace skid
