/*
 * Writes batches of preferences to an SQLite table on a thread of its own, so that hand() does not
 * wait for the disk. hand() numbers each batch and leaves its writes in waiting_; loop() takes all
 * that waits, commits it as one transaction and moves finished_ on, which releases waitFor(). The
 * mutex guards the queue, counters and failures and is let go during a commit. The prepared
 * statements are used without it: start() prepares them before the thread runs, and the destructor
 * joins the thread before finalizing them.
 */
#include "platform/store/PreferenceWriter.h"

#include <sqlite3.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/store/SqliteStoreFile.h"

namespace skid {
namespace {

// The blob is asked for before its size, since fetching it may convert the value: an integer cell
// comes out as its digits. Taking the size keeps zero bytes inside a text; NULL gives an empty
// string.
std::string columnText(sqlite3_stmt* stmt, int column) {
    const void* data = sqlite3_column_blob(stmt, column);
    int size = sqlite3_column_bytes(stmt, column);
    return data != nullptr ? std::string(static_cast<const char*>(data), static_cast<size_t>(size))
                           : std::string();
}

// SQLite keeps the pointer and makes no copy, so `text` must live until the bindings are cleared.
void bindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

int execute(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

}  // namespace

PrefEntry PreferenceWriter::rowToEntry(sqlite3_stmt* stmt) {
    PrefEntry e;
    e.key = columnText(stmt, 0);
    std::string type = columnText(stmt, 1);
    // Read before columnText() can convert the cell, after which SQLite no longer defines the
    // type.
    const int stored = sqlite3_column_type(stmt, 2);
    if (type == "int") {
        e.type = PrefType::Int;
        sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
        // 2^40 is an integer but over the limit of 2147483647, so it reads as 0 and its digits go
        // to `unfit`.
        bool fits = stored == SQLITE_INTEGER && v >= std::numeric_limits<int32_t>::min() &&
                    v <= std::numeric_limits<int32_t>::max();
        e.intValue = fits ? static_cast<int32_t>(v) : 0;
        if (!fits) e.unfit = columnText(stmt, 2);
    } else if (type == "float") {
        e.type = PrefType::Float;
        double v = sqlite3_column_double(stmt, 2);
        // An integer cell counts too, so 3 reads as 3.0; 1e39 is beyond FLT_MAX and gives 0 with
        // `unfit` set.
        bool fits = (stored == SQLITE_FLOAT || stored == SQLITE_INTEGER) && !(std::fabs(v) > FLT_MAX);
        e.floatValue = fits ? static_cast<float>(v) : 0.0f;
        if (!fits) e.unfit = columnText(stmt, 2);
    } else {
        e.type = PrefType::Text;
        e.textValue = columnText(stmt, 2);
    }
    return e;
}

PreferenceWriter::PreferenceWriter(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

// Waits for the thread, which first tries to commit what is still waiting. The connection itself
// stays open.
PreferenceWriter::~PreferenceWriter() {
    if (thread_.joinable()) {
        {
            // Set under the mutex, so the thread cannot miss it between testing its condition and
            // falling asleep.
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    for (sqlite3_stmt* s : {setInt_, setFloat_, setString_, get_}) sqlite3_finalize(s);
}

// Does nothing once get_ is set: it is prepared last, so the others are then there as well.
bool PreferenceWriter::prepare(std::string& error) {
    if (get_ != nullptr) return true;
    // The table is made at the opening; made here too when a full disk refused it then.
    if (execute(db_, SqliteStoreFile::kCreateTable) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } statements[] = {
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
        {&get_, "SELECT key, type, value FROM prefs WHERE key = ?1"},
    };
    for (auto& s : statements) {
        if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(db_);
            // All or none: the pointers go back to null, so a later call starts over and the
            // destructor finalizes nothing twice.
            for (auto& t : statements) {
                sqlite3_finalize(*t.stmt);
                *t.stmt = nullptr;
            }
            return false;
        }
    }
    return true;
}

bool PreferenceWriter::start(std::string& error) {
    // A full disk may refuse the table for now: the first commit tries again. Anything else
    // means the file cannot take writes.
    if (!prepare(error) && (sqlite3_errcode(db_) & 0xff) != SQLITE_FULL) return false;
    // A full disk is not reported as a failure to start, so its message is dropped.
    error.clear();
    thread_ = std::thread([this] { loop(); });
    return true;
}

// Keeps one write per key, the one with the higher `seq`: when a write with seq 3 comes back after
// a busy file and seq 5 already waits for that key, 5 stays.
void PreferenceWriter::merge(Write w) {
    auto [it, added] = waitingIndex_.try_emplace(w.entry.key, waiting_.size());
    if (added) {
        waiting_.push_back(std::move(w));
    } else if (waiting_[it->second].seq < w.seq) {
        waiting_[it->second] = std::move(w);
    }
}

// Returns the number to give to waitFor(). An empty batch gets one too: it counts as finished at
// once when nothing is pending, else when the work before it is done.
uint64_t PreferenceWriter::hand(std::vector<Write> batch, bool mustLand) {
    uint64_t number;
    {
        std::lock_guard lock(mutex_);
        if (waiting_.empty() && !writing_) {
            waiting_ = std::move(batch);  // the usual case: the thread keeps up, nothing to merge
            for (size_t i = 0; i < waiting_.size(); ++i) waitingIndex_[waiting_[i].entry.key] = i;
        } else {
            for (Write& w : batch) merge(std::move(w));
        }
        number = ++handed_;
        if (waiting_.empty() && !writing_) {
            finished_ = number;  // nothing to write, nothing under way
            return number;
        }
        mustLand_ = mustLand_ || mustLand;
    }
    wake_.notify_one();
    return number;
}

// Returns for failed batches as well; takeFailures() tells what did not reach the file.
void PreferenceWriter::waitFor(uint64_t batch) {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return finished_ >= batch; });
}

// While a busy file is being retried writing_ is false, but finished_ still lags behind handed_,
// so this stays false.
bool PreferenceWriter::idle() const {
    std::lock_guard lock(mutex_);
    return finished_ == handed_ && !writing_;
}

std::vector<PreferenceWriter::Failure> PreferenceWriter::takeFailures() {
    std::lock_guard lock(mutex_);
    return std::exchange(failures_, {});
}

int PreferenceWriter::lastError() {
    std::lock_guard lock(mutex_);
    return lastError_;
}

void PreferenceWriter::loop() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [&] { return stop_ || !waiting_.empty(); });
        // Tested after the wake-up rather than stop_, so that writes still waiting at a stop get
        // their commit.
        if (waiting_.empty()) return;  // stopping, with everything handed committed
        std::vector<Write> batch = std::exchange(waiting_, {});
        waitingIndex_.clear();
        // The newest batch in this commit. If 6 is taken and 7 arrives meanwhile, finished_
        // becomes 6, or 7 if that one brought no writes.
        const uint64_t upTo = handed_;
        const bool mustLand = std::exchange(mustLand_, false) || stop_;
        writing_ = true;
        lock.unlock();
        sqlite3_busy_timeout(db_, mustLand ? kMustLandBusyWaitMs : kBusyWaitMs);
        Failure failure;
        bool ok = commit(batch, failure);
        lock.lock();
        writing_ = false;
        lastError_ = ok ? 0 : failure.code;
        // The low byte of an extended result code is the primary one: 261 & 0xff is 5,
        // SQLITE_BUSY.
        if (!ok && (failure.code & 0xff) == SQLITE_BUSY && !mustLand_ && !stop_) {
            // Another program holds the file: the writes wait here, under what came since,
            // and go with the next try. A batch that must land ends the wait at once.
            for (Write& w : batch) merge(std::move(w));
            wake_.wait_for(lock, std::chrono::milliseconds(100), [&] { return stop_ || mustLand_; });
            continue;
        }
        if (!ok) failures_.push_back(std::move(failure));
        // What was handed while this commit ran waits for the next one, unless it was empty.
        finished_ = waiting_.empty() ? handed_ : std::max(finished_, upTo);
        done_.notify_all();
    }
}

