// A preference write against a bare SQLite WAL upsert. A setter runs inside a frame, so
// what matters is each write's latency, the worst one most: both report the median, the
// 99th percentile and the maximum of every single write, in microseconds.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/SqlitePreferenceStore.h"
#include "state/PreferenceArrays.h"

namespace {

constexpr int kWrites = 20000;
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

// Times `write(i)` once per iteration and reports the spread.
template <typename Write>
void timeEachWrite(benchmark::State& state, Write write) {
    std::vector<double> micros;
    micros.reserve(kWrites);
    int i = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        bool ok = write(i++);
        auto end = std::chrono::steady_clock::now();
        if (!ok) state.SkipWithError("write failed");
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["max_us"] = micros.back();
}

void BM_StoreSetInt(benchmark::State& state) {
    ScratchDir dir;
    auto store = skid::SqlitePreferenceStore::open(dir.file("prefs.sqlite3"));
    auto names = keys();
    timeEachWrite(state, [&](int i) { return store->setInt(names[i % kKeys], i); });
}
BENCHMARK(BM_StoreSetInt)->Iterations(kWrites)->Unit(benchmark::kMicrosecond);

// A per-car record as the garage stores it: twenty elements as one Base64 text.
void BM_StoreSetIntArray(benchmark::State& state) {
    ScratchDir dir;
    auto store = skid::SqlitePreferenceStore::open(dir.file("prefs.sqlite3"));
    auto names = keys();
    std::vector<int32_t> values(20, 85);
    timeEachWrite(state, [&](int i) {
        values[i % 20] = i;
        return skid::PreferenceArrays::SetIntArray(*store, names[i % kKeys], values);
    });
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
    timeEachWrite(state, [&](int i) {
        const std::string& key = names[i % kKeys];
        sqlite3_bind_text(upsert, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, i);
        bool ok = sqlite3_step(upsert) == SQLITE_DONE;
        sqlite3_reset(upsert);
        return ok;
    });
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(BM_BareSqliteWalUpsert)->Iterations(kWrites)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
