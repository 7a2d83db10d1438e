#pragma once
// The game's PreferenceStore: one SQLite file in WAL mode. Created by the app (or the prefs
// command) through open(), which checks the file, keeps two backups beside it and recovers
// from a damaged file on its own.
//
// Reads and writes never wait on the disk: the whole store is held in memory, a set lands
// there at once, and the sets of a frame reach the file as one transaction from a writer
// thread when the frame ends (endFrame). A frame's batch is on disk before the next frame's
// is handed over, so a crash loses at most the writes of the last frame or two; idle() (a
// scene change), flush() and closing the store lose nothing.
#include <chrono>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/store/PreferenceStore.h"
#include "platform/store/PreferenceWriter.h"

struct sqlite3;
struct sqlite3_stmt;

namespace skid {

class WalCheckpointer;

class SqlitePreferenceStore : public PreferenceStore {
public:
    struct Options {
        // Never write the file or anything beside it (no backup, no recovery); writes fail.
        bool readOnly = false;
        // WAL growth in pages since the last checkpoint that wakes the background one.
        int checkpointPages = 64;
        // A checkpoint runs at most this long after a commit even below that size.
        std::chrono::milliseconds checkpointInterval{1000};
    };

    // Opens (creating it and its folders if needed) the store at `path`. A file that passes
    // the check (SQLite's and the table's exact shape) is copied to PATH.bak, the backup
    // before it kept as PATH.bak.prev; an empty store never replaces a backup that holds a
    // game. A damaged file, or an empty or foreign one while a backup holds a game, is moved
    // to PATH.corrupt-<unix time> and replaced by the newest usable backup, or by a fresh store. When the
    // file cannot be used at all, the store serves the backup (or nothing) from memory and refuses writes.
    // Errors are logged; the result is null only when SQLite cannot even open a database in memory.
    static std::unique_ptr<SqlitePreferenceStore> open(const std::string& path);
    static std::unique_ptr<SqlitePreferenceStore> open(const std::string& path, const Options& options);

    // $XDG_DATA_HOME/skidline/prefs.sqlite3, else ~/.local/share/skidline/prefs.sqlite3.
    static std::string defaultPath();

    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    bool hasKey(const std::string& key) override;
    int32_t getInt(const std::string& key, int32_t fallback = 0) override;
    float getFloat(const std::string& key, float fallback = 0.0f) override;
    std::string getString(const std::string& key, const std::string& fallback = "") override;
    bool setInt(const std::string& key, int32_t value) override;
    bool setFloat(const std::string& key, float value) override;
    bool setString(const std::string& key, const std::string& value) override;
    std::vector<PrefEntry> entries() override;
    // Hands this frame's writes to the writer thread, after making sure the previous
    // frame's are on disk (which only waits when the disk is more than a frame behind).
    void endFrame() override;
    // Writes everything set so far and waits for it; false when a write failed since the
    // last flush (logged, and the value read back as the file holds it).
    bool flush() override;
    // Flushes, runs a PASSIVE checkpoint, and reports background checkpoint failures.
    void idle() override;

    const std::string& path() const { return path_; }
    // True when writes cannot succeed (read-only file or folder, or the in-memory stand-in).
    bool readOnly() const { return readOnly_; }
    // Checkpoints the background thread has completed, for tests and diagnostics.
    int checkpointsRun() const;

private:
    SqlitePreferenceStore(std::string path, sqlite3* db, bool readOnly);
    // The read-only in-memory stand-in for a file that cannot be used, seeded from the backup.
    static std::unique_ptr<SqlitePreferenceStore> openStandIn(const std::string& path,
                                                              const std::string& reason);
    bool configureForWriting(std::string& error);
    void writeBackup();
    bool loadValues(std::string& error);
    bool startWriter(std::string& error);
    void startCheckpointer(const Options& options);
    const PrefEntry* find(const std::string& key) const;
    bool set(PrefEntry entry);
    // Logs the batches that failed and puts back what the file holds for their keys;
    // false when there were any.
    bool takeFailures();
    static int onWalCommit(void* self, sqlite3* db, const char* dbName, int pages);

    std::string path_;
    sqlite3* db_ = nullptr;
    bool readOnly_ = false;
    struct Cached {
        PrefEntry entry;
        uint64_t seq = 0;  // the write that put it here; 0: read from the file
    };
    std::unordered_map<std::string, Cached> values_;  // what every read sees
    std::vector<PreferenceWriter::Write> frame_;      // set since the last endFrame
    uint64_t nextSeq_ = 0;
    uint64_t lastHanded_ = 0;  // the writer's number of the last batch handed
    bool failedSinceFlush_ = false;
    std::unique_ptr<PreferenceWriter> writer_;  // null when read-only
    std::unique_ptr<WalCheckpointer> checkpointer_;
};

}  // namespace skid
