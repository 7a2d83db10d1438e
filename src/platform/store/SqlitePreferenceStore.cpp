#include "platform/store/SqlitePreferenceStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/core/Folders.h"
#include "platform/core/Log.h"
#include "platform/store/SqliteStoreFile.h"
#include "platform/store/WalCheckpointer.h"

namespace skid {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (\n"
    "  key   TEXT PRIMARY KEY NOT NULL,\n"
    "  type  TEXT NOT NULL CHECK (type IN ('int', 'float', 'text')),\n"
    "  value NOT NULL\n"
    ")";

std::string columnText(sqlite3_stmt* stmt, int column) {
    const void* data = sqlite3_column_blob(stmt, column);
    int size = sqlite3_column_bytes(stmt, column);
    return data != nullptr ? std::string(static_cast<const char*>(data), static_cast<size_t>(size))
                           : std::string();
}

bool exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) error = message != nullptr ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

std::string journalMode(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    std::string mode;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        mode = columnText(stmt, 0);
    sqlite3_finalize(stmt);
    return mode;
}

const char* fixHint(int rc) {
    switch (rc & 0xff) {
        case SQLITE_FULL:
            return "the disk is full; free some space and the next change will be saved";
        case SQLITE_READONLY:
            return "the store is read-only; make the file and its folder writable";
        case SQLITE_IOERR:
            return "the disk reported an error; check that it has free space and works";
        case SQLITE_BUSY:
            return "another program holds the store locked; close other copies of the game";
        case SQLITE_CANTOPEN:
            return "the store's folder is missing or not writable";
        default:
            return "the value was not saved";
    }
}

// Opens `path` and checks it; for a read-only file whose WAL index cannot be created,
// tries again immutable, which reads it without one.
StoreHealth openChecked(const std::string& path, bool readOnly, sqlite3*& db, std::string& reason) {
    int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    db = SqliteStoreFile::openConnection(path, flags, false, reason);
    if (db == nullptr) return StoreHealth::Unreadable;
    StoreHealth health = SqliteStoreFile::check(db, reason);
    std::error_code ec;
    if (health == StoreHealth::Unreadable && sqlite3_db_readonly(db, "main") == 1 &&
        std::filesystem::exists(path, ec)) {
        std::string error;
        if (sqlite3* immutable = SqliteStoreFile::openConnection(path, SQLITE_OPEN_READONLY, true, error)) {
            StoreHealth second = SqliteStoreFile::check(immutable, error);
            if (second != StoreHealth::Unreadable) {
                SqliteStoreFile::closeWithoutCheckpoint(db);
                db = immutable;
                reason = error;
                return second;
            }
            sqlite3_close(immutable);
        }
    }
    return health;
}

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(std::string path, sqlite3* db, bool readOnly)
    : path_(std::move(path)), db_(db), readOnly_(readOnly) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    if (writer_) flush();
    writer_.reset();
    checkpointer_.reset();  // joins the thread before the connection it shadows goes
    sqlite3_close(db_);
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::open(const std::string& path) {
    return open(path, Options{});
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::open(const std::string& path,
                                                                   const Options& options) {
    if (!options.readOnly) {
        std::error_code ec;
        std::filesystem::path parent = std::filesystem::path(path).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        if (ec)
            logError("could not create the folder " + parent.string() +
                     " for the saved game: " + ec.message());
    }

    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return openStandIn(path, "it is a folder, not a file; give the saved game's file with --store PATH");
    std::string reason;
    sqlite3* db = nullptr;
    const bool fileExisted = std::filesystem::exists(path, ec);
    StoreHealth health = openChecked(path, options.readOnly, db, reason);
    if (health == StoreHealth::Empty) {
        // SQLite takes a truncated file, or one of another program's, for a new database.
        // While the backup holds a saved game, that file is damage, not a fresh start.
        const std::string backup = path + ".bak";
        if (fileExisted && (SqliteStoreFile::holdsData(backup) ||
                            SqliteStoreFile::holdsData(SqliteStoreFile::previousBackup(backup)))) {
            health = StoreHealth::Damaged;
            reason = "it holds no saved game (empty, or other tables only) while its backup does";
        } else {
            health = StoreHealth::Good;
        }
    }
    if (health == StoreHealth::Damaged && !options.readOnly) {
        SqliteStoreFile::closeWithoutCheckpoint(db);
        db = nullptr;
        if (SqliteStoreFile::recover(path, path + ".bak", reason))
            health = openChecked(path, false, db, reason);
        if (health == StoreHealth::Empty) health = StoreHealth::Good;  // no backup: a fresh store
    }
    if (health != StoreHealth::Good) {
        SqliteStoreFile::closeWithoutCheckpoint(db);
        return openStandIn(path, reason);
    }

    bool readOnly = options.readOnly || sqlite3_db_readonly(db, "main") == 1;
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(path, db, readOnly));
    std::string error;
    if ((!readOnly && !store->configureForWriting(error)) || !store->loadValues(error) ||
        (!readOnly && !store->startWriter(error))) {
        store.reset();
        return openStandIn(path, error);
    }
    if (!options.readOnly) store->writeBackup();
    if (!readOnly) store->startCheckpointer(options);
    return store;
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::openStandIn(const std::string& path,
                                                                          const std::string& reason) {
    // Serve what the backup holds, from memory, and refuse writes: writing to a copy that
    // is thrown away at exit would report lost changes as saved.
    sqlite3* memory = nullptr;
    if (sqlite3_open(":memory:", &memory) != SQLITE_OK) {
        sqlite3_close(memory);
        logError("the saved game " + path + " cannot be used (" + reason + ") and no stand-in could be made");
        return nullptr;
    }
    bool seeded = false;
    std::string error;
    std::error_code ec;
    std::string backupPath = path + ".bak";
    for (const std::string& candidate : {backupPath, SqliteStoreFile::previousBackup(backupPath)}) {
        if (seeded || !std::filesystem::exists(candidate, ec)) continue;
        sqlite3* backup = SqliteStoreFile::openConnection(candidate, SQLITE_OPEN_READONLY, false, error);
        bool good = backup != nullptr && SqliteStoreFile::check(backup, error) == StoreHealth::Good;
        if (good) {
            if (sqlite3_backup* copy = sqlite3_backup_init(memory, "main", backup, "main")) {
                seeded = sqlite3_backup_step(copy, -1) == SQLITE_DONE;
                sqlite3_backup_finish(copy);
            }
            sqlite3_close(backup);
        } else {
            SqliteStoreFile::closeWithoutCheckpoint(backup);
        }
        if (seeded) backupPath = candidate;
    }
    exec(memory, kCreateTable, error);
    exec(memory, "PRAGMA query_only=1", error);
    logError("the saved game " + path + " cannot be used (" + reason + "). " +
             (seeded ? "The game goes on with the values of the backup " + backupPath
                     : std::string("The game goes on with empty preferences")) +
             ", and nothing will be saved until it is fixed");
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(path, memory, true));
    if (!store->loadValues(error)) {
        logError("could not read the in-memory preference store: " + error);
        return nullptr;
    }
    return store;
}

bool SqlitePreferenceStore::configureForWriting(std::string& error) {
    if (journalMode(db_, "PRAGMA journal_mode=WAL") != "wal")
        logWarning("the saved game " + path_ + " could not switch to WAL mode; saving may be slower");
    exec(db_, "PRAGMA synchronous=NORMAL", error);
    // Checkpoints run in the background instead: a setter never pays for one.
    exec(db_, "PRAGMA wal_autocheckpoint=0", error);
    // After a burst of writes the WAL is cut back to this size once it restarts.
    exec(db_, "PRAGMA journal_size_limit=1048576", error);
    return exec(db_, kCreateTable, error);
}

void SqlitePreferenceStore::writeBackup() {
    // Into a temporary file first, so a failed copy never replaces a good backup.
    const std::string backupPath = path_ + ".bak";
    const std::string temp = backupPath + ".tmp";
    std::string error;
    std::error_code ec;
    // A store with nothing in it never replaces a backup that holds a saved game.
    const std::string previous = SqliteStoreFile::previousBackup(backupPath);
    if (entries().empty() && (SqliteStoreFile::holdsData(backupPath) || SqliteStoreFile::holdsData(previous)))
        return;
    // The last backup stays as the previous one, should the newest turn out damaged.
    if (SqliteStoreFile::copy(db_, temp, error)) {
        if (std::filesystem::exists(backupPath, ec)) std::filesystem::rename(backupPath, previous, ec);
        ec.clear();
        std::filesystem::rename(temp, backupPath, ec);
    }
    if (!error.empty() || ec)
        logWarning("could not back up the saved game to " + backupPath + ": " +
                   (error.empty() ? ec.message() : error));
}

void SqlitePreferenceStore::startCheckpointer(const Options& options) {
    if (journalMode(db_, "PRAGMA journal_mode") != "wal") return;
    checkpointer_ =
        std::make_unique<WalCheckpointer>(path_, options.checkpointPages, options.checkpointInterval);
    if (!checkpointer_->running()) {
        logWarning("no background checkpoints for " + path_ + " (" + checkpointer_->openError() +
                   "); saving checkpoints as it goes instead");
        checkpointer_.reset();
        std::string error;
        exec(db_, "PRAGMA wal_autocheckpoint=1000", error);
        return;
    }
    sqlite3_wal_hook(db_, &SqlitePreferenceStore::onWalCommit, this);
}

int SqlitePreferenceStore::onWalCommit(void* self, sqlite3*, const char*, int pages) {
    auto* store = static_cast<SqlitePreferenceStore*>(self);
    if (store->checkpointer_) store->checkpointer_->walGrew(pages);
    return SQLITE_OK;
}

bool SqlitePreferenceStore::loadValues(std::string& error) {
    sqlite3_stmt* list = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &list, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(list)) == SQLITE_ROW) {
        PrefEntry e = PreferenceWriter::rowToEntry(list);
        std::string key = e.key;
        values_[std::move(key)] = Cached{std::move(e), 0};
    }
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_);
    sqlite3_finalize(list);
    return rc == SQLITE_DONE;
}

