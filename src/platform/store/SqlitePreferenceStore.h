#pragma once
// The game's PreferenceStore: one SQLite file in WAL mode, every set its own committed
// write. Created by the app (or the prefs command) through open(), which checks the file,
// keeps a backup beside it and recovers from a damaged file on its own.
#include <chrono>
#include <memory>
#include <string>

#include "platform/store/PreferenceStore.h"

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

    // Opens (creating it and its folders if needed) the store at `path`. A good file is
    // copied to PATH.bak; a damaged one is moved to PATH.corrupt-<unix time> and replaced
    // by the backup, or by a fresh store. When the file cannot be used at all, the store
    // serves the backup (or nothing) from memory and refuses writes. Errors are logged;
    // the result is null only when SQLite cannot even open a database in memory.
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
    // Runs a PASSIVE checkpoint here and now, and reports background checkpoint failures.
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
    bool prepareStatements(std::string& error);
    void startCheckpointer(const Options& options);
    // Looks the key up; false when absent. `type` is the stored type text.
    bool lookUp(const std::string& key, std::string& type);
    template <typename Bind>
    bool upsert(sqlite3_stmt* stmt, const std::string& key, Bind bindValue);
    void reportWriteFailure(const std::string& key, int rc);
    static int onWalCommit(void* self, sqlite3* db, const char* dbName, int pages);

    std::string path_;
    sqlite3* db_ = nullptr;
    bool readOnly_ = false;
    // One prepared statement per operation.
    sqlite3_stmt* has_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* setInt_ = nullptr;
    sqlite3_stmt* setFloat_ = nullptr;
    sqlite3_stmt* setString_ = nullptr;
    sqlite3_stmt* list_ = nullptr;
    std::unique_ptr<WalCheckpointer> checkpointer_;
};

}  // namespace skid
