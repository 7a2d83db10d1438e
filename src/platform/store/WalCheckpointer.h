#pragma once
// Runs PASSIVE WAL checkpoints on a connection and thread of its own, so that a setter
// never pays for copying the WAL back into the database. Owned by SqlitePreferenceStore,
// which turns automatic checkpoints off and reports the WAL's size after each commit.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace skid {

class WalCheckpointer {
public:
    // Opens a second connection to the database at `path`. A checkpoint runs once the WAL
    // has grown by `pageThreshold` pages since the last one, or `interval` after a commit
    // at the latest. Counting growth, not size, keeps a WAL that cannot restart during a
    // burst of writes from waking the thread on every commit.
    WalCheckpointer(const std::string& path, int pageThreshold, std::chrono::milliseconds interval);
    ~WalCheckpointer();  // stops and joins the thread
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // False when the connection could not be opened; no thread runs then.
    bool running() const { return thread_.joinable(); }
    const std::string& openError() const { return openError_; }

    // Called on the writer's thread after each commit with the WAL's size in pages.
    void walGrew(int pages);
    // Asks for a checkpoint now (a scene change), without waiting for it.
    void soon();
    // A WAL this many pages long is truncated by the next checkpoint, which waits for the
    // writer between two commits: under a storm of writes a passive one never catches up.
    static constexpr int kTruncatePages = 4096;
    int checkpointsRun() const { return checkpointsRun_.load(); }
    // The last checkpoint failure not yet reported, cleared by the call. The thread does
    // not log itself: the log belongs to the main thread.
    std::string takeError();

private:
    void run();

    sqlite3* db_ = nullptr;
    std::string openError_;
    const int pageThreshold_;
    const std::chrono::milliseconds interval_;

    std::mutex mutex_;  // guards the fields below; never held during a checkpoint
    std::condition_variable wake_;
    int walPages_ = 0;      // WAL size at the last commit
    int backfilled_ = 0;    // WAL pages the last checkpoint copied back
    bool pending_ = false;  // a commit happened since the last checkpoint
    bool urgent_ = false;   // the WAL grew by the threshold since the last checkpoint
    bool stop_ = false;
    std::string error_;

    std::atomic<int> checkpointsRun_{0};
    std::thread thread_;  // last, so it starts after everything it uses exists
};

}  // namespace skid