bool SqlitePreferenceStore::startWriter(std::string& error) {
    writer_ = std::make_unique<PreferenceWriter>(db_, path_);
    if (writer_->start(error)) return true;
    writer_.reset();
    return false;
}

int SqlitePreferenceStore::checkpointsRun() const {
    return checkpointer_ ? checkpointer_->checkpointsRun() : 0;
}

void SqlitePreferenceStore::endFrame() {
    if (!writer_) return;
    // The previous frame's batch must be on disk before this frame ends: that bounds what a
    // crash can lose. It waits only when the disk is more than a frame behind.
    writer_->waitFor(lastHanded_);
    takeFailures();
    if (frame_.empty()) return;
    lastHanded_ = writer_->hand(std::exchange(frame_, {}));
}

bool SqlitePreferenceStore::flush() {
    if (!writer_) return true;
    if (!frame_.empty()) lastHanded_ = writer_->hand(std::exchange(frame_, {}));
    writer_->waitFor(lastHanded_);
    takeFailures();
    return !std::exchange(failedSinceFlush_, false);
}

bool SqlitePreferenceStore::takeFailures() {
    std::vector<PreferenceWriter::Failure> failures = writer_->takeFailures();
    for (const PreferenceWriter::Failure& f : failures) {
        std::string keys;
        for (size_t i = 0; i < f.writes.size(); ++i) {
            const std::string& key = f.writes[i].entry.key;
            if (keys.find("'" + key + "'") == std::string::npos)
                keys += (keys.empty() ? "'" : ", '") + key + "'";
            // What the file holds comes back, unless the key has been set again since.
            auto it = values_.find(key);
            if (it == values_.end() || it->second.seq != f.writes[i].seq) continue;
            if (f.stored[i])
                it->second = Cached{*f.stored[i], 0};
            else
                values_.erase(it);
        }
        logError("could not save preference " + keys + " to " + path_ + ": " + f.message + "; " +
                 fixHint(f.code));
    }
    if (!failures.empty()) failedSinceFlush_ = true;
    return failures.empty();
}

