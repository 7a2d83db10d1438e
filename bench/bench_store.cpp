// A preference write against a bare SQLite WAL upsert, its floor. A setter runs inside a
// frame, so what matters is each write's latency, the worst one most: both report the
// median, the 99th and 99.9th percentiles, the maximum of every single write in
// microseconds, and how many took over 1 ms. The store's frames end every twenty writes, as a
// busy game frame would; the time of ending a frame is reported apart (frame_end_max_us).
// A garage purchase (two writes, three reads, one frame) is timed against the same calls on
// a bare connection.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/SqlitePreferenceStore.h"
#include "state/PreferenceArrays.h"

namespace {

constexpr int kWrites = 100000;
constexpr int kWritesPerFrame = 20;
constexpr int kKeys = 32;  // about as many keys as a saved game holds

class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "skidline-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string file(const char* name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::vector<std::string> keys() {
    std::vector<std::string> out;
    for (int i = 0; i < kKeys; ++i) out.push_back("key" + std::to_string(i));
    return out;
}

// The rest of a frame, untimed: 1 ms. A game frame lasts 16 ms, which gives the disk far more time
// than this.
void restOfFrame(int i) {
    if ((i + 1) % kWritesPerFrame == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Times `write(i)` once per iteration and reports the spread; `between(i)` runs after each
// write, untimed.
template <typename Write, typename Between>
void timeEachWrite(benchmark::State& state, Write write, Between between) {
    std::vector<double> micros;
    micros.reserve(kWrites);
    int i = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        bool ok = write(i);
        auto end = std::chrono::steady_clock::now();
        if (!ok) state.SkipWithError("write failed");
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        state.PauseTiming();
        between(i++);
        state.ResumeTiming();
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["p999_us"] = micros[micros.size() * 999 / 1000];
    state.counters["max_us"] = micros.back();
    state.counters["over_1ms"] =
        double(micros.end() - std::upper_bound(micros.begin(), micros.end(), 1000.0));
}

// Ends the store's frame every kWritesPerFrame writes, and keeps the worst time an end of
// frame took (it never waits for the disk). Run it on a slow disk too:
//   LD_PRELOAD=build/release/libskid_disk_shim.so SKID_DISK_MATCH=skidline-bench SKID_DISK_SYNC_MS=50
//   build/release/bench_store
struct FrameEnds {
    skid::PreferenceStore& store;
    std::vector<double> micros;
    void after(int i) {
        if ((i + 1) % kWritesPerFrame != 0) return;
        auto start = std::chrono::steady_clock::now();
        store.endFrame();
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        restOfFrame(i);
    }
    void report(benchmark::State& state) {
        std::sort(micros.begin(), micros.end());
        state.counters["frame_end_p99_us"] = micros[micros.size() * 99 / 100];
        state.counters["frame_end_max_us"] = micros.back();
        state.counters["frame_ends_over_1ms"] =
            double(micros.end() - std::upper_bound(micros.begin(), micros.end(), 1000.0));
    }
};

void BM_StoreSetInt(benchmark::State& state) {
    ScratchDir dir;
    auto store = skid::SqlitePreferenceStore::open(dir.file("prefs.sqlite3"));
    auto names = keys();
    FrameEnds frames{*store, {}};
    timeEachWrite(
        state, [&](int i) { return store->setInt(names[i % kKeys], i); }, [&](int i) { frames.after(i); });
    frames.report(state);
    if (!store->flush()) state.SkipWithError("flush failed");
}
BENCHMARK(BM_StoreSetInt)->Iterations(kWrites)->Unit(benchmark::kMicrosecond);

// A per-car record as the garage stores it: twenty elements as one Base64 text.
void BM_StoreSetIntArray(benchmark::State& state) {
    ScratchDir dir;
    auto store = skid::SqlitePreferenceStore::open(dir.file("prefs.sqlite3"));
    auto names = keys();
    std::vector<int32_t> values(20, 85);
    FrameEnds frames{*store, {}};
    timeEachWrite(
        state,
        [&](int i) {
            values[i % 20] = i;
            return skid::PreferenceArrays::SetIntArray(*store, names[i % kKeys], values);
        },
        [&](int i) { frames.after(i); });
    frames.report(state);
    if (!store->flush()) state.SkipWithError("flush failed");
}
BENCHMARK(BM_StoreSetIntArray)->Iterations(kWrites)->Unit(benchmark::kMicrosecond);

// The same table and upsert on a bare connection with SQLite's automatic checkpoints.
void BM_BareSqliteWalUpsert(benchmark::State& state) {
    ScratchDir dir;
    sqlite3* db = nullptr;
    sqlite3_open(dir.file("bare.sqlite3").c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                 "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK (type IN "
                 "('int', 'float', 'text')), value NOT NULL)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO prefs (key, type, value) VALUES (?1, 'int', ?2) "
                       "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                       -1, &upsert, nullptr);
    auto names = keys();
    timeEachWrite(
        state,
        [&](int i) {
            const std::string& key = names[i % kKeys];
            sqlite3_bind_text(upsert, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_int(upsert, 2, i);
            bool ok = sqlite3_step(upsert) == SQLITE_DONE;
            sqlite3_reset(upsert);
            return ok;
        },
        &restOfFrame);
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(BM_BareSqliteWalUpsert)->Iterations(kWrites)->Unit(benchmark::kMicrosecond);

// A purchase is one frame among 16 ms ones: the rest of the frame is slept, untimed.
constexpr int kPurchases = 600;
constexpr auto kFrame = std::chrono::milliseconds(16);

// A car bought in the garage, as the game buys it: the balance and the bought list read, the
// balance written and waited for on disk (a purchase that cannot be saved is refused), the
// bought list written, the balance read again for the display; then the frame ends. Its
// time, manual, includes the wait and the end of the frame.
void BM_StorePurchase(benchmark::State& state) {
    ScratchDir dir;
    auto store = skid::SqlitePreferenceStore::open(dir.file("prefs.sqlite3"));
    store->setInt("totalcoins", 1 << 30);
    store->setString("vehicleBought", std::string(20, '0'));
    store->flush();
    int i = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        int32_t coins = store->getInt("totalcoins");
        std::string bought = store->getString("vehicleBought");
        bought[size_t(i++ % 20)] = '1';
        bool ok = store->setInt("totalcoins", coins - 1) && store->flush() &&
                  store->setString("vehicleBought", bought);
        benchmark::DoNotOptimize(store->getInt("totalcoins"));
        store->endFrame();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!ok) state.SkipWithError("write failed");
        std::this_thread::sleep_for(kFrame);
    }
    if (!store->flush()) state.SkipWithError("flush failed");
}
BENCHMARK(BM_StorePurchase)->Iterations(kPurchases)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same five calls on a bare connection, each write its own commit.
void BM_BareSqlitePurchase(benchmark::State& state) {
    ScratchDir dir;
    sqlite3* db = nullptr;
    sqlite3_open(dir.file("bare.sqlite3").c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                 "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK (type IN "
                 "('int', 'float', 'text')), value NOT NULL);"
                 "INSERT INTO prefs VALUES ('totalcoins', 'int', 1073741824), "
                 "('vehicleBought', 'text', '00000000000000000000')",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt *get = nullptr, *setInt = nullptr, *setText = nullptr;
    sqlite3_prepare_v2(db, "SELECT type, value FROM prefs WHERE key = ?1", -1, &get, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO prefs (key, type, value) VALUES (?1, 'int', ?2) "
                       "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                       -1, &setInt, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO prefs (key, type, value) VALUES (?1, 'text', ?2) "
                       "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                       -1, &setText, nullptr);
    auto readInt = [&](const char* key) {
        sqlite3_bind_text(get, 1, key, -1, SQLITE_STATIC);
        int v = sqlite3_step(get) == SQLITE_ROW ? sqlite3_column_int(get, 1) : 0;
        sqlite3_reset(get);
        return v;
    };
    int i = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        int coins = readInt("totalcoins");
        sqlite3_bind_text(get, 1, "vehicleBought", -1, SQLITE_STATIC);
        std::string bought = sqlite3_step(get) == SQLITE_ROW
                                 ? reinterpret_cast<const char*>(sqlite3_column_text(get, 1))
                                 : std::string(20, '0');
        sqlite3_reset(get);
        bought[size_t(i++ % 20)] = '1';
        sqlite3_bind_text(setInt, 1, "totalcoins", -1, SQLITE_STATIC);
        sqlite3_bind_int(setInt, 2, coins - 1);
        bool ok = sqlite3_step(setInt) == SQLITE_DONE;
        sqlite3_reset(setInt);
        sqlite3_bind_text(setText, 1, "vehicleBought", -1, SQLITE_STATIC);
        sqlite3_bind_text(setText, 2, bought.c_str(), -1, SQLITE_STATIC);
        ok = sqlite3_step(setText) == SQLITE_DONE && ok;
        sqlite3_reset(setText);
        benchmark::DoNotOptimize(readInt("totalcoins"));
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!ok) state.SkipWithError("write failed");
        std::this_thread::sleep_for(kFrame);
    }
    for (sqlite3_stmt* s : {get, setInt, setText}) sqlite3_finalize(s);
    sqlite3_close(db);
}
BENCHMARK(BM_BareSqlitePurchase)->Iterations(kPurchases)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
