#pragma once
// The thread that puts SqlitePreferenceStore's writes into the file, so that neither a setter
// nor the end of a frame waits on the disk. The store hands it a batch per frame; what is
// handed while the thread is busy waits merged (one write per key, the newest), so memory
// stays bounded however slow the disk. Each commit is one transaction. Owned by the store,
// which leaves the connection to this thread once it runs.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/store/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace skid {

class PreferenceWriter {
public:
    struct Write {
        PrefEntry entry;
        uint64_t seq = 0;  // the store's number for this write, to match a failure to it
    };
    // A commit that did not happen: it was rolled back, and `stored` holds what the file has
    // under each write's key now (nothing: absent).
    struct Failure {
        std::string message;
        int code = 0;
        std::vector<Write> writes;
        std::vector<std::optional<PrefEntry>> stored;
    };
    // Another program holding the file locked makes a commit wait this long on the thread,
    // then the writes wait in memory for the next try; a batch that must land waits less.
    static constexpr int kBusyWaitMs = 1000;
    static constexpr int kMustLandBusyWaitMs = 200;

    PreferenceWriter(sqlite3* db, std::string path);
    ~PreferenceWriter();  // commits what was handed, then stops
    PreferenceWriter(const PreferenceWriter&) = delete;
    PreferenceWriter& operator=(const PreferenceWriter&) = delete;

    // Starts the thread; false with `error` when it could not prepare its statements.
    bool start(std::string& error);
    // Queues writes and returns at once with the batch's number (from 1). A batch that
    // `mustLand` fails rather than waits when the file is locked, so a caller waiting for it
    // (a purchase) hears at once.
    uint64_t hand(std::vector<Write> batch, bool mustLand = false);
    // Blocks until the batch numbered `batch`, and every one before it, has committed or failed.
    void waitFor(uint64_t batch);
    // True when nothing handed is waiting or being written.
    bool idle() const;
    std::vector<Failure> takeFailures();
    // The code of the last commit when it failed (SQLITE_FULL, ...); 0 once one succeeds.
    int lastError();

    // The entry of a row (key, type, value); `unfit` is set when the value does not read as its type.
    static PrefEntry rowToEntry(sqlite3_stmt* stmt);

private:
    void loop();
    bool prepare(std::string& error);
    bool commit(const std::vector<Write>& batch, Failure& failure);
    std::optional<PrefEntry> stored(const std::string& key);
    // Adds `w` to the waiting writes; a newer write of its key replaces it, an older one does not.
    void merge(Write w);

    sqlite3* db_;
    std::string path_;
    sqlite3_stmt* setInt_ = nullptr;
    sqlite3_stmt* setFloat_ = nullptr;
    sqlite3_stmt* setString_ = nullptr;
    sqlite3_stmt* get_ = nullptr;

    mutable std::mutex mutex_;      // guards the fields below
    std::condition_variable wake_;  // writes were handed, a job came, or stop
    std::condition_variable done_;  // a commit finished
    std::vector<Write> waiting_;
    std::unordered_map<std::string, size_t> waitingIndex_;  // key -> place in waiting_
    uint64_t handed_ = 0;
    uint64_t finished_ = 0;
    bool mustLand_ = false;  // a waiting batch must land or fail now
    bool writing_ = false;
    bool stop_ = false;
    int lastError_ = 0;
    std::vector<Failure> failures_;
    std::thread thread_;
};

}  // namespace skid
