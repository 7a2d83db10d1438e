// The SQLite store's file: its layout, crash safety, recovery and refused writes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include "platform/core/Log.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/store/SqliteStoreFile.h"
#include "store/TempDir.h"

namespace skid {
namespace {

namespace fs = std::filesystem;

// Puts real stores in a temporary folder, then reopens, damages, starves or kills them. What a
// store says through its getters is checked against what a second, plain SQLite connection finds
// in the file, so values held only in memory cannot pass as saved. Order matters throughout: a
// backup holds what the file held when the store was opened, so a test that needs the sample in
// its backup opens the store once more after writing it. Closing a store brings its pending sets
// into the file. Tests that change process limits or user rights run in a forked child, which
// reports back by its exit code.
std::vector<std::string> filesStartingWith(const std::string& dir, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().starts_with(prefix)) out.push_back(e.path().string());
    std::sort(out.begin(), out.end());
    return out;
}

// Runs `body` in a child process and gives its exit code (or 128 + signal).
int inChild(const std::function<int()>& body) {
    pid_t pid = fork();
    // _exit ends the child without running exit handlers or flushing stdio buffers copied from the
    // parent. Were the child to return from here instead, it would go on running the remaining
    // tests as a second test process.
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by SIGKILL gives 128 + 9 = 137, well clear of the small codes the bodies
    // return to name a failed step.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Joins the first column of every row with commas, so three rows come back as "a,b,c". An empty
// string means no rows or a statement that could not be prepared, such as one on a missing table.
// The connection is read-only and separate from the store's, so it sees committed data and nothing
// else.
std::string querySingle(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            if (!out.empty()) out += ",";
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            // SQLite gives a null pointer for an SQL NULL, and appending that to a std::string
            // would be undefined behaviour.
            out += text != nullptr ? reinterpret_cast<const char*>(text) : "NULL";
        }
    }
    // The statement goes before the connection, because sqlite3_close refuses to close while a
    // statement is still alive. Both calls accept null, so this also holds after a failed open or
    // prepare.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

class SqlitePreferenceStoreTest : public ::testing::Test {
protected:
    std::string path() const { return dir_.file("prefs.sqlite3"); }
    // Stores one value of each type, then closes the store as it goes out of scope, which puts
    // them in the file. The backup made by this open is older than the values and so does not hold
    // them.
    void writeSample() {
        auto store = SqlitePreferenceStore::open(path());
        ASSERT_TRUE(store->setInt("totalcoins", 750));
        ASSERT_TRUE(store->setFloat("f", 0.2f));
        ASSERT_TRUE(store->setString("vehicleBought", "100100000000000000000"));
    }
    void expectSample(PreferenceStore& store) {
        EXPECT_EQ(store.getInt("totalcoins"), 750);
        // An exact comparison is right here: 0.2f is not exactly 0.2, but a float widens to
        // SQLite's 8-byte real without loss and narrows back to the same float.
        EXPECT_EQ(store.getFloat("f"), 0.2f);
        EXPECT_EQ(store.getString("vehicleBought"), "100100000000000000000");
    }
    // Destroyed after the test body's own locals, so a store opened in a test is closed before its
    // folder is removed.
    test::TempDir dir_;
};

TEST_F(SqlitePreferenceStoreTest, FileHoldsTheDocumentedTableInWalModeWithABackup) {
    // Neither "a" nor "a/b" exists yet, so open has to create both folders.
    std::string nested = dir_.file("a/b/prefs.sqlite3");
    {
        auto store = SqlitePreferenceStore::open(nested);
        ASSERT_FALSE(store->readOnly());
        store->setInt("i", 3);
        store->setFloat("f", 0.5f);
        store->setString("t", "x");
    }
    // WAL mode is recorded in the database file itself, which is why a fresh connection can see
    // it.
    EXPECT_EQ(querySingle(nested, "PRAGMA journal_mode"), "wal");
    // The type column is what the store wrote, while typeof is how SQLite really keeps the value.
    // Checking both catches a float stored as text, for example.
    EXPECT_EQ(
        querySingle(nested, "SELECT key || ':' || type || ':' || typeof(value) FROM prefs ORDER BY key"),
        "f:float:real,i:int:integer,t:text:text");
    EXPECT_NE(querySingle(nested, "SELECT sql FROM sqlite_master WHERE name = 'prefs'")
                  .find("CHECK (type IN ('int', 'float', 'text'))"),
              std::string::npos);
    // The backup is taken at open, so it holds what the file held then.
    EXPECT_EQ(querySingle(nested + ".bak", "SELECT count(*) FROM prefs"), "0");
    // This second open finds three rows in the file, so the backup it takes moves from 0 rows to 3
    // and the empty one becomes .bak.prev.
    auto reopened = SqlitePreferenceStore::open(nested);
    EXPECT_EQ(reopened->getInt("i"), 3);
    reopened->flush();  // the backup is made on the writer's thread
    EXPECT_EQ(querySingle(nested + ".bak", "SELECT count(*) FROM prefs"), "3");
    // The backup it replaced is kept as the previous one.
    EXPECT_EQ(querySingle(nested + ".bak.prev", "SELECT count(*) FROM prefs"), "0");
    // Closing the last connection checkpoints the WAL and deletes the -wal and -shm files, so the
    // exact listing below holds only after this.
    reopened.reset();
    // Nothing is left beside the file, its two backups and its lock once the store is closed.
    EXPECT_EQ(filesStartingWith(dir_.file("a/b"), ""),
              (std::vector<std::string>{nested, nested + ".bak", nested + ".bak.prev", nested + ".lock"}));
}

TEST_F(SqlitePreferenceStoreTest, EverySetSurvivesTheProcessBeingKilledRightAfter) {
    constexpr int kCount = 1000;
    // The child reports through this pipe once its writes are done, so the parent does not have to
    // guess when to kill it.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t pid = fork();
    if (pid == 0) {
        close(ready[0]);
        auto store = SqlitePreferenceStore::open(path());
        bool ok = true;
        for (int i = 0; i < kCount; ++i) {
            std::string key = "k" + std::to_string(i);
            // The setter stands before "&& ok" so that it still runs after an earlier failure.
            // Keys cycle through the types: k0 is int 0, k1 is float 0.125, k2 is "v2". Dividing
            // by 8 keeps each float exact.
            ok = (i % 3 == 0   ? store->setInt(key, i * 7)
                  : i % 3 == 1 ? store->setFloat(key, static_cast<float>(i) / 8)
                               : store->setString(key, "v" + std::to_string(i))) &&
                 ok;
        }
        // The frame that set them ends, and the writer puts them in the file meanwhile.
        store->endFrame();
        while (store->writing()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        char byte = ok ? 'y' : 'n';
        if (write(ready[1], &byte, 1) != 1) _exit(3);
        pause();  // killed here, with the store still open
        _exit(0);
    }
    // With the parent's copy of the write end closed, the read below returns 0 if the child dies
    // early. Left open, it would block forever.
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    // SIGKILL cannot be caught, so no destructor or closing flush runs in the child. Whatever is
    // found later was already in the file.
    kill(pid, SIGKILL);
    int status = 0;
    // Waiting until the child is gone also means its file locks are released before the store is
    // opened again.
    waitpid(pid, &status, 0);
    close(ready[0]);
    ASSERT_EQ(byte, 'y') << "a setter failed in the child";
    ASSERT_TRUE(WIFSIGNALED(status));

    auto store = SqlitePreferenceStore::open(path());
    ASSERT_EQ(store->entries().size(), static_cast<size_t>(kCount));
    for (int i = 0; i < kCount; ++i) {
        std::string key = "k" + std::to_string(i);
        switch (i % 3) {
            case 0:
                EXPECT_EQ(store->getInt(key), i * 7) << key;
                break;
            case 1:
                EXPECT_EQ(store->getFloat(key), static_cast<float>(i) / 8) << key;
                break;
            default:
                EXPECT_EQ(store->getString(key), "v" + std::to_string(i)) << key;
        }
    }
}

TEST_F(SqlitePreferenceStoreTest, SetsAreReadAtOnceAndReachTheFileByTheNextFrameOrAScenesChange) {
    auto store = SqlitePreferenceStore::open(path());
    const char* sql = "SELECT value FROM prefs WHERE key = 'totalcoins'";
    ASSERT_TRUE(store->setInt("totalcoins", 5));
    EXPECT_EQ(store->getInt("totalcoins"), 5);
    // The getter answers from memory while the other connection finds no row yet, hence the empty
    // string.
    EXPECT_EQ(querySingle(path(), sql), "") << "the frame is still open";
    // Polls up to 5000 times with a 1 ms sleep, then returns what the file holds at that point, so
    // a failure shows the actual value and not just a timeout.
    auto landed = [&](const char* value) {
        // The end of a frame does not wait: the writer commits in the background.
        for (int i = 0; i < 5000 && querySingle(path(), sql) != value; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return querySingle(path(), sql);
    };
    store->endFrame();
    EXPECT_EQ(landed("5"), "5");
    ASSERT_TRUE(store->setInt("totalcoins", 6));
    store->idle();  // a scene change
    EXPECT_EQ(landed("6"), "6");
    ASSERT_TRUE(store->setInt("totalcoins", 7));
    // No polling after this one: destroying the store must have committed the value by the time
    // reset returns.
    store.reset();  // a clean exit
    EXPECT_EQ(querySingle(path(), sql), "7");
}

// Ways a saved game gets damaged; each is moved aside and the backup takes its place.
struct Damage {
    const char* name;
    // Gets the store's path and runs while no store is open on it.
    std::function<void(const std::string& path)> apply;
    // A sound database without a saved game in it is only damage while a backup holds one;
    // without a backup it is a fresh store, used as it is.
    bool freshWithoutBackup = false;
};

// Keeps CTest's names free of the raw bytes (and pointers) of the case.
void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

// Replaces the store with a database made by `sql`.
std::function<void(const std::string&)> rebuiltAs(const char* sql) {
    return [sql](const std::string& p) {
        // The old file has to go first, or a CREATE for prefs would fail on the existing table and
        // leave the sample undamaged.
        fs::remove(p);
        sqlite3* db = nullptr;
        sqlite3_open(p.c_str(), &db);
        sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        sqlite3_close(db);
    };
}

class DamagedStoreTest : public SqlitePreferenceStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedStoreTest, IsMovedAsideAndTheBackupRestored) {
    writeSample();
    SqlitePreferenceStore::open(path());  // a clean start: the backup now holds the sample
    GetParam().apply(path());
    // Read before the next open, since that open moves the file away. This copy is what the moved
    // file is compared with.
    std::string damaged = test::TempDir::read(path());

    LogCapture log;
    auto store = SqlitePreferenceStore::open(path());
    expectSample(*store);
    EXPECT_FALSE(store->readOnly());
    EXPECT_TRUE(store->setInt("after", 1));

    std::vector<std::string> aside = filesStartingWith(dir_.path(), "prefs.sqlite3.corrupt-");
    // An ASSERT, because aside[0] is used right after and would be out of range on an empty list.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(test::TempDir::read(aside[0]), damaged);  // kept byte for byte
    EXPECT_TRUE(log.contains(aside[0])) << "the message says where the old file is";
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    store.reset();
    EXPECT_FALSE(fs::exists(path() + ".bak-wal"));
    // The recovery must leave the backup usable: it still holds the sample's 750 after the store
    // has been opened, written to and closed.
    EXPECT_EQ(querySingle(path() + ".bak", "SELECT value FROM prefs WHERE key = 'totalcoins'"), "750");
}

TEST_P(DamagedStoreTest, WithoutABackupGivesAFreshStore) {
    writeSample();
    GetParam().apply(path());
    // The sample's own open already made a backup, an empty one, so it is removed to have none at
    // all.
    fs::remove(path() + ".bak");
    std::string damaged = test::TempDir::read(path());

    LogCapture log;
    auto store = SqlitePreferenceStore::open(path());
    EXPECT_TRUE(store->entries().empty());
    EXPECT_TRUE(store->setInt("after", 1));
    std::vector<std::string> aside = filesStartingWith(dir_.path(), "prefs.sqlite3.corrupt-");
    // These cases are used in place: nothing is moved aside and no error is logged, since nothing
    // shows that a saved game was lost.
    if (GetParam().freshWithoutBackup) {
        EXPECT_TRUE(aside.empty());
        EXPECT_EQ(log.count(LogLevel::Error), 0);
        return;
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(test::TempDir::read(aside[0]), damaged);
    EXPECT_TRUE(log.contains("fresh"));
}

// The rebuilt cases are sound SQLite files with the wrong schema, so an integrity check alone
// would pass them. The view even yields a valid-looking row ('k', 'int', 1) when read, though it
// is not a table. The last argument turns each case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedStoreTest,
    ::testing::Values(Damage{"NotADatabase",
                             [](const std::string& p) { test::TempDir::write(p, std::string(5000, 'x')); }},
                      Damage{"DamagedPage",
                             [](const std::string& p) {
                                 // Page 2 holds the prefs table: scribble over it.
                                 std::string bytes = test::TempDir::read(p);
                                 // Two pages of 4096 bytes. A shorter file would have no second
                                 // page and the loop would write past the end of the string.
                                 ASSERT_GE(bytes.size(), 8192u);
                                 // Page 1 with the SQLite header stays intact, so the file still
                                 // opens as a database and the damage shows only when the table's
                                 // page is looked at.
                                 for (size_t i = 4096; i < 8192; ++i) bytes[i] = static_cast<char>(i * 31);
                                 test::TempDir::write(p, bytes);
                             }},
                      Damage{"OtherTableShape", rebuiltAs("CREATE TABLE prefs (name TEXT)")},
                      Damage{"NoPrimaryKey", rebuiltAs("CREATE TABLE prefs (key TEXT NOT NULL, type TEXT "
                                                       "NOT NULL CHECK (type IN ('int', 'float', "
                                                       "'text')), value NOT NULL)")},
                      Damage{"NoTypeCheck", rebuiltAs("CREATE TABLE prefs (key TEXT PRIMARY "
                                                      "KEY NOT NULL, type TEXT NOT NULL, "
                                                      "value NOT NULL)")},
                      Damage{"AView", rebuiltAs("CREATE VIEW prefs (key, type, value) AS "
                                                "SELECT 'k', 'int', 1")},
                      Damage{"ZeroBytes",
                             [](const std::string& p) {
                                 fs::resize_file(p, 0);
                                 // A WAL left behind could hold pages of the old content, and the
                                 // case is about a store with nothing in it.
                                 fs::remove(p + "-wal");
                             },
                             true},
                      Damage{"OtherTablesOnly", rebuiltAs("CREATE TABLE scores (n INTEGER)"), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlitePreferenceStoreTest, AMissingStoreComesBackFromItsBackupAndSaysSo) {
    writeSample();
    SqlitePreferenceStore::open(path());
    // The WAL and its index go along with the file, so nothing of the old save stays beside the
    // missing store. fs::remove merely returns false for one that is absent.
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path() + suffix);
    {
        LogCapture log;
        auto store = SqlitePreferenceStore::open(path());
        expectSample(*store);
        EXPECT_TRUE(log.contains("was missing; the backup " + path() + ".bak was restored"));
    }
    // Without a file and without the newest backup, the one before it serves.
    for (const char* suffix : {"", "-wal", "-shm", ".bak"}) fs::remove(path() + suffix);
    // The .bak.prev left by the earlier opens must hold the sample by now, not the empty backup
    // from the very first open.
    auto store = SqlitePreferenceStore::open(path());
    expectSample(*store);
}

// A game on its first start (a new file put where the save was) never pushes the saved game
// out of the backups; from its second start on, it is backed up like any other.
TEST_F(SqlitePreferenceStoreTest, AGameOnItsFirstStartNeverReplacesABackupThatHoldsAnother) {
    writeSample();
    SqlitePreferenceStore::open(path())->flush();  // the sample's second start backs it up
    const char* coins = "SELECT value FROM prefs WHERE key = 'totalcoins'";
    ASSERT_EQ(querySingle(path() + ".bak", coins), "750");
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path() + suffix);
    {
        // A new game, made without the game (a prefs command on a fresh file, say).
        sqlite3* db = nullptr;
        sqlite3_open(path().c_str(), &db);
        // Uses the store's own table definition, so the file passes the shape check and counts as
        // a real game, not as damage.
        sqlite3_exec(db, SqliteStoreFile::kCreateTable, nullptr, nullptr, nullptr);
        sqlite3_exec(db, "INSERT INTO prefs VALUES ('totalcoins', 'int', 5)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    // flush waits for the writer's thread, where the backup would be made. Without it the next
    // query could look too early and pass for the wrong reason.
    SqlitePreferenceStore::open(path())->flush();
    EXPECT_EQ(querySingle(path() + ".bak", coins), "750") << "the first start replaced the backup";
    SqlitePreferenceStore::open(path())->flush();
    EXPECT_EQ(querySingle(path() + ".bak", coins), "5") << "the second start did not back up";
    EXPECT_EQ(querySingle(path() + ".bak.prev", coins), "750");
}

TEST_F(SqlitePreferenceStoreTest, RepeatedDamageKeepsEveryDamagedFileAndItsWal) {
    // The round number goes into the contents, so a file overwritten by the second round would be
    // missed below.
    for (int round = 0; round < 2; ++round) {
        test::TempDir::write(path(), "garbage " + std::to_string(round));
        test::TempDir::write(path() + "-wal", "stale wal " + std::to_string(round));
        SqlitePreferenceStore::open(path());
        fs::remove(path() + ".bak");  // so the next round's damage has no backup to restore
    }
    std::vector<std::string> aside = filesStartingWith(dir_.path(), "prefs.sqlite3.corrupt-");
    ASSERT_EQ(aside.size(), 4u);  // two files and their WALs, within one second or not
    // The bar closes each file's text, so "garbage 0|" matches only where the content ends there.
    // Searching the joined text also avoids relying on how the moved files are named or sorted.
    std::string all;
    for (const auto& f : aside) all += test::TempDir::read(f) + "|";
    for (const char* text : {"garbage 0|", "garbage 1|", "stale wal 0|", "stale wal 1|"})
        EXPECT_NE(all.find(text), std::string::npos) << text;
}

TEST_F(SqlitePreferenceStoreTest, ADamagedBackupIsMovedAsideTooAndTheGameStartsFresh) {
    writeSample();
    test::TempDir::write(path(), "garbage");
    test::TempDir::write(path() + ".bak", "garbage backup");
    LogCapture log;
    auto store = SqlitePreferenceStore::open(path());
    EXPECT_TRUE(store->entries().empty());
    EXPECT_TRUE(store->setInt("after", 1));
    // The ".bak" in this prefix keeps the count apart from the damaged store itself, which is
    // moved to a name starting with "prefs.sqlite3.corrupt-".
    std::vector<std::string> oldBackups = filesStartingWith(dir_.path(), "prefs.sqlite3.bak.corrupt-");
    ASSERT_EQ(oldBackups.size(), 1u);
    EXPECT_EQ(test::TempDir::read(oldBackups[0]), "garbage backup");
}

TEST_F(SqlitePreferenceStoreTest, ThePreviousBackupStandsInWhenTheNewestIsDamagedToo) {
    writeSample();
    // The first reopening puts the sample in .bak and pushes the empty backup to .bak.prev. The
    // second pushes the sample on to .bak.prev and backs it up anew.
    SqlitePreferenceStore::open(path());
    SqlitePreferenceStore::open(path());  // both backups now hold the sample
    test::TempDir::write(path(), "garbage");
    test::TempDir::write(path() + ".bak", "garbage backup");
    LogCapture log;
    auto store = SqlitePreferenceStore::open(path());
    expectSample(*store);
    EXPECT_TRUE(log.contains("the backup " + path() + ".bak.prev was restored"));
    EXPECT_EQ(filesStartingWith(dir_.path(), "prefs.sqlite3.bak.corrupt-").size(), 1u);
}

TEST_F(SqlitePreferenceStoreTest, ADamagedStoreOpenedReadOnlyIsLeftAloneAndServesTheBackup) {
    writeSample();
    SqlitePreferenceStore::open(path());
    test::TempDir::write(path(), "garbage");
    SqlitePreferenceStore::Options options;
    options.readOnly = true;
    LogCapture log;
    auto store = SqlitePreferenceStore::open(path(), options);
    ASSERT_NE(store, nullptr);
    expectSample(*store);
    EXPECT_TRUE(store->readOnly());
    EXPECT_FALSE(store->setInt("totalcoins", 1));
    // Read-only covers recovery too: the damaged file keeps its name and bytes, and the values
    // come from the backup without being restored over it.
    EXPECT_EQ(test::TempDir::read(path()), "garbage");
    EXPECT_TRUE(filesStartingWith(dir_.path(), "prefs.sqlite3.corrupt-").empty());
    EXPECT_TRUE(log.contains("backup"));
}

// A refused set must return false, name its key in the log and leave memory as it was: the old
// value stays and a new key does not appear. The idle call checks that a scene change on such a
// store does no harm.
void expectReadOnlyStore(SqlitePreferenceStore& store) {
    EXPECT_TRUE(store.readOnly());
    EXPECT_EQ(store.getInt("totalcoins"), 750);
    LogCapture log;
    EXPECT_FALSE(store.setInt("totalcoins", 1));
    EXPECT_FALSE(store.setString("new", "x"));
    EXPECT_TRUE(log.contains("'totalcoins'"));
    EXPECT_TRUE(log.contains("read-only"));
    EXPECT_EQ(store.getInt("totalcoins"), 750);
    EXPECT_FALSE(store.hasKey("new"));
    store.idle();
}

TEST_F(SqlitePreferenceStoreTest, AStoreOpenedReadOnlyReadsAndRefusesWrites) {
    writeSample();
    SqlitePreferenceStore::Options options;
    options.readOnly = true;
    auto store = SqlitePreferenceStore::open(path(), options);
    expectSample(*store);
    expectReadOnlyStore(*store);
}

TEST_F(SqlitePreferenceStoreTest, AStoreInAnUnwritableFileAndFolderReadsAndRefusesWrites) {
    writeSample();
    std::string file = path();
    // Permissions do not stop root: drop to an unprivileged user in a child instead.
    bool asRoot = geteuid() == 0;
    // mkdtemp makes a folder only its owner can enter. Both modes let other users list and enter
    // it, which the unprivileged child needs in order to read the file.
    ASSERT_EQ(chmod(dir_.path().c_str(), asRoot ? 0755 : 0555), 0);
    ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    int code = inChild([&] {
        // The order counts: the folder's mode is changed while still root, and the group is
        // dropped before the user, since a process that has given up root may no longer change its
        // group.
        if (asRoot && (chmod(dir_.path().c_str(), 0555) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            return 10;
        // No read-only option is passed, so the store has to find out for itself that it cannot
        // write.
        auto store = SqlitePreferenceStore::open(file);
        if (store == nullptr) return 11;
        if (!store->readOnly()) return 12;
        if (store->getInt("totalcoins") != 750 ||
            store->getString("vehicleBought") != "100100000000000000000")
            return 13;
        if (store->setInt("totalcoins", 1) || store->getInt("totalcoins") != 750) return 14;
        return 0;
    });
    // The parent never gave up its rights, so it can restore the modes here. The open below then
    // works on a writable folder again.
    chmod(dir_.path().c_str(), 0755);
    chmod(file.c_str(), 0644);
    EXPECT_EQ(code, 0) << "10 no unprivileged user, 11 no store, 12 not read-only, 13 wrong values, 14 wrote";
    auto store = SqlitePreferenceStore::open(file);
    expectSample(*store);
}

TEST_F(SqlitePreferenceStoreTest, AFullDiskFailsTheWriteAndKeepsEverythingElse) {
    writeSample();
    int code = inChild([&] {
        // Opened before the limit is set, so that the start-up work is not what fails.
        auto store = SqlitePreferenceStore::open(path());
        // No file may grow: every write that needs more room fails as on a full disk.
        signal(SIGXFSZ, SIG_IGN);
        // One limit applies to every file of the process, so it starts at 0 and is raised to the
        // largest of the three sizes. Bytes already there can still be rewritten, while values of
        // 1 MiB (1,048,576 bytes) do not fit.
        rlimit limit{0, 0};
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::error_code ec;
            // The error_code form does not throw for an absent file, and the check below then
            // leaves that one out.
            auto size = fs::file_size(path() + suffix, ec);
            if (!ec) limit.rlim_cur = std::max<rlim_t>(limit.rlim_cur, size);
        }
        // Only the soft limit is lowered. An unprivileged process cannot raise a hard limit again,
        // and the test has to lift the limit later.
        limit.rlim_max = RLIM_INFINITY;
        setrlimit(RLIMIT_FSIZE, &limit);
        LogCapture log;
        // The sets land in memory; the disk's refusal comes with the flush, and undoes them:
        // a new key goes, and a key that had a value reads it again.
        if (!store->setString("big", std::string(1 << 20, 'x')) ||
            !store->setString("vehicleBought", std::string(1 << 20, '1')) || store->flush())
            return 10;
        if (!log.contains("'big'")) return 11;
        if (store->hasKey("big") || store->getInt("totalcoins") != 750) return 12;
        if (store->getString("vehicleBought") != "100100000000000000000") return 13;
        // The game says so, and saves again once there is room.
        if (store->saveProblem().empty()) return 14;
        limit.rlim_cur = RLIM_INFINITY;
        setrlimit(RLIMIT_FSIZE, &limit);
        // The same store object must recover without being reopened: one successful flush saves
        // 751 and clears the reported problem.
        if (!store->setInt("totalcoins", 751) || !store->flush() || !store->saveProblem().empty()) return 15;
        return 0;
    });
    EXPECT_EQ(code, 0) << "10 write reported as saved, 11 not logged, 12 store changed, 13 the "
                          "overwritten value kept, 14 not shown, 15 not saved once there was room";
    // Opened in the parent, so these values come from the file and not from the child's memory.
    auto store = SqlitePreferenceStore::open(path());
    EXPECT_EQ(store->getInt("totalcoins"), 751);
    EXPECT_EQ(store->getString("vehicleBought"), "100100000000000000000");
    EXPECT_FALSE(store->hasKey("big"));
}

TEST_F(SqlitePreferenceStoreTest, FolderThatCannotBeCreatedGivesAnEmptyStoreThatRefusesWrites) {
    // A plain file stands where the folder should be, so creating the folder fails even for root,
    // whom permissions would not stop.
    test::TempDir::write(dir_.file("file"), "not a folder");
    LogCapture log;
    auto store = SqlitePreferenceStore::open(dir_.file("file/prefs.sqlite3"));
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->readOnly());
    EXPECT_FALSE(store->setInt("k", 1));
    // The refused set must not linger in memory either, or the game would see a value that is
    // never saved.
    EXPECT_FALSE(store->hasKey("k"));
    EXPECT_GE(log.count(LogLevel::Error), 1);
}

TEST_F(SqlitePreferenceStoreTest, BackgroundCheckpointsKeepTheWalSmall) {
    SqlitePreferenceStore::Options options;
    // A low page threshold and a short interval let background checkpoints happen many times
    // within the test.
    options.checkpointPages = 16;
    options.checkpointInterval = std::chrono::milliseconds(20);
    auto store = SqlitePreferenceStore::open(path(), options);
    // Only 50 keys are reused, so the table stays small while the log grows. The last set is i =
    // 2999, and 2999 % 50 = 49, hence the k49 check at the end.
    for (int i = 0; i < 3000; ++i) {
        ASSERT_TRUE(store->setInt("k" + std::to_string(i % 50), i));
        store->endFrame();  // a frame each, so each is its own commit
    }
    // Automatic checkpoints are off: without the background ones the WAL would hold all
    // 3000 commits (over 12 MB) and never restart, so never shrink to its size limit.
    constexpr uintmax_t kLimit = 1 << 20;
    std::error_code ec;
    uintmax_t walSize = 0;
    // SQLite reuses the WAL from its start only when a write follows a complete checkpoint, so
    // each try commits once more to give it that chance. 200 tries with 50 ms sleeps allow about
    // ten seconds.
    for (int tries = 0; tries < 200; ++tries) {
        ASSERT_TRUE(store->setInt("probe", tries));
        store->endFrame();
        // On an error file_size returns the largest uintmax_t value, which is over the limit, so a
        // missing WAL leads to another try and not to a pass.
        walSize = fs::file_size(path() + "-wal", ec);
        if (walSize <= kLimit) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_LE(walSize, kLimit);
    for (int i = 0; i < 500 && store->checkpointsRun() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GT(store->checkpointsRun(), 0);
    EXPECT_EQ(store->getInt("k49"), 2999);
}

TEST(SqlitePreferenceStoreDefaultPath, FollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;  // null: unset
        const char* home;
        const char* expected;
    } cases[] = {
        {"/data", "/home/p", "/data/skidline/prefs.sqlite3"},
        {nullptr, "/home/p", "/home/p/.local/share/skidline/prefs.sqlite3"},
        {"", "/home/p", "/home/p/.local/share/skidline/prefs.sqlite3"},
        {"relative/dir", "/home/p", "/home/p/.local/share/skidline/prefs.sqlite3"},
    };
    // Copies the value into a string, because the pointer from getenv may no longer be valid after
    // a setenv. An unset variable stays distinct from an empty one.
    auto saved = [](const char* name) {
        const char* v = std::getenv(name);
        return v != nullptr ? std::optional<std::string>(v) : std::nullopt;
    };
    // A variable that was unset before is unset again, not left as an empty string.
    auto restore = [](const char* name, const std::optional<std::string>& v) {
        v ? setenv(name, v->c_str(), 1) : unsetenv(name);
    };
    std::optional<std::string> xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
    for (const Case& c : cases) {
        c.xdg != nullptr ? setenv("XDG_DATA_HOME", c.xdg, 1) : unsetenv("XDG_DATA_HOME");
        setenv("HOME", c.home, 1);
        // An EXPECT, so a failing case still reaches the restoring below. The environment belongs
        // to the whole process, and later tests would otherwise run with these paths.
        EXPECT_EQ(SqlitePreferenceStore::defaultPath(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
}

}  // namespace
}  // namespace skid
