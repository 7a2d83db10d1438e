#include "platform/store/SqlitePreferenceStore.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <system_error>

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

// Resets a statement when the operation that stepped it ends, however it ends.
struct StatementUse {
    sqlite3_stmt* stmt;
    ~StatementUse() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

void bindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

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
    checkpointer_.reset();  // joins the thread before the connection it shadows goes
    sqlite3_finalize(has_);
    sqlite3_finalize(get_);
    sqlite3_finalize(setInt_);
    sqlite3_finalize(setFloat_);
    sqlite3_finalize(setString_);
    sqlite3_finalize(list_);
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
        if (fileExisted && SqliteStoreFile::holdsData(path + ".bak")) {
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
    if ((!readOnly && !store->configureForWriting(error)) || !store->prepareStatements(error)) {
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
    const std::string backupPath = path + ".bak";
    sqlite3* memory = nullptr;
    if (sqlite3_open(":memory:", &memory) != SQLITE_OK) {
        sqlite3_close(memory);
        logError("the saved game " + path + " cannot be used (" + reason + ") and no stand-in could be made");
        return nullptr;
    }
    bool seeded = false;
    std::string error;
    std::error_code ec;
    if (std::filesystem::exists(backupPath, ec)) {
        sqlite3* backup = SqliteStoreFile::openConnection(backupPath, SQLITE_OPEN_READONLY, false, error);
        bool good = backup != nullptr && SqliteStoreFile::check(backup, error) == StoreHealth::Good;
        if (good) {
            if (sqlite3_backup* copy = sqlite3_backup_init(memory, "main", backup, "main")) {
                seeded = sqlite3_backup_step(copy, -1) == SQLITE_DONE;
                sqlite3_backup_finish(copy);
            }
        }
        if (good) {
            sqlite3_close(backup);
        } else {
            SqliteStoreFile::closeWithoutCheckpoint(backup);
        }
    }
    exec(memory, kCreateTable, error);
    exec(memory, "PRAGMA query_only=1", error);
    logError("the saved game " + path + " cannot be used (" + reason + "). " +
             (seeded ? "The game goes on with the values of the backup " + backupPath
                     : std::string("The game goes on with empty preferences")) +
             ", and nothing will be saved until it is fixed");
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(path, memory, true));
    if (!store->prepareStatements(error)) {
        logError("could not prepare the in-memory preference store: " + error);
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
    if (entries().empty() && SqliteStoreFile::holdsData(backupPath)) return;
    if (SqliteStoreFile::copy(db_, temp, error)) std::filesystem::rename(temp, backupPath, ec);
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

bool SqlitePreferenceStore::prepareStatements(std::string& error) {
    struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } statements[] = {
        {&has_, "SELECT 1 FROM prefs WHERE key = ?1"},
        {&get_, "SELECT type, value FROM prefs WHERE key = ?1"},
        // The type is a literal, not a parameter: with a parameter SQLite builds a temporary
        // table for the CHECK's IN list on every write, which costs more than the write.
        {&setInt_,
         "INSERT INTO prefs (key, type, value) VALUES (?1, 'int', ?2) "
         "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&setFloat_,
         "INSERT INTO prefs (key, type, value) VALUES (?1, 'float', ?2) "
         "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&setString_,
         "INSERT INTO prefs (key, type, value) VALUES (?1, 'text', ?2) "
         "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&list_, "SELECT key, type, value FROM prefs ORDER BY key"},
    };
    for (auto& s : statements) {
        if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(db_);
            return false;
        }
    }
    return true;
}

int SqlitePreferenceStore::checkpointsRun() const {
    return checkpointer_ ? checkpointer_->checkpointsRun() : 0;
}

void SqlitePreferenceStore::idle() {
    if (!checkpointer_) return;
    std::string error = checkpointer_->takeError();
    if (!error.empty()) logWarning("background checkpoint of " + path_ + " failed: " + error);
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY)
        logWarning("checkpoint of " + path_ + " failed: " + sqlite3_errmsg(db_));
}

bool SqlitePreferenceStore::lookUp(const std::string& key, std::string& type) {
    bindText(get_, 1, key);
    int rc = sqlite3_step(get_);
    if (rc == SQLITE_ROW) {
        type = columnText(get_, 0);
        return true;
    }
    if (rc != SQLITE_DONE) logError("could not read preference '" + key + "': " + sqlite3_errmsg(db_));
    return false;
}

bool SqlitePreferenceStore::hasKey(const std::string& key) {
    StatementUse use{has_};
    bindText(has_, 1, key);
    int rc = sqlite3_step(has_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        logError("could not read preference '" + key + "': " + sqlite3_errmsg(db_));
    return rc == SQLITE_ROW;
}

int32_t SqlitePreferenceStore::getInt(const std::string& key, int32_t fallback) {
    StatementUse use{get_};
    std::string type;
    if (!lookUp(key, type)) return fallback;
    if (type != "int") return 0;
    sqlite3_int64 value = sqlite3_column_int64(get_, 1);
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
        logError("preference '" + key + "' holds " + std::to_string(value) +
                 ", which is not a 32-bit int; reading it as 0");
        return 0;
    }
    return static_cast<int32_t>(value);
}

float SqlitePreferenceStore::getFloat(const std::string& key, float fallback) {
    StatementUse use{get_};
    std::string type;
    if (!lookUp(key, type)) return fallback;
    if (type != "float") return 0.0f;
    double value = sqlite3_column_double(get_, 1);
    if (std::isfinite(value) && std::fabs(value) > FLT_MAX) {
        logError("preference '" + key + "' holds " + std::to_string(value) +
                 ", too large for a float; reading it as 0");
        return 0.0f;
    }
    return static_cast<float>(value);
}

std::string SqlitePreferenceStore::getString(const std::string& key, const std::string& fallback) {
    StatementUse use{get_};
    std::string type;
    if (!lookUp(key, type)) return fallback;
    return type == "text" ? columnText(get_, 1) : std::string();
}

template <typename Bind>
bool SqlitePreferenceStore::upsert(sqlite3_stmt* stmt, const std::string& key, Bind bindValue) {
    StatementUse use{stmt};
    bindText(stmt, 1, key);
    bindValue(stmt, 2);
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) return true;
    reportWriteFailure(key, rc);
    return false;
}