void SqlitePreferenceStore::idle() {
    flush();
    if (!checkpointer_) return;
    std::string error = checkpointer_->takeError();
    if (!error.empty()) logWarning("background checkpoint of " + path_ + " failed: " + error);
    // The writer is idle after the flush, so the connection is free for the checkpoint.
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY)
        logWarning("checkpoint of " + path_ + " failed: " + sqlite3_errmsg(db_));
}

const PrefEntry* SqlitePreferenceStore::find(const std::string& key) const {
    auto it = values_.find(key);
    return it != values_.end() ? &it->second.entry : nullptr;
}

bool SqlitePreferenceStore::hasKey(const std::string& key) {
    return find(key) != nullptr;
}

int32_t SqlitePreferenceStore::getInt(const std::string& key, int32_t fallback) {
    const PrefEntry* e = find(key);
    if (e == nullptr) return fallback;
    if (e->type != PrefType::Int) return 0;
    if (!e->unfit.empty()) {
        logError("preference '" + key + "' holds " + e->unfit +
                 ", which is not a 32-bit int; reading it as 0");
        return 0;
    }
    return e->intValue;
}

float SqlitePreferenceStore::getFloat(const std::string& key, float fallback) {
    const PrefEntry* e = find(key);
    if (e == nullptr) return fallback;
    if (e->type != PrefType::Float) return 0.0f;
    if (!e->unfit.empty()) {
        logError("preference '" + key + "' holds " + e->unfit + ", which is not a float; reading it as 0");
        return 0.0f;
    }
    return e->floatValue;
}

