#pragma once
// The replay files of this player, one a run, in $XDG_DATA_HOME/skidline/replays/. The best
// run of each level (the fastest finish that met the level's goals) is always kept; of the
// rest the newest `keep` stay and older ones are removed. A file that cannot be read is left
// where it is and skipped (it may be a newer game's), so nothing the player made is lost to a
// bug of ours.
//
// API (stable):
//   ReplayStore store;                        the player's folder (or ReplayStore(folder))
//   store.list()                              every readable replay, newest first (headers only)
//   store.bestOf(level)                       the best run of a level, if any
//   store.save(recording, error)              writes a new file, then rotates; its path or ""
//   store.saveLater(recording)                the same on a thread of its own (off the frame)
//   store.rotate()                            applies the rule above now
//   ReplayStore::keepSetting()                N, from the saved game (kKeepKey), default kDefaultKeep
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "replay/Recording.h"

namespace skid {

class ReplayStore {
public:
    static constexpr const char* kKeepKey = "ReplaysKept";  // int: the last N runs kept
    static constexpr int kDefaultKeep = 20;
    static constexpr const char* kExtension = ".skreplay";

    struct Entry {
        std::filesystem::path path;
        Recording header;  // header and results; no inputs or snapshots
    };

    ReplayStore();  // the player's folder
    explicit ReplayStore(std::filesystem::path folder);
    ~ReplayStore();  // waits for saves under way
    ReplayStore(const ReplayStore&) = delete;
    ReplayStore& operator=(const ReplayStore&) = delete;

    static std::filesystem::path playerFolder();
    static int keepSetting();
    const std::filesystem::path& folder() const { return folder_; }
    int keep = kDefaultKeep;

    std::vector<Entry> list() const;
    std::optional<Entry> bestOf(int level) const;
    // True when `r` beats what is kept for its level (or nothing is): the finish a new best shows.
    bool wouldBeBest(const Recording& r) const;
    std::string save(const Recording& r, std::string& error);
    void saveLater(Recording r);
    void rotate();
    // Waits for saveLater's threads (tests, the end of the process).
    void flush();

private:
    static bool better(const Recording& a, const Recording& b);
    void rotateLocked();
    std::filesystem::path folder_;
    mutable std::mutex mutex_;
    std::vector<std::thread> writers_;
};

}  // namespace skid
