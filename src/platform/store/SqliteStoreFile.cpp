/*
 * Opens SQLite connections to a save, judges whether the file is sound, copies it, and swaps in a
 * backup when it is damaged. The functions keep no state between calls; a connection, an error
 * string and the names of files on disk carry the work from one to the next. The verdict of check
 * steers the rest: copy accepts its result only when it is Good, holdsData wants Good plus a row,
 * and recover chooses a backup by it. In copy, new content is written beside its target and
 * renamed over it last, so a failure leaves the old file in place.
 */
#include "platform/store/SqliteStoreFile.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"

namespace skid {
namespace fs = std::filesystem;
namespace {

std::string fileUri(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    // An absolute path gets an empty authority so that "//x" is not read as a host.
    std::string uri = path.starts_with('/') ? "file://" : "file:";
    for (unsigned char c : path) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
                     c == '.' || c == '_' || c == '-' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?immutable=1";
}

// SQLite's text pointer dies with the next step or finalize, so the value is copied out. A NULL
// column comes back as an empty string, because a std::string cannot be built from a null pointer.
std::string columnString(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

// Looks at the name itself and not at what a symbolic link points to, so a dangling link still
// counts as existing.
bool exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

void removeOwnFile(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

bool renameFile(const std::string& from, const std::string& to, std::string& error) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) error = ec.message();
    return !ec;
}

}  // namespace

sqlite3* SqliteStoreFile::openConnection(const std::string& path, int flags, bool immutable,
                                         std::string& error) {
    sqlite3* db = nullptr;
    std::string name = immutable ? fileUri(path) : path;
    int rc = sqlite3_open_v2(name.c_str(), &db, flags | (immutable ? SQLITE_OPEN_URI : 0), nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still hands back a handle, which holds the message and has to be
        // closed; without one, only the result code can be put into words.
        error = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return db;
}

StoreHealth SqliteStoreFile::check(sqlite3* db, std::string& reason) {
    auto failure = [&](int rc) {
        reason = sqlite3_errmsg(db);
        // Extended codes keep the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, or
        // 11 + 3 * 256, and 779 & 0xff gives 11, SQLITE_CORRUPT. Just these two primary codes
        // condemn the file; a lock or an I/O error says nothing about its content.
        int primary = rc & 0xff;
        return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? StoreHealth::Damaged
                                                                     : StoreHealth::Unreadable;
    };

    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return failure(rc);
    std::string firstRow;
    int rows = 0;
    // A sound file yields the single row "ok", a damaged one yields rows that describe problems.
    // Stepping to the end also brings out a read error that comes after the first row.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (rows++ == 0) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            firstRow = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return failure(rc);
    if (rows != 1 || firstRow != "ok") {
        reason = "integrity check failed: " + firstRow;
        return StoreHealth::Damaged;
    }

    return checkSchema(db, reason);
}

StoreHealth SqliteStoreFile::checkSchema(sqlite3* db, std::string& reason) {
    // Every statement the store prepares relies on this exact shape: a table (not a view)
    // with the three columns, the key as its primary key and the type's CHECK.
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT type, sql FROM sqlite_master WHERE name = 'prefs'", -1, &stmt,
                                nullptr);
    if (rc != SQLITE_OK) {
        reason = sqlite3_errmsg(db);
        return StoreHealth::Unreadable;
    }
    rc = sqlite3_step(stmt);
    std::string kind = rc == SQLITE_ROW ? columnString(stmt, 0) : "";
    std::string sql = rc == SQLITE_ROW ? columnString(stmt, 1) : "";
    sqlite3_finalize(stmt);
    if (rc == SQLITE_DONE) return StoreHealth::Empty;
    if (rc != SQLITE_ROW) {
        reason = sqlite3_errmsg(db);
        return StoreHealth::Unreadable;
    }
    if (kind != "table") {
        reason = "not a preference store: 'prefs' is a " + kind + ", not a table";
        return StoreHealth::Damaged;
    }

    struct Column {
        std::string name;
        bool notNull;
        int pk;
    };
    std::vector<Column> columns;
    // pk is the column's place in the primary key counted from 1, or 0 outside it, so 1 for key
    // and 0 for the others rules out a composite key. The name notnull is quoted because it is
    // also an SQL keyword.
    rc = sqlite3_prepare_v2(db, "SELECT name, \"notnull\", pk FROM pragma_table_info('prefs')", -1, &stmt,
                            nullptr);
    if (rc != SQLITE_OK) {
        reason = sqlite3_errmsg(db);
        return StoreHealth::Unreadable;
    }
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        columns.push_back(
            {columnString(stmt, 0), sqlite3_column_int(stmt, 1) != 0, sqlite3_column_int(stmt, 2)});
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        reason = sqlite3_errmsg(db);
        return StoreHealth::Unreadable;
    }
    bool shaped = columns.size() == 3 && columns[0].name == "key" && columns[0].pk == 1 &&
                  columns[1].name == "type" && columns[1].notNull && columns[1].pk == 0 &&
                  columns[2].name == "value" && columns[2].notNull && columns[2].pk == 0;
    if (!shaped) {
        reason =
            "not a preference store: the table 'prefs' lacks the columns key (primary key), type and value";
        return StoreHealth::Damaged;
    }
    // sqlite_master keeps the statement as it was typed, so whitespace and case are evened out
    // before the search: "CHECK (type IN ('int', 'float', 'text'))" becomes
    // "check(typein('int','float','text'))".
    std::string compact;
    for (char c : sql)
        if (c != ' ' && c != '\n' && c != '\t' && c != '\r')
            compact += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (compact.find("check(typein('int','float','text'))") == std::string::npos) {
        reason = "not a preference store: the table 'prefs' lacks the check on its type column";
        return StoreHealth::Damaged;
    }
    return StoreHealth::Good;
}

