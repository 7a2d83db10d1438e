/*
 * Keeps one file per run in a folder and works from the files' headers, holding no index in
 * memory. list() reads the folder afresh, and bestOf(), wouldBeBest() and the rotation all build
 * on it. save() writes a file and then rotates under the mutex; saveLater() runs that same save()
 * on a thread, and flush() joins those threads.
 */
#include "replay/ReplayStore.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/core/Folders.h"
#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "replay/ReplayFile.h"

namespace skid {

namespace fs = std::filesystem;

ReplayStore::ReplayStore() : ReplayStore(playerFolder()) {}

ReplayStore::ReplayStore(fs::path folder) : folder_(std::move(folder)) {}

// The writer threads use this store, so they must end before its members go; destroying a
// std::thread that is still joinable would also end the process.
ReplayStore::~ReplayStore() {
    flush();
}

fs::path ReplayStore::playerFolder() {
    return dataHome() / "replays";
}

int ReplayStore::keepSetting() {
    if (!Prefs::store().hasKey(kKeepKey)) return kDefaultKeep;
    // A stored 0 or negative number becomes 1, and 5000 becomes 1000.
    return std::clamp(Prefs::store().getInt(kKeepKey), 1, 1000);
}

// Strict order: two runs with equal times do not beat each other. The callers pass only runs that
// met their goals, so there the time decides.
bool ReplayStore::better(const Recording& a, const Recording& b) {
    if (a.goalsMet != b.goalsMet) return a.goalsMet;
    return a.finishTime < b.finishTime;
}

std::vector<ReplayStore::Entry> ReplayStore::list() const {
    std::vector<Entry> out;
    std::error_code ec;
    // The error_code forms do not throw on a file system error: a folder that does not exist yet
    // gives an empty list, and an error midway ends the loop with what was read so far.
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != kExtension) continue;
        Entry e;
        std::string error;
        if (!ReplayFile::readHeader(it->path().string(), e.header, error)) {
            logWarning("replay skipped: " + error);
            continue;
        }
        e.path = it->path();
        out.push_back(std::move(e));
    }
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) {
        // recordedAt counts whole seconds, so two runs can share one; the path then settles the
        // order.
        if (a.header.recordedAt != b.header.recordedAt) return a.header.recordedAt > b.header.recordedAt;
        return a.path > b.path;
    });
    return out;
}

std::optional<ReplayStore::Entry> ReplayStore::bestOf(int level) const {
    std::optional<Entry> best;
    for (Entry& e : list()) {
        const Recording& h = e.header;
        if (h.mode != RecordingMode::Level || h.level != level || !h.goalsMet) continue;
        // The list is newest first and better() is strict, so of equal times the newest run wins.
        // Moving the entry out is fine because list() returned a temporary copy.
        if (!best || better(h, best->header)) best = std::move(e);
    }
    return best;
}

bool ReplayStore::wouldBeBest(const Recording& r) const {
    if (r.mode != RecordingMode::Level || !r.goalsMet) return false;
    std::optional<Entry> best = bestOf(r.level);
    return !best || better(r, best->header);
}

std::string ReplayStore::save(const Recording& r, std::string& error) {
    // Held from the choice of name to the end of the rotation, so that two saves through this
    // store cannot pick the same free name.
    std::lock_guard<std::mutex> lock(mutex_);
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        error = "cannot make the replay folder " + folder_.string() + ": " + ec.message();
        return {};
    }
    std::string stem = r.mode == RecordingMode::Level
                           ? "level" + std::to_string(r.level)
                           : (r.event.empty() ? "event" : r.event) + std::to_string(r.level);
    stem += "-" + std::to_string(r.recordedAt);
    fs::path path = folder_ / (stem + kExtension);
    // A second run of level 3 at recordedAt 1000 finds level3-1000 taken and becomes
    // level3-1000-2, then -3 and so on.
    for (int n = 2; fs::exists(path, ec); ++n) path = folder_ / (stem + "-" + std::to_string(n) + kExtension);
    if (!ReplayFile::write(path.string(), r, error)) return {};
    // Must be the Locked form: std::mutex is not recursive, and rotate() would lock it again. A
    // removal that fails is only logged, so the save still counts.
    rotateLocked();
    return path.string();
}

void ReplayStore::saveLater(Recording r) {
    // Guards writers_ only. The new thread's save() needs the same mutex and waits until this call
    // lets go of it.
    std::lock_guard<std::mutex> lock(mutex_);
    writers_.emplace_back([this, r = std::move(r)] {
        std::string error;
        if (save(r, error).empty()) logError("the replay of this run was not saved: " + error);
    });
}

// The threads are swapped out under the lock but joined without it: a writer still waiting for the
// mutex in save() could otherwise never finish, and join() would hang.
void ReplayStore::flush() {
    std::vector<std::thread> done;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        done.swap(writers_);
    }
    for (std::thread& t : done)
        if (t.joinable()) t.join();
}

void ReplayStore::rotate() {
    std::lock_guard<std::mutex> lock(mutex_);
    rotateLocked();
}

// The caller holds mutex_. The bests do not use up places among the newest: with keep at 20 and 3
// bests, up to 23 readable files stay. Unreadable files are not in list(), so they are neither
// counted nor removed.
void ReplayStore::rotateLocked() {
    std::vector<Entry> all = list();
    // The best of each level and of each event course stays, whatever its age.
    std::map<std::pair<std::string, int>, const Entry*> best;
    for (const Entry& e : all) {
        if (!e.header.goalsMet) continue;
        // The event name is part of the key, so level 3 and drift course 3 each keep a best of
        // their own.
        auto key = std::make_pair(e.header.mode == RecordingMode::Level ? std::string() : e.header.event,
                                  e.header.level);
        auto it = best.find(key);
        if (it == best.end() || better(e.header, it->second->header)) best[key] = &e;
    }
    // Pointers into `all` tell the entries apart, so that vector must not change until the loop
    // below is done.
    std::set<const Entry*> kept;
    for (auto& [key, e] : best) kept.insert(e);
    int newest = 0;
    for (const Entry& e : all) {
        if (kept.count(&e)) continue;
        if (newest < keep) {
            ++newest;
            continue;
        }
        std::error_code ec;
        fs::remove(e.path, ec);
        if (ec) logWarning("an old replay could not be removed: " + e.path.string() + ": " + ec.message());
    }
}

}  // namespace skid
