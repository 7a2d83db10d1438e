/*
 * Copies a database's WAL back into it from a background thread with a connection of its own.
 * walGrew records the WAL's size and marks work as pending; enough growth, or a call to soon,
 * wakes the thread early, and otherwise it looks for pending work once per interval. The counters
 * and flags are shared under one mutex, which is released while a checkpoint runs, and a failure
 * is kept until takeError collects it.
 */
#include "platform/store/WalCheckpointer.h"

#include <sqlite3.h>

#include <algorithm>

namespace skid {

WalCheckpointer::WalCheckpointer(const std::string& path, int pageThreshold,
                                 std::chrono::milliseconds interval)
    : pageThreshold_(std::max(1, pageThreshold)), interval_(interval) {
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        openError_ = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    sqlite3_busy_timeout(db_, 1000);
    // A connection only attaches to the WAL with its first read; a checkpoint before that
    // would find no WAL and copy nothing.
    sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    thread_ = std::thread([this] { run(); });
}

WalCheckpointer::~WalCheckpointer() {
    if (thread_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    sqlite3_close(db_);
}

void WalCheckpointer::walGrew(int pages) {
    bool notify = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (pages < walPages_) backfilled_ = 0;  // the WAL restarted from its beginning
        walPages_ = pages;
        pending_ = true;
        // With a threshold of 64 and 100 pages already copied back, a WAL of 163 pages stays quiet
        // and one of 164 wakes the thread. urgent_ then holds back further notifications until run
        // clears it.
        if (!urgent_ && pages - backfilled_ >= pageThreshold_) {
            urgent_ = true;
            notify = true;
        }
    }
    if (notify) wake_.notify_one();
}

void WalCheckpointer::soon() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!pending_) return;
        urgent_ = true;
    }
    wake_.notify_one();
}

std::string WalCheckpointer::takeError() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string e;
    e.swap(error_);
    return e;
}

void WalCheckpointer::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_) {
        wake_.wait_for(lock, interval_, [this] { return stop_ || urgent_; });
        if (stop_) break;
        if (!pending_) continue;
        // Cleared before the lock is released, so a commit that arrives during the checkpoint sets
        // it again and gets a later one.
        pending_ = false;
        urgent_ = false;
        const bool truncate = walPages_ >= kTruncatePages;
        lock.unlock();

        int walPages = 0;
        int backfilled = 0;
        int rc = sqlite3_wal_checkpoint_v2(db_, nullptr,
                                           truncate ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_PASSIVE,
                                           &walPages, &backfilled);
        std::string error = rc == SQLITE_OK || rc == SQLITE_BUSY ? "" : sqlite3_errmsg(db_);

        lock.lock();
        // If 200 pages were copied back while commits took the WAL to 230, the next growth counts
        // from 200. If the latest commit reported 10 pages, the WAL has restarted and the zero set
        // by walGrew stands.
        if (rc == SQLITE_OK) {
            checkpointsRun_.fetch_add(1);
            // Unless the WAL restarted meanwhile, growth counts from what was copied back.
            if (walPages_ >= walPages) backfilled_ = backfilled;
        } else {
            pending_ = true;  // try again on the next wake-up; busy is not an error
            if (!error.empty()) error_ = error;
        }
    }
}

}  // namespace skid
