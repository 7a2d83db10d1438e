#pragma once
// The game's PreferenceStore: one SQLite file in WAL mode. Created by the app (or the prefs
// command) through open(), which checks the file, keeps two backups beside it and recovers
// from a damaged file on its own.
//
// Reads, writes and the end of a frame never wait on the disk: the whole store is held in
// memory, a set lands there at once, and the sets of a frame go to a writer thread as one
// batch when the frame ends (endFrame), which commits them as one transaction. While the
// disk is slow, batches wait merged in memory; while it keeps up, a kill loses at most the
// last frame. Syncs, checkpoints and the backup run on the writer's threads only. flush()
// (a purchase) and closing the store wait for the disk and lose nothing.
//
// One game per save: the store holds PATH.lock for its life. A second process on the same
// save gets the file's values read-only, and saveProblem() says why.
#include <chrono>
#include <future>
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
    std::vector<PrefEntry> entries() override;
    // Hands this frame's writes to the writer thread and returns; reports the failures of
    // earlier batches (logged, and the values read back as the file holds them).
    void endFrame() override;
    // Writes everything set so far and waits for it, failing rather than waiting for a lock
    // another program holds; false when a write failed since the last flush.
    bool flush() override;
    // A scene change: hands the frame's writes, wakes the background checkpoint, and tries
    // again to open a file that could not be written at the start (a full disk).
    void idle() override;
    std::string saveProblem() override;

    const std::string& path() const { return path_; }
    // True when writes cannot succeed (read-only file or folder, or the in-memory stand-in).
    bool readOnly() const { return readOnly_; }
    // True when another process holds this save: it was opened read-only.
    bool heldElsewhere() const { return heldElsewhere_; }
    // True when a process holds the save at `path` (without taking it).
    static bool isHeld(const std::string& path);
    // The lock file beside a save.
    static std::string lockPath(const std::string& path) { return path + ".lock"; }
    // True while writes handed to the writer are not all in the file yet, for tests and diagnostics.
    bool writing() const { return writer_ && !writer_->idle(); }
    // Checkpoints the background thread has completed, for tests and diagnostics.
    int checkpointsRun() const;

private:
    SqlitePreferenceStore(std::string path, sqlite3* db, bool readOnly);
    // open() once the lock is taken (or known to be held elsewhere: `lockFd` < 0).
    static std::unique_ptr<SqlitePreferenceStore> openLocked(const std::string& path, const Options& options,
                                                             int lockFd);
    // The file's values, read-only, while another process holds it.
    static std::unique_ptr<SqlitePreferenceStore> openHeld(const std::string& path);
    // The read-only in-memory stand-in for a file that cannot be used, seeded from the backup.
    static std::unique_ptr<SqlitePreferenceStore> openStandIn(const std::string& path,
                                                              const std::string& reason);
    bool configureForWriting(std::string& error);
    // Counts this start in the file (its user_version) and makes the backup on a thread of
    // its own, with a connection of its own: it syncs, and neither the first frame nor the
    // first commits wait for it.
    void startBackup();
    // Waits for the backup and logs what went wrong with it, if anything.
    void finishBackup();
    bool write(const std::string& key, const Value& value) override;
    void hand(bool mustLand);
    // Goes on with `other`'s file, writer and values (a stand-in once the disk has room).
    void takeOver(SqlitePreferenceStore& other);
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
        uint64_t seq = 0;      // the write that put it here; 0: read from the file
        bool inFrame = false;  // set since the last endFrame
    };
    using Values = std::unordered_map<std::string, Cached>;
    Values values_;                           // what every read sees
    std::vector<Values::value_type*> frame_;  // set since the last endFrame; nodes stay put
    uint64_t nextSeq_ = 0;
    uint64_t lastHanded_ = 0;  // the writer's number of the last batch handed
    bool failedSinceFlush_ = false;
    bool heldElsewhere_ = false;
    std::string standInReason_;  // why the file could not be used, for a stand-in
    bool diskFull_ = false;      // the stand-in stands in for a full disk: try again later
    Options options_;
    int lockFd_ = -1;
    std::unique_ptr<PreferenceWriter> writer_;  // null when read-only
    std::unique_ptr<WalCheckpointer> checkpointer_;
    std::future<std::string> backup_;  // a warning, or empty
};

}  // namespace skid