std::string SqliteStoreFile::previousBackup(const std::string& backupPath) {
    return backupPath + ".prev";
}

bool SqliteStoreFile::holdsData(const std::string& path) {
    if (!exists(path)) return false;
    std::string error;
    sqlite3* db = openConnection(path, SQLITE_OPEN_READONLY, false, error);
    if (db == nullptr) return false;
    bool data = false;
    if (check(db, error) == StoreHealth::Good) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT 1 FROM prefs LIMIT 1", -1, &stmt, nullptr) == SQLITE_OK)
            data = sqlite3_step(stmt) == SQLITE_ROW;
        sqlite3_finalize(stmt);
    }
    closeWithoutCheckpoint(db);
    return data;
}

bool SqliteStoreFile::copy(sqlite3* from, const std::string& to, std::string& error) {
    const std::string temp = to + ".tmp";
    // An interrupted copy can leave both files behind. A stale journal has to go with its
    // database, or SQLite could roll its old pages back into the new copy.
    removeOwnFile(temp);
    removeOwnFile(temp + "-journal");
    sqlite3* dest = openConnection(temp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, false, error);
    if (dest == nullptr) return false;
    bool ok = false;
    if (sqlite3_backup* backup = sqlite3_backup_init(dest, "main", from, "main")) {
        // -1 copies all pages in one call, so a result other than SQLITE_DONE, such as a busy
        // source, means the copy is incomplete. There is no retry here; the caller gets false and
        // the error text.
        int rc = sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
        // The copy takes the WAL flag from its source; a rollback-journal file can be
        // read later without leaving -wal and -shm files beside it. Its commits are synced.
        if (rc == SQLITE_DONE)
            rc = sqlite3_exec(dest, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) == SQLITE_OK
                     ? SQLITE_DONE
                     : sqlite3_errcode(dest);
        ok = rc == SQLITE_DONE;
        if (!ok) error = sqlite3_errstr(rc);
    } else {
        error = sqlite3_errmsg(dest);
    }
    // An Empty result fails as well, so a source without the prefs table cannot replace what is at
    // the target.
    if (ok && check(dest, error) != StoreHealth::Good) {
        ok = false;
        error = "the copy did not read back whole (" + error + ")";
    }
    sqlite3_close(dest);
    if (ok) ok = renameFile(temp, to, error);
    if (!ok) removeOwnFile(temp);
    return ok;
}

bool SqliteStoreFile::restoreMissing(const std::string& path, const std::string& backupPath) {
    for (const std::string& candidate : {backupPath, previousBackup(backupPath)}) {
        // A backup with a sound table but no rows is passed over too, so the older one gets its
        // turn instead of an empty store being restored as a saved game.
        if (!holdsData(candidate)) continue;
        std::string error;
        sqlite3* backup = openConnection(candidate, SQLITE_OPEN_READONLY, false, error);
        bool restored = backup != nullptr && copy(backup, path, error);
        closeWithoutCheckpoint(backup);
        if (restored) {
            logError("the saved game " + path + " was missing; the backup " + candidate +
                     " was restored in its place. The game goes on.");
            return true;
        }
        logWarning("the saved game " + path + " is missing and the backup " + candidate +
                   " could not be restored (" + error + ")");
    }
    return false;
}

