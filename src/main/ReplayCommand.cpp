/*
 * Plays a recorded level run in an engine without a window and turns the result into an exit code.
 * The recording is checked first, then a store, services and an engine are made for this run
 * alone, and PlayLaunch starts the level. Frames are stepped until the replay driver is finished
 * or a limit is reached. The results are copied out before the engine is emptied, and printed
 * afterwards.
 */
#include "main/ReplayCommand.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "content/CarTable.h"
#include "gameplay/Autopilot.h"
#include "gameplay/Leveldata.h"
#include "main/Game.h"
#include "main/PlayLaunch.h"
#include "platform/core/Engine.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayRecorder.h"
#include "replay/ReplaySession.h"

namespace skid {

namespace {

constexpr int kLevels = 25;

// One line for a run: the replayed result, and the recorded one where they differ.
std::string describe(const Recording& r) {
    char buf[160];
    if (r.finished)
        std::snprintf(buf, sizeof buf, "finish %.2f s, drift %d", double(r.finishTime), r.driftTotal);
    else
        std::snprintf(buf, sizeof buf, "not finished (%.2f s on the clock), drift %d", double(r.finishTime),
                      r.driftTotal);
    return buf;
}

}  // namespace

int runReplay(const AppOptions& options) {
    auto recording = std::make_shared<Recording>();
    std::string error;
    if (!ReplayFile::read(options.replay, *recording, error)) {
        std::fprintf(stderr, "skidline: cannot play the replay %s\n", error.c_str());
        return 2;
    }
    const Recording& rec = *recording;
    if (rec.mode != RecordingMode::Level) {
        std::fprintf(
            stderr,
            "skidline: %s is a free-roam event's run, which plays back in the game's replay viewer only\n",
            options.replay.c_str());
        return 2;
    }
    // Levels count from 1 and cars from 0: level 25 is accepted, level 0 is not, and a car index
    // equal to the table's size is already too large.
    if (rec.level < 1 || rec.level > kLevels || rec.car < 0 || size_t(rec.car) >= CarTable::all().size()) {
        std::fprintf(stderr, "skidline: %s is for level %d and car %d, which this game does not have\n",
                     options.replay.c_str(), int(rec.level), int(rec.car));
        return 2;
    }

    // A saved game of its own: the replay must not spend or unlock anything of the player's.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("skidline-replay-" + std::to_string(::getpid()));
    // Declared outside the block below, so the store outlives the engine and the services that run
    // on it.
    MemoryPreferenceStore store;
    Prefs::Scope scope(store);
    int code = 0;
    Recording replayed;
    std::optional<ReplayDriver::Drift> drift;
    float worst = 0;
    size_t snapshots = 0;
    {
        // Only the folder of this path is used, for the notifications file; the saved values stay
        // in memory. The true means headless, so notifications are just logged and addresses are
        // not opened.
        GameServices services((dir / "prefs.sqlite3").string(), true);
        Engine engine;
        // The seed and the step length come from the recording and are set before any scene loads,
        // so that the run starts under the recorded conditions.
        engine.seed(rec.seed);
        engine.time().fixedDeltaTime = double(rec.stepSeconds);
        services.attach(engine);
        setUpGame(engine);
        // Both switches are static. They are off here so that the recording alone drives the car
        // and the replay is not recorded again.
        Autopilot::enabled = false;
        ReplayRecorder::enabled = false;
        ReplaySession::play(recording,
                            options.verify ? ReplayDriver::Mode::Verify : ReplayDriver::Mode::Follow);
        engine.addHook(FramePhase::Input, [&engine] { ReplaySession::ensure(engine); });
        AppOptions launch;
        ReplaySession::launchOptions(rec, launch);
        if (!PlayLaunch::start(engine, launch)) return 2;
        // The run's steps, and a margin for the frames before the car's first step.
        const long limit = long(rec.stepCount()) + 600;
        // A frame lasts exactly one fixed step, which is what lets the limit be counted in steps:
        // 3000 steps allow 3600 frames.
        const double frame = double(rec.stepSeconds);
        bool complete = false;
        for (long f = 0; f < limit; ++f) {
            engine.frame(frame);
            ReplaySession* s = ReplaySession::instance.get();
            // Remembered once seen, so the result does not depend on the level still being there
            // after the loop.
            if (Leveldata* ld = Leveldata::instance.get(); ld && ld->levelcomplete) complete = true;
            if (s && s->driver() && s->driver()->finished()) break;
        }
        ReplaySession* s = ReplaySession::instance.get();
        if (!s || !s->driver()) {
            std::fprintf(stderr, "skidline: the replay of %s never reached its car\n",
                         options.replay.c_str());
            code = 2;
        } else {
            // The session's meter and driver are read before the session is stopped, into
            // variables that outlive this block.
            s->meter().finish(complete, replayed);
            drift = s->driver()->drift();
            worst = s->driver()->worstDistance();
            snapshots = rec.snapshots.size();
        }
        ReplaySession::stop();
        engine.clear();
    }
    // A failed removal is ignored through ec and does not change the exit code.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    if (code) return code;

    std::printf("%s\n", describe(replayed).c_str());
    // Without --verify a drift is only mentioned, and the exit code stays 0.
    if (!options.verify) {
        if (drift) std::printf("first drift at step %u: %.3f m\n", drift->step, double(drift->distance));
        return 0;
    }
    std::printf("recorded: %s\n", describe(rec).c_str());
    if (drift) {
        std::printf("drifted at step %u (%.2f s): %.3f m off the recording\n", drift->step,
                    rec.timeOfStep(drift->step), double(drift->distance));
        return 1;
    }
    std::printf("verified: %zu snapshots, largest distance %.4f m\n", snapshots, double(worst));
    return 0;
}

}  // namespace skid
