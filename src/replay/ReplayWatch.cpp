/*
 * Hands a kept replay from a menu page to the replay scene, and reads the store for the pages that
 * list replays and records. The handover runs through two static fields that outlive the scene
 * change: start() fills pending_ and loads the scene, then take() empties it. On the way back,
 * returnTo() leaves a page name that returningTo() uses up. The store readings flush first, so
 * that they include a run still being written.
 */
#include "replay/ReplayWatch.h"

#include <algorithm>

#include "content/CarTable.h"
#include "platform/core/Engine.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayRecorder.h"
#include "replay/ReplayStore.h"

namespace skid {

bool ReplayWatch::start(Engine& engine, const std::string& file, const std::string& returnScene,
                        const std::string& returnPage, std::string& error) {
    auto r = std::make_shared<Recording>();
    if (!ReplayFile::read(file, *r, error)) return false;
    // Each refusal returns before pending_ is touched or a scene is loaded, so the player stays on
    // the page and gets the reason in `error`.
    if (r->mode != RecordingMode::Level) {
        error = "a free-roam event's replay plays only after the event";
        return false;
    }
    if (r->car < 0 || size_t(r->car) >= CarTable::all().size() || r->snapshots.empty()) {
        error = "the replay is of a car or course this game does not have";
        return false;
    }
    pending_ = Request{std::move(r), returnScene, returnPage};
    engine.scenes().load(kScene);
    return true;
}

std::optional<ReplayWatch::Request> ReplayWatch::take() {
    auto r = std::move(pending_);
    // Moving out of an optional leaves it engaged, so without this reset a second take() would
    // return an emptied request instead of none.
    pending_.reset();
    return r;
}

bool ReplayWatch::returningTo(const std::string& page) {
    // Only the matching page uses up the name; a different page may ask first without losing it.
    if (returning_ != page) return false;
    returning_.clear();
    return true;
}

ReplayStore& ReplayWatch::store(Engine& engine) {
    return ReplayRecorder::store ? *ReplayRecorder::store : engine.subsystem<ReplayStore>();
}

std::vector<ReplayEntry> ReplayWatch::listReplays(Engine& engine) {
    ReplayStore& s = store(engine);
    s.flush();  // the run just driven may still be on its way to the disk
    std::vector<ReplayEntry> out;
    const auto all = s.list();
    for (const ReplayStore::Entry& e : all) {
        if (e.header.mode != RecordingMode::Level) continue;
        auto best = s.bestOf(e.header.level);
        // An unfinished run gets the time -1, which the list shows as NOT FINISHED.
        out.push_back({e.path.string(), e.header.level,
                       e.header.finished ? double(e.header.finishTime) : -1.0, e.header.car,
                       best && best->path == e.path});
    }
    return out;
}

RecordBook ReplayWatch::readRecords(Engine& engine, int levels) {
    ReplayStore& s = store(engine);
    s.flush();
    RecordBook book;
    const auto all = s.list();
    for (int level = 1; level <= levels; ++level) {
        LevelRecord r;
        r.level = level;
        if (auto best = s.bestOf(level)) {
            r.bestTime = best->header.finishTime;
            r.timeCar = best->header.car;
            r.timeRun = best->path.string();
        }
        // The drift record may come from another run than the best time, even an unfinished one.
        // On equal totals the strict comparison keeps the entry met first.
        for (const ReplayStore::Entry& e : all)
            if (e.header.mode == RecordingMode::Level && e.header.level == level &&
                e.header.driftTotal > r.bestDrift) {
                r.bestDrift = e.header.driftTotal;
                r.driftCar = e.header.car;
                r.driftRun = e.path.string();
            }
        if (r.any()) book.levels.push_back(r);
    }
    // Top speed and longest jump are taken over all entries, free-roam ones included, unlike the
    // level records above.
    for (const ReplayStore::Entry& e : all) {
        if (e.header.topSpeed > book.topSpeed) {
            book.topSpeed = e.header.topSpeed;
            book.topSpeedRun = e.path.string();
        }
        if (e.header.longestJump > book.longestJump) {
            book.longestJump = e.header.longestJump;
            book.longestJumpRun = e.path.string();
        }
    }
    return book;
}

}  // namespace skid