std::string SqlitePreferenceStore::getString(const std::string& key, const std::string& fallback) {
    const PrefEntry* e = find(key);
    if (e == nullptr) return fallback;
    return e->type == PrefType::Text ? e->textValue : std::string();
}

bool SqlitePreferenceStore::set(PrefEntry entry) {
    if (readOnly_ || !writer_) {
        logError("could not save preference '" + entry.key + "' to " + path_ + ": " +
                 fixHint(SQLITE_READONLY));
        return false;
    }
    uint64_t seq = ++nextSeq_;
    Cached& slot = values_[entry.key];
    slot = Cached{entry, seq};
    frame_.push_back({std::move(entry), seq});
    return true;
}

bool SqlitePreferenceStore::setInt(const std::string& key, int32_t value) {
    PrefEntry e;
    e.key = key;
    e.type = PrefType::Int;
    e.intValue = value;
    return set(std::move(e));
}

bool SqlitePreferenceStore::setFloat(const std::string& key, float value) {
    // SQLite stores NaN as NULL, which the table refuses; say why instead of a constraint error.
    if (std::isnan(value)) {
        logError("could not save preference '" + key + "': NaN is not a storable float");
        return false;
    }
    PrefEntry e;
    e.key = key;
    e.type = PrefType::Float;
    e.floatValue = value;
    return set(std::move(e));
}

bool SqlitePreferenceStore::setString(const std::string& key, const std::string& value) {
    PrefEntry e;
    e.key = key;
    e.type = PrefType::Text;
    e.textValue = value;
    return set(std::move(e));
}

std::vector<PrefEntry> SqlitePreferenceStore::entries() {
    std::vector<PrefEntry> out;
    out.reserve(values_.size());
    for (const auto& [key, cached] : values_) out.push_back(cached.entry);
    std::sort(out.begin(), out.end(), [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
    return out;
}

std::string SqlitePreferenceStore::defaultPath() {
    return (dataHome() / "prefs.sqlite3").string();
}

}  // namespace skid