// One transaction for the whole batch: either every write lands or none does.
bool PreferenceWriter::commit(const std::vector<Write>& batch, Failure& failure) {
    std::string error;
    // IMMEDIATE takes the write lock at the start, so a file held by another program shows up here
    // and not halfway through the batch.
    int rc = prepare(error) ? execute(db_, "BEGIN IMMEDIATE") : sqlite3_errcode(db_);
    for (size_t i = 0; rc == SQLITE_OK && i < batch.size(); ++i) {
        const PrefEntry& e = batch[i].entry;
        sqlite3_stmt* stmt = e.type == PrefType::Int     ? setInt_
                             : e.type == PrefType::Float ? setFloat_
                                                         : setString_;
        bindText(stmt, 1, e.key);
        if (e.type == PrefType::Int)
            sqlite3_bind_int(stmt, 2, e.intValue);
        else if (e.type == PrefType::Float)
            sqlite3_bind_double(stmt, 2, e.floatValue);
        else
            bindText(stmt, 2, e.textValue);
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
        // Done after a failed step too: the statement must be ready for its next use and must not
        // keep pointers into the batch.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    if (rc == SQLITE_OK) rc = execute(db_, "COMMIT");
    if (rc == SQLITE_OK) return true;
    // Taken before the rollback, which would replace the connection's message.
    failure.message = error.empty() ? sqlite3_errmsg(db_) : error;
    failure.code = rc == SQLITE_ERROR && !error.empty() ? sqlite3_errcode(db_) : rc;
    // SQLite undoes the transaction by itself on some errors, and a failed BEGIN never opened one;
    // a rollback is due only while one is open.
    if (sqlite3_get_autocommit(db_) == 0) execute(db_, "ROLLBACK");
    failure.writes = batch;
    // Read after the rollback, so these are the values from before the batch, in the order of its
    // writes.
    for (const Write& w : batch) failure.stored.push_back(stored(w.entry.key));
    return false;
}

// Empty when the key has no row, when the read fails, or when the statements could not be
// prepared.
std::optional<PrefEntry> PreferenceWriter::stored(const std::string& key) {
    std::optional<PrefEntry> out;
    if (get_ == nullptr) return out;
    bindText(get_, 1, key);
    if (sqlite3_step(get_) == SQLITE_ROW) out = rowToEntry(get_);
    sqlite3_reset(get_);
    sqlite3_clear_bindings(get_);
    return out;
}

}  // namespace skid
