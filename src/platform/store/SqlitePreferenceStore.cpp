#include "platform/store/SqlitePreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/statvfs.h>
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

constexpr const char* kCreateTable = SqliteStoreFile::kCreateTable;

std::string columnText(sqlite3_stmt* stmt, int column) {
    const void* data = sqlite3_column_blob(stmt, column);
    int size = sqlite3_column_bytes(stmt, column);
    return data != nullptr ? std::string(static_cast<const char*>(data), static_cast<size_t>(size))
                           : std::string();
}

// `error` is written only on failure, so a text from an earlier call stays after a success. The
// message belongs to SQLite and is freed here, null included.
bool exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) error = message != nullptr ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

// Gives the mode in force after the statement, or an empty string when it could not run. A refused
// switch shows as the old mode in the row, so callers compare the text.
std::string journalMode(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    std::string mode;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        mode = columnText(stmt, 0);
    sqlite3_finalize(stmt);
    return mode;
}

const char* fixHint(int rc) {
    // The low byte is the basic code; extended codes add detail above it. SQLITE_IOERR_WRITE is
    // 778, and 778 & 0xff is 10, SQLITE_IOERR.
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

// Under this much room the disk counts as full: SQLite cannot even make the WAL's index.
constexpr unsigned long long kFullDiskBytes = 256 * 1024;

bool diskFull(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    struct statvfs fs {};
    if (statvfs(folder.empty() ? "." : folder.c_str(), &fs) != 0) return false;
    return (unsigned long long)fs.f_bavail * fs.f_frsize < kFullDiskBytes;
}

bool isFull(int rc) {
    return (rc & 0xff) == SQLITE_FULL;
}

// Takes the save's lock file for the life of the process (the descriptor is not inherited).
// -1 when another process holds it; -2 when it cannot be made (a read-only folder), which
// locks nothing: such a save cannot be written by anyone anyway.
int takeLock(const std::string& path) {
    int fd = ::open(SqlitePreferenceStore::lockPath(path).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return -2;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
    ::close(fd);
    return -1;
}

// Opens `path` and checks it; for a read-only file whose WAL index cannot be created,
// tries again immutable, which reads it without one.
StoreHealth openChecked(const std::string& path, bool readOnly, sqlite3*& db, std::string& reason) {
    int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    db = SqliteStoreFile::openConnection(path, flags, false, reason);
    if (db == nullptr) return StoreHealth::Unreadable;
    StoreHealth health = SqliteStoreFile::check(db, reason);
    std::error_code ec;
    // The second try is only for an existing file on a read-only connection. An immutable open
    // ignores locks and the WAL, so it is no answer for a file that can be written.
    if (health == StoreHealth::Unreadable && sqlite3_db_readonly(db, "main") == 1 &&
        std::filesystem::exists(path, ec)) {
        std::string error;
        if (sqlite3* immutable = SqliteStoreFile::openConnection(path, SQLITE_OPEN_READONLY, true, error)) {
            StoreHealth second = SqliteStoreFile::check(immutable, error);
            // The immutable connection replaces the first one only if it could read the file. A
            // damaged or empty result counts as well, and its reason replaces the first.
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
    finishBackup();
    writer_.reset();
    checkpointer_.reset();  // joins the thread before the connection it shadows goes
    sqlite3_close(db_);
    if (lockFd_ >= 0) ::close(lockFd_);  // the save is free for the next game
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
    if (options.readOnly) return openLocked(path, options, -2);
    // The lock comes before anything touches the file or its backups: of two games started
    // at once, one makes the backup and the other only reads.
    int lock = takeLock(path);
    if (lock == -1) return openHeld(path);
    return openLocked(path, options, lock);
}

bool SqlitePreferenceStore::isHeld(const std::string& path) {
    int fd = ::open(lockPath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::openHeld(const std::string& path) {
    logError("the saved game " + path +
             " is open in another copy of the game; this one shows its values and saves nothing. Close "
             "the other copy, or give this one another saved game with --store PATH");
    std::string reason;
    sqlite3* db = nullptr;
    StoreHealth health = openChecked(path, true, db, reason);
    std::unique_ptr<SqlitePreferenceStore> store;
    if (health == StoreHealth::Good) {
        store.reset(new SqlitePreferenceStore(path, db, true));
        std::string error;
        if (!store->loadValues(error)) store.reset();
    } else {
        SqliteStoreFile::closeWithoutCheckpoint(db);
    }
    if (!store) store = openStandIn(path, "it is open in another copy of the game");
    if (store) store->heldElsewhere_ = true;
    return store;
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::openLocked(const std::string& path,
                                                                         const Options& options, int lockFd) {
    std::error_code ec;
    std::string reason;
    sqlite3* db = nullptr;
    const std::string backup = path + ".bak";
    bool fileExisted = std::filesystem::exists(path, ec);
    // A save that went missing comes back from its newest backup rather than as a new game.
    if (!fileExisted && !options.readOnly && SqliteStoreFile::restoreMissing(path, backup))
        fileExisted = true;
    StoreHealth health = openChecked(path, options.readOnly, db, reason);
    if (health == StoreHealth::Empty) {
        // SQLite takes a truncated file, or one of another program's, for a new database.
        // While the backup holds a saved game, that file is damage, not a fresh start.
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
        if (SqliteStoreFile::recover(path, backup, reason)) health = openChecked(path, false, db, reason);
        if (health == StoreHealth::Empty) health = StoreHealth::Good;  // no backup: a fresh store
    }
    const bool full = !options.readOnly && diskFull(path);
    if (health != StoreHealth::Good) {
        SqliteStoreFile::closeWithoutCheckpoint(db);
        auto standIn = openStandIn(path, full ? "the disk is full" : reason);
        if (standIn) {
            standIn->diskFull_ = full;
            standIn->options_ = options;
            standIn->lockFd_ = lockFd;
        }
        return standIn;
    }

    bool readOnly = options.readOnly || sqlite3_db_readonly(db, "main") == 1;
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(path, db, readOnly));
    store->options_ = options;
    std::string error;
    if ((!readOnly && !store->configureForWriting(error)) || !store->loadValues(error) ||
        (!readOnly && !store->startWriter(error))) {
        store.reset();
        auto standIn = openStandIn(path, full ? "the disk is full" : error);
        if (standIn) {
            standIn->diskFull_ = full;
            standIn->options_ = options;
            standIn->lockFd_ = lockFd;
        }
        return standIn;
    }
    store->lockFd_ = lockFd;
    if (!readOnly) {
        store->startBackup();
        store->startCheckpointer(options);
    }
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
    logError("the saved game " + path + " cannot be used (" + reason +
             (reason == "the disk is full" ? "; free some space and the game saves again from its next scene"
                                           : "") +
             "). " +
             (seeded ? "The game goes on with the values of the backup " + backupPath
                     : std::string("The game goes on with empty preferences")) +
             ", and nothing will be saved until it is fixed");
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(path, memory, true));
    store->standInReason_ = reason;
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
    if (exec(db_, kCreateTable, error)) return true;
    // A new file on a full disk: the writer makes the table once there is room.
    return isFull(sqlite3_errcode(db_));
}

void SqlitePreferenceStore::startBackup() {
    // The file counts its starts, so that a game on its first start (a new one, say, after the
    // save was lost) never pushes out a backup that holds an older game.
    std::string error;
    sqlite3_stmt* stmt = nullptr;
    int starts = 0;
    if (sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        starts = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    const int next = starts < std::numeric_limits<int>::max() ? starts + 1 : starts;
    exec(db_, ("PRAGMA user_version=" + std::to_string(next)).c_str(), error);
    const bool empty = values_.empty();
    const std::string path = path_;
    backup_ = std::async(std::launch::async, [path, starts, empty]() -> std::string {
        const std::string backupPath = path + ".bak";
        const std::string previous = SqliteStoreFile::previousBackup(backupPath);
        const bool backupHeld =
            SqliteStoreFile::holdsData(backupPath) || SqliteStoreFile::holdsData(previous);
        if (backupHeld && (empty || starts == 0)) return {};
        std::string error;
        std::error_code ec;
        sqlite3* db = SqliteStoreFile::openConnection(path, SQLITE_OPEN_READONLY, false, error);
        if (db == nullptr) return "could not back up the saved game to " + backupPath + ": " + error;
        // The last backup stays as the previous one, should the newest turn out damaged.
        const std::string fresh = backupPath + ".new";
        const bool copied = SqliteStoreFile::copy(db, fresh, error);
        sqlite3_close(db);
        if (!copied) return "could not back up the saved game to " + backupPath + ": " + error;
        if (std::filesystem::exists(backupPath, ec)) std::filesystem::rename(backupPath, previous, ec);
        ec.clear();
        std::filesystem::rename(fresh, backupPath, ec);
        if (ec) return "could not back up the saved game to " + backupPath + ": " + ec.message();
        return {};
    });
}

void SqlitePreferenceStore::finishBackup() {
    if (!backup_.valid()) return;
    std::string warning = backup_.get();
    if (!warning.empty()) logWarning(warning);
}

void SqlitePreferenceStore::startCheckpointer(const Options& options) {
    // If the switch to WAL failed there is no WAL to checkpoint, so no thread is needed.
    if (journalMode(db_, "PRAGMA journal_mode") != "wal") return;
    checkpointer_ =
        std::make_unique<WalCheckpointer>(path_, options.checkpointPages, options.checkpointInterval);
    if (!checkpointer_->running()) {
        logWarning("no background checkpoints for " + path_ + " (" + checkpointer_->openError() +
                   "); saving checkpoints as it goes instead");
        checkpointer_.reset();
        std::string error;
        // configureForWriting() turned automatic checkpoints off. With no background thread they
        // must come back, or the WAL would grow until idle() or closing.
        exec(db_, "PRAGMA wal_autocheckpoint=1000", error);
        return;
    }
    // A connection has one WAL hook, and automatic checkpoints use that same hook, so only one of
    // the two ways can be active.
    sqlite3_wal_hook(db_, &SqlitePreferenceStore::onWalCommit, this);
}

// Runs on the thread that committed, which for saved preferences is the writer's. `pages` is the
// WAL's present length, not what this commit added.
int SqlitePreferenceStore::onWalCommit(void* self, sqlite3*, const char*, int pages) {
    auto* store = static_cast<SqlitePreferenceStore*>(self);
    if (store->checkpointer_) store->checkpointer_->walGrew(pages);
    // Any other value would come back to the writer as an error of a commit that has already
    // happened.
    return SQLITE_OK;
}

bool SqlitePreferenceStore::loadValues(std::string& error) {
    sqlite3_stmt* list = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &list, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        // A store killed before it made its table (or made on a full disk) holds nothing yet.
        if (error == "no such table: prefs") return true;
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(list)) == SQLITE_ROW) {
        PrefEntry e = PreferenceWriter::rowToEntry(list);
        std::string key = e.key;
        values_[std::move(key)] = Cached{std::move(e), 0, false};
    }
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_);
    sqlite3_finalize(list);
    return rc == SQLITE_DONE;
}

bool SqlitePreferenceStore::startWriter(std::string& error) {
    writer_ = std::make_unique<PreferenceWriter>(db_, path_);
    if (writer_->start(error)) return true;
    // Destroying the writer finalizes the statements it did prepare, so the connection can be
    // closed.
    writer_.reset();
    return false;
}

int SqlitePreferenceStore::checkpointsRun() const {
    return checkpointer_ ? checkpointer_->checkpointsRun() : 0;
}

void SqlitePreferenceStore::hand(bool mustLand) {
    std::vector<PreferenceWriter::Write> batch;
    batch.reserve(frame_.size());
    for (Values::value_type* v : frame_) {
        v->second.inFrame = false;
        batch.push_back({v->second.entry, v->second.seq});
    }
    frame_.clear();  // keeps its room: a frame's sets do not allocate
    if (!batch.empty() || mustLand) lastHanded_ = writer_->hand(std::move(batch), mustLand);
}

void SqlitePreferenceStore::endFrame() {
    if (!writer_) return;
    takeFailures();
    if (!frame_.empty()) hand(false);
}

bool SqlitePreferenceStore::flush() {
    if (!writer_) return true;
    finishBackup();
    hand(true);
    writer_->waitFor(lastHanded_);
    takeFailures();
    return !std::exchange(failedSinceFlush_, false);
}

bool SqlitePreferenceStore::takeFailures() {
    if (backup_.valid() && backup_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        finishBackup();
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
                it->second = Cached{*f.stored[i], 0, false};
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
    if (diskFull_ && !diskFull(path_)) {
        // There is room again: open the file for real, and go on with it.
        auto real = openLocked(path_, options_, lockFd_);
        if (real) real->lockFd_ = -1;  // this store keeps the lock, whatever happens
        if (real && !real->readOnly_) {
            takeOver(*real);
            logInfo("the saved game " + path_ + " is being saved again");
            return;
        }
    }
    if (!writer_) return;
    endFrame();
    if (!checkpointer_) return;
    std::string error = checkpointer_->takeError();
    if (!error.empty()) logWarning("background checkpoint of " + path_ + " failed: " + error);
    checkpointer_->soon();
}

void SqlitePreferenceStore::takeOver(SqlitePreferenceStore& other) {
    // The stand-in refused every write, so nothing of its own is lost.
    std::swap(db_, other.db_);
    readOnly_ = other.readOnly_;
    values_ = std::move(other.values_);
    frame_.clear();
    nextSeq_ = other.nextSeq_;
    lastHanded_ = other.lastHanded_;
    diskFull_ = false;
    standInReason_.clear();
    writer_ = std::move(other.writer_);
    checkpointer_ = std::move(other.checkpointer_);
    backup_ = std::move(other.backup_);
    if (checkpointer_) sqlite3_wal_hook(db_, &SqlitePreferenceStore::onWalCommit, this);
}

std::string SqlitePreferenceStore::saveProblem() {
    if (heldElsewhere_) return "Another copy of the game has this save open: nothing is saved here.";
    if (diskFull_) return "The game is not being saved: the disk is full. Free some space.";
    if (readOnly_) return "The game is not being saved: its save cannot be written.";
    const int code = writer_ ? writer_->lastError() & 0xff : 0;
    if (code == SQLITE_FULL) return "The game is not being saved: the disk is full. Free some space.";
    if (code == SQLITE_BUSY) return "The game is not being saved: another program holds its save.";
    if (code != 0) return "The game is not being saved: the disk reported an error.";
    return {};
}

// The pointer leads into the map and holds only until that entry is changed or erased, so callers
// use it at once.
const PrefEntry* SqlitePreferenceStore::find(const std::string& key) const {
    auto it = values_.find(key);
    return it != values_.end() ? &it->second.entry : nullptr;
}

bool SqlitePreferenceStore::hasKey(const std::string& key) {
    return find(key) != nullptr;
}

int32_t SqlitePreferenceStore::getInt(const std::string& key, int32_t fallback) {
    const PrefEntry* e = find(key);
    // A missing key gives the fallback, but a key of another type gives 0: with "a" stored as
    // text, getInt("a", 7) is 0.
    if (e == nullptr) return fallback;
    if (e->type != PrefType::Int) return 0;
    // intValue is 0 for such a row already; the branch is here to log it. A later set replaces the
    // entry and ends the message.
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
    // Text needs no unfit check, since rowToEntry() sets that field only for ints and floats.
    return e->type == PrefType::Text ? e->textValue : std::string();
}

bool SqlitePreferenceStore::write(const std::string& key, const Value& value) {
    if (readOnly_ || !writer_) {
        logError("could not save preference '" + key + "' to " + path_ + ": " +
                 (heldElsewhere_ ? "the saved game is open in another copy of the game; close it first"
                  : diskFull_    ? fixHint(SQLITE_FULL)
                                 : fixHint(SQLITE_READONLY)));
        return false;
    }
    auto it = values_.find(key);
    if (it == values_.end()) {
        it = values_.try_emplace(key).first;
        it->second.entry.key = key;
    }
    Cached& slot = it->second;
    assign(slot.entry, value);
    slot.seq = ++nextSeq_;
    if (!slot.inFrame) {
        slot.inFrame = true;
        frame_.push_back(&*it);
    }
    return true;
}

std::vector<PrefEntry> SqlitePreferenceStore::entries() {
    std::vector<PrefEntry> out;
    out.reserve(values_.size());
    for (const auto& [key, cached] : values_) out.push_back(cached.entry);
    // Sorted here because the interface promises key order, whatever order the map gives.
    std::sort(out.begin(), out.end(), [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
    return out;
}

std::string SqlitePreferenceStore::defaultPath() {
    return (dataHome() / "prefs.sqlite3").string();
}

}  // namespace skid
