#pragma once
// What SqlitePreferenceStore does to the file itself, apart from reading and writing
// values: opening connections, the health check, copies with the backup API, and moving
// a damaged file aside. Static helpers; the store decides when to use them.
#include <string>

struct sqlite3;

namespace skid {

enum class StoreHealth {
    Good,        // passes the check and holds the prefs table in its exact shape
    Empty,       // a sound database without a prefs table: zero bytes, or other tables only
    Damaged,     // not a database, fails the check, or holds a prefs table or view of another shape
    Unreadable,  // could not be read at all (missing, no permission, locked, I/O error)
};

class SqliteStoreFile {
public:
    static constexpr int kBusyTimeoutMs = 2000;
    static constexpr const char* kCreateTable =
        "CREATE TABLE IF NOT EXISTS prefs (\n"
        "  key   TEXT PRIMARY KEY NOT NULL,\n"
        "  type  TEXT NOT NULL CHECK (type IN ('int', 'float', 'text')),\n"
        "  value NOT NULL\n"
        ")";

    // Null with `error` set when the open failed. `immutable` reads a file in a folder we
    // cannot write, where SQLite could not create the WAL index otherwise.
    static sqlite3* openConnection(const std::string& path, int flags, bool immutable, std::string& error);
    static StoreHealth check(sqlite3* db, std::string& reason);
    // The schema half of check(): the prefs table's columns, key and type constraint.
    static StoreHealth checkSchema(sqlite3* db, std::string& reason);
    // The backup taken at the start before the newest: PATH.bak.prev beside PATH.bak.
    static std::string previousBackup(const std::string& backupPath);
    // True when the file at `path` passes the check and holds at least one value.
    static bool holdsData(const std::string& path);
    // Copies the database open on `from` into a new file at `to` (replacing what is there),
    // through `to`.tmp: the copy is checked and synced before it takes the name, so a failed
    // copy (a full disk) leaves what was at `to`.
    static bool copy(sqlite3* from, const std::string& to, std::string& error);
    // Puts a copy of the newest backup that holds a saved game (PATH.bak, else PATH.bak.prev)
    // at `path`, where no file is; logs what it did. False when no backup holds one.
    static bool restoreMissing(const std::string& path, const std::string& backupPath);
    // Closes a connection without checkpointing its WAL into the (possibly damaged) file.
    static void closeWithoutCheckpoint(sqlite3* db);
    // Moves the damaged store at `path` aside and puts a copy of the backup, or else of the
    // previous backup, if usable, in its place; logs what happened and where the old file is. False (and the
    // file left where it was) when it could not be moved.
    static bool recover(const std::string& path, const std::string& backupPath, const std::string& reason);
    // `base`, or `base-2`, `base-3`, ... whichever names no file yet.
    static std::string uniqueName(const std::string& base);
};

}  // namespace skid