void SqliteStoreFile::closeWithoutCheckpoint(sqlite3* db) {
    if (db == nullptr) return;
    // The last connection to close normally copies the WAL into the database and deletes it. With
    // this setting both files stay as they were found.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);
}

std::string SqliteStoreFile::uniqueName(const std::string& base) {
    std::string name = base;
    // The -wal name must be free as well, because recover moves the old WAL to the chosen name
    // plus "-wal" and a rename would replace a file already there. With base and base-2 taken, the
    // result is base-3.
    for (int i = 2; exists(name) || exists(name + "-wal"); ++i) name = base + "-" + std::to_string(i);
    return name;
}

bool SqliteStoreFile::recover(const std::string& path, const std::string& backupPath,
                              const std::string& reason) {
    const std::string stamp = std::to_string(static_cast<long long>(std::time(nullptr)));

    // Build the replacement first, so that the store's name never points at nothing.
    const std::string replacement = path + ".restore";
    bool restored = false;
    std::string backupNote;
    std::string used;  // the backup that was restored
    // The newest backup first, then the one from the start before it.
    for (const std::string& candidate : {backupPath, previousBackup(backupPath)}) {
        if (restored || !exists(candidate)) continue;
        std::string error;
        sqlite3* backup = openConnection(candidate, SQLITE_OPEN_READONLY, false, error);
        StoreHealth health = backup != nullptr ? check(backup, error) : StoreHealth::Unreadable;
        if (health == StoreHealth::Good) {
            restored = copy(backup, replacement, error);
            sqlite3_close(backup);
        } else {
            closeWithoutCheckpoint(backup);
        }
        if (restored) used = candidate;
        // An Empty backup is skipped without a note. One that is Good but failed to copy, say on a
        // full disk, is noted and stays where it is; moving aside is for Damaged ones.
        if (!restored && health != StoreHealth::Empty) {
            backupNote += "; the backup " + candidate + " could not be used either (" + error + ")";
            if (health == StoreHealth::Damaged) {
                std::string aside = uniqueName(candidate + ".corrupt-" + stamp);
                if (renameFile(candidate, aside, error)) backupNote += " and was moved to " + aside;
            }
        }
    }

    // Keep the damaged file under a second name, then swap the replacement in atomically.
    const std::string aside = uniqueName(path + ".corrupt-" + stamp);
    // A hard link gives the file its second name while path still exists, so the replacement can
    // later be renamed over path in one step. Where linking fails, as on a file system without
    // hard links, the file is renamed instead, and path names nothing until the replacement
    // arrives.
    bool linked = ::link(path.c_str(), aside.c_str()) == 0;
    std::string error;
    if (!linked && !renameFile(path, aside, error)) {
        removeOwnFile(replacement);
        logError("the saved game " + path + " is damaged (" + reason + ") and could not be moved aside (" +
                 error + "); make its folder writable so the game can restore the backup" + backupNote);
        return false;
    }
    // A WAL left by the damaged file must not be replayed onto the replacement. An empty
    // one holds nothing, and the -shm index is rebuilt from the WAL: those can go.
    std::error_code ec;
    if (exists(path + "-wal")) {
        std::string moveError;
        // A WAL whose size cannot be read sets ec and is moved aside, not deleted, as it may hold
        // commits.
        if (fs::file_size(path + "-wal", ec) == 0 && !ec) {
            removeOwnFile(path + "-wal");
        } else if (!renameFile(path + "-wal", aside + "-wal", moveError)) {
            removeOwnFile(replacement);
            logError("the saved game " + path + " is damaged (" + reason +
                     ") and its WAL could not be moved aside (" + moveError +
                     "); make its folder writable so the game can restore the backup");
            return false;
        }
    }
    removeOwnFile(path + "-shm");
    if (restored) {
        if (!renameFile(replacement, path, error)) {
            removeOwnFile(replacement);
            logError("the saved game " + path + " is damaged (" + reason + "); it was moved to " + aside +
                     " but the backup could not be put in its place (" + error + ")");
            return false;
        }
    } else if (linked) {
        ::unlink(path.c_str());  // drops the second name only: the file lives on as `aside`
    }
    logError("the saved game " + path + " was damaged (" + reason + "); it was moved to " + aside +
             (restored ? " and the backup " + used + " was restored in its place"
                       : " and the game starts with fresh preferences, as there was no usable backup" +
                             backupNote) +
             ". The game goes on.");
    return true;
}

}  // namespace skid
