#pragma once
// The thread that puts SqlitePreferenceStore's writes into the file, so that no setter waits
// on the disk. The store hands it one batch per frame; each batch is one transaction, and
// batches commit in the order they were handed. Owned by the store, which keeps using the
// connection only while the writer is idle (see waitFor).
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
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
    // A batch that did not commit: it was rolled back, and `stored` holds what the file has
    // under each write's key now (nothing: absent).
    struct Failure {
        std::string message;
        int code = 0;
        std::vector<Write> writes;
        std::vector<std::optional<PrefEntry>> stored;
    };

    PreferenceWriter(sqlite3* db, std::string path);
    ~PreferenceWriter();  // commits what was handed, then stops
    PreferenceWriter(const PreferenceWriter&) = delete;
    PreferenceWriter& operator=(const PreferenceWriter&) = delete;

    // Prepares the statements and starts the thread; false with `error` when it could not.
    bool start(std::string& error);
    // Queues a batch and returns at once with its number (from 1).
    uint64_t hand(std::vector<Write> batch);
    // Blocks until the batch numbered `batch`, and every one before it, has committed or failed.
    void waitFor(uint64_t batch);
    std::vector<Failure> takeFailures();

    // The entry of a row (key, type, value); `unfit` is set when the value does not read as its type.
    static PrefEntry rowToEntry(sqlite3_stmt* stmt);

private:
    void run();
    bool commit(const std::vector<Write>& batch, Failure& failure);
    std::optional<PrefEntry> stored(const std::string& key);

    sqlite3* db_;
    std::string path_;
    sqlite3_stmt* setInt_ = nullptr;
    sqlite3_stmt* setFloat_ = nullptr;
    sqlite3_stmt* setString_ = nullptr;
    sqlite3_stmt* get_ = nullptr;

    std::mutex mutex_;              // guards the fields below
    std::condition_variable wake_;  // a batch was handed, or stop
    std::condition_variable done_;  // a batch finished
    std::deque<std::vector<Write>> queue_;
    uint64_t handed_ = 0;
    uint64_t finished_ = 0;
    bool stop_ = false;
    std::vector<Failure> failures_;
    std::thread thread_;
};

}  // namespace skid
