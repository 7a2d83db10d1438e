#include "content/SoundCues.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/audio/CueLibrary.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/vehicle/VehicleAudio.h"

namespace skid {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kRate = CueLibrary::kSampleRate;

double midi(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// A buffer being written; events are added into it at a start time.
struct Track {
    std::vector<float> s;
    explicit Track(double seconds) : s(size_t(std::llround(seconds * kRate)), 0.0f) {}
    size_t at(double t) const { return size_t(std::max(0.0, t) * kRate); }
    // Adds fn(localTime) for `length` seconds from `start`, cut at the end of the buffer.
    template <class F>
    void add(double start, double length, F fn) {
        size_t a = at(start), n = size_t(length * kRate);
        for (size_t i = 0; i < n && a + i < s.size(); ++i) s[a + i] += float(fn(double(i) / kRate));
    }
    void normalise(float peak) {
        float m = 0;
        for (float v : s) m = std::max(m, std::fabs(v));
        if (m > 0)
            for (float& v : s) v *= peak / m;
    }
};

// Deterministic noise, -1..1, so every start-up makes the same sounds.
struct Noise {
    Lcg32 bits{0x12345678u};
    double next() { return bits.signedUnit(); }
};

double decay(double t, double tau) {
    return std::exp(-t / tau);
}
// Attack, then hold, then a release that ends exactly at `length`.
double envelope(double t, double length, double attack, double release) {
    if (t < 0 || t >= length) return 0;
    double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    double r = release > 0 ? std::min(1.0, (length - t) / release) : 1.0;
    return a * r;
}
// Band-limited enough for these pitches: a few odd (square) or all (saw) harmonics.
double squareish(double phase) {
    return std::sin(phase) + std::sin(3 * phase) / 3 + std::sin(5 * phase) / 5 + std::sin(7 * phase) / 7;
}
double sawish(double phase) {
    double v = 0;
    for (int k = 1; k <= 6; ++k) v += std::sin(k * phase) / k;
    return v;
}
double bell(double f, double t, double tau) {
    return std::sin(2 * kPi * f * t) * decay(t, tau) +
           0.4 * std::sin(2 * kPi * f * 2.76 * t) * decay(t, tau * 0.4) +
           0.2 * std::sin(2 * kPi * f * 5.4 * t) * decay(t, tau * 0.2);
}

Track button() {
    Track tr(0.09);
    Noise n;
    tr.add(0, 0.09, [&](double t) {
        double f = 900 + 900 * decay(t, 0.01);
        return std::sin(2 * kPi * f * t) * decay(t, 0.018) + n.next() * 0.3 * decay(t, 0.003);
    });
    tr.normalise(0.7f);
    return tr;
}

Track buy() {
    Track tr(0.9);
    tr.add(0, 0.9, [](double t) { return bell(midi(83), t, 0.06); });      // B5
    tr.add(0.08, 0.82, [](double t) { return bell(midi(88), t, 0.35); });  // E6
    tr.normalise(0.75f);
    return tr;
}

Track checkpoint() {
    Track tr(0.5);
    tr.add(0, 0.5, [](double t) { return bell(midi(84), t, 0.08); });
    tr.add(0.09, 0.41, [](double t) { return bell(midi(91), t, 0.16); });
    tr.normalise(0.7f);
    return tr;
}

Track fail() {
    Track tr(1.2);
    const double notes[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i)
        tr.add(i * 0.22, 0.22, [f = midi(notes[i])](double t) {
            return squareish(2 * kPi * f * t) * envelope(t, 0.22, 0.01, 0.05);
        });
    // The last note sags while it fades.
    tr.add(0.66, 0.54, [f0 = midi(64)](double t) {
        double phase = 2 * kPi * (f0 * t - 6.0 * t * t);
        return squareish(phase + 0.3 * std::sin(2 * kPi * 5 * t)) * envelope(t, 0.54, 0.01, 0.35);
    });
    tr.normalise(0.6f);
    return tr;
}

Track savepoint() {
    Track tr(0.7);
    const double notes[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i)
        tr.add(i * 0.07, 0.7 - i * 0.07, [f = midi(notes[i])](double t) {
            return std::sin(2 * kPi * f * t) * decay(t, 0.18) * std::min(1.0, t / 0.004);
        });
    tr.normalise(0.6f);
    return tr;
}

Track win() {
    Track tr(2.1);
    const double run[] = {60, 64, 67};
    for (int i = 0; i < 3; ++i)
        tr.add(i * 0.15, 0.15, [f = midi(run[i])](double t) {
            return sawish(2 * kPi * f * t) * envelope(t, 0.15, 0.01, 0.04);
        });
    const double chord[] = {60, 64, 67, 72};
    for (double n : chord)
        tr.add(0.45, 1.65, [f = midi(n)](double t) {
            double vib = 0.004 * std::sin(2 * kPi * 5.5 * t) * std::min(1.0, t / 0.4);
            return sawish(2 * kPi * f * t * (1 + vib)) * envelope(t, 1.65, 0.02, 0.9);
        });
    tr.normalise(0.7f);
    return tr;
}

// Four bars of C, Am, F, G at 120 beats a minute: 8 s. Every note ends inside the loop, so
// the end meets the start without a click.
Track menuLoop() {
    Track tr(8.0);
    Noise n;
    const double roots[] = {48, 45, 41, 43};
    const double chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    for (int bar = 0; bar < 4; ++bar) {
        double start = bar * 2.0;
        for (double note : chords[bar])
            tr.add(start, 2.0, [f = midi(note)](double t) {
                return (std::sin(2 * kPi * f * t) + 0.25 * sawish(2 * kPi * f * t)) * 0.25 *
                       envelope(t, 2.0, 0.25, 0.6);
            });
        for (int beat = 0; beat < 4; ++beat) {
            tr.add(start + beat * 0.5, 0.45, [f = midi(roots[bar])](double t) {
                return std::sin(2 * kPi * f * t) * 0.6 * envelope(t, 0.45, 0.01, 0.2);
            });
            tr.add(start + beat * 0.5 + 0.25, 0.06,
                   [&](double t) { return n.next() * 0.08 * decay(t, 0.015); });
        }
    }
    tr.normalise(0.5f);
    return tr;
}

// Two bars of a driving beat at 120 beats a minute: 4 s.
Track playLoop() {
    Track tr(4.0);
    Noise n;
    const double bass[] = {40, 40, 43, 40, 45, 43, 40, 38};
    for (int beat = 0; beat < 8; ++beat) {
        double t0 = beat * 0.5;
        tr.add(t0, 0.3, [](double t) {  // kick
            double phase = 2 * kPi * (50 * t + 70 * 0.04 * (1 - std::exp(-t / 0.04)));
            return std::sin(phase) * decay(t, 0.09);
        });
        if (beat % 2 == 1)
            tr.add(t0, 0.2, [&](double t) {  // snare
                return (n.next() * 0.5 + 0.3 * std::sin(2 * kPi * 190 * t)) * decay(t, 0.05);
            });
        for (int half = 0; half < 2; ++half) {
            tr.add(t0 + half * 0.25, 0.04, [&](double t) { return n.next() * 0.12 * decay(t, 0.01); });
            tr.add(t0 + half * 0.25, 0.24, [f = midi(bass[beat])](double t) {
                return sawish(2 * kPi * f * t) * 0.3 * envelope(t, 0.24, 0.005, 0.08);
            });
        }
    }
    tr.normalise(0.5f);
    return tr;
}

// One second of a four-cylinder at 1500 rpm (the car's sound pitches it to the revs): the
// firing pulse at 50 Hz with its harmonics, a little of the half order that gives an engine
// its lope, and exhaust rumble; every part has whole cycles a second, so it loops cleanly.
Track engine() {
    Track tr(1.0);
    Noise n;
    // The rumble: many low partials at whole frequencies with scattered phases, which sounds
    // like noise but joins seamlessly.
    double phase[40];
    for (double& p : phase) p = (n.next() + 1) * kPi;
    tr.add(0, 1.0, [&](double t) {
        const double f = 50;
        double ph = 2 * kPi * f * t;
        // A sharp pulse per firing: harmonics falling off slowly.
        double pulse = 0;
        for (int k = 1; k <= 9; ++k) pulse += std::sin(k * ph + 0.3 * k) / std::pow(double(k), 0.9);
        double lope = 0.35 * std::sin(0.5 * ph) + 0.15 * std::sin(1.5 * ph + 1.0);
        double rumble = 0;
        for (int k = 0; k < 40; ++k)
            rumble += std::sin(2 * kPi * (30 + 7 * k) * t + phase[k]) / (1 + 0.1 * k);
        return pulse * 0.55 + lope + rumble * 0.08 * (0.6 + 0.4 * std::sin(ph));
    });
    tr.normalise(0.6f);
    return tr;
}

// One second of tyre squeal: a wavering high whine over hiss; whole cycles, so it loops.
Track squeal() {
    Track tr(1.0);
    Noise n;
    double hp = 0, last = 0;
    tr.add(0, 1.0, [&](double t) {
        double wobble = 1 + 0.25 * std::sin(2 * kPi * 7 * t) + 0.15 * std::sin(2 * kPi * 13 * t);
        double whine = std::sin(2 * kPi * 1100 * t + 0.8 * std::sin(2 * kPi * 9 * t)) +
                       0.5 * std::sin(2 * kPi * 1650 * t + 0.6 * std::sin(2 * kPi * 11 * t)) +
                       0.3 * std::sin(2 * kPi * 2300 * t);
        double x = n.next();
        hp = 0.7 * (hp + x - last);  // hiss without the rumble
        last = x;
        return whine * wobble * 0.7 + hp * 0.5;
    });
    tr.normalise(0.55f);
    return tr;
}

// A knock: a low thud with a crunch on top, over in half a second.
Track impact() {
    Track tr(0.5);
    Noise n;
    double lp = 0;
    tr.add(0, 0.5, [&](double t) {
        double thud = std::sin(2 * kPi * (70 - 30 * t) * t) * decay(t, 0.09);
        lp += (n.next() - lp) * 0.35;
        double crunch = lp * decay(t, 0.05) * 1.4;
        return thud + crunch;
    });
    tr.normalise(0.8f);
    return tr;
}

// A wail rising and falling over two seconds; the phase comes back to a whole cycle.
Track siren() {
    Track tr(2.0);
    tr.add(0, 2.0, [](double t) {
        // phase of f(t) = 900 - 300 cos(pi t): integral 900 t - (300 / pi) sin(pi t)
        double cycles = 900 * t - (300 / kPi) * std::sin(kPi * t);
        return squareish(2 * kPi * cycles) * 0.5 + std::sin(2 * kPi * cycles) * 0.5;
    });
    tr.normalise(0.45f);
    return tr;
}

}  // namespace

void addSoundCues(CueLibrary& lib) {
    auto put = [&lib](const char* name, Track (*make)()) { lib.add(name, [make] { return make().s; }); };
    put(cues::kButton, button);
    put(cues::kBuy, buy);
    put(cues::kCheckpoint, checkpoint);
    put(cues::kFail, fail);
    put(cues::kSavePoint, savepoint);
    put(cues::kWin, win);
    put(cues::kMenuLoop, menuLoop);
    put(cues::kPlayLoop, playLoop);
    put(cues::kEngine, engine);
    put(cues::kSqueal, squeal);
    put(cues::kImpact, impact);
    put(cues::kSiren, siren);
}

void addCarSounds(SceneObject& car) {
    auto* a = car.addComponent<VehicleAudio>();
    a->engineClip = cues::kEngine;
    a->squealClip = cues::kSqueal;
    a->impactClip = cues::kImpact;
    a->cueRpm = 1500;  // the engine cue's revs
}

}  // namespace skid