void SqlitePreferenceStore::reportWriteFailure(const std::string& key, int rc) {
    logError("could not save preference '" + key + "' to " + path_ + ": " + sqlite3_errmsg(db_) + "; " +
             fixHint(rc));
}

bool SqlitePreferenceStore::setInt(const std::string& key, int32_t value) {
    return upsert(setInt_, key, [value](sqlite3_stmt* s, int i) { sqlite3_bind_int(s, i, value); });
}

bool SqlitePreferenceStore::setFloat(const std::string& key, float value) {
    // SQLite stores NaN as NULL, which the table refuses; say why instead of a constraint error.
    if (std::isnan(value)) {
        logError("could not save preference '" + key + "': NaN is not a storable float");
        return false;
    }
    return upsert(setFloat_, key, [value](sqlite3_stmt* s, int i) { sqlite3_bind_double(s, i, value); });
}

bool SqlitePreferenceStore::setString(const std::string& key, const std::string& value) {
    return upsert(setString_, key, [&value](sqlite3_stmt* s, int i) { bindText(s, i, value); });
}

std::vector<PrefEntry> SqlitePreferenceStore::entries() {
    StatementUse use{list_};
    std::vector<PrefEntry> out;
    int rc;
    while ((rc = sqlite3_step(list_)) == SQLITE_ROW) {
        PrefEntry e;
        e.key = columnText(list_, 0);
        std::string type = columnText(list_, 1);
        const int stored = sqlite3_column_type(list_, 2);
        if (type == "int") {
            e.type = PrefType::Int;
            sqlite3_int64 v = sqlite3_column_int64(list_, 2);
            bool fits = stored == SQLITE_INTEGER && v >= std::numeric_limits<int32_t>::min() &&
                        v <= std::numeric_limits<int32_t>::max();
            e.intValue = fits ? static_cast<int32_t>(v) : 0;
            if (!fits) e.unfit = columnText(list_, 2);
        } else if (type == "float") {
            e.type = PrefType::Float;
            double v = sqlite3_column_double(list_, 2);
            bool fits = (stored == SQLITE_FLOAT || stored == SQLITE_INTEGER) && !(std::fabs(v) > FLT_MAX);
            e.floatValue = fits ? static_cast<float>(v) : 0.0f;
            if (!fits) e.unfit = columnText(list_, 2);
        } else {
            e.type = PrefType::Text;
            e.textValue = columnText(list_, 2);
        }
        out.push_back(std::move(e));
    }
    if (rc != SQLITE_DONE)
        logError("could not list the preferences in " + path_ + ": " + sqlite3_errmsg(db_));
    return out;
}

std::string SqlitePreferenceStore::defaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Relative values are invalid by the XDG rules and are ignored.
    if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/skidline/prefs.sqlite3";
    std::string home;
    if (const char* h = std::getenv("HOME"); h != nullptr && h[0] != '\0') {
        home = h;
    } else if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) {
        home = pw->pw_dir;
    }
    return (home.empty() ? std::string(".") : home) + "/.local/share/skidline/prefs.sqlite3";
}

}  // namespace skid
