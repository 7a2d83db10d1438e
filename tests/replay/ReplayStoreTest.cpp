// The replay folder: the best run of each level stays whatever its age, the newest N of the
// rest stay, older ones go; a file the game cannot read is skipped and left alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "replay/ReplayFile.h"
#include "replay/ReplayStore.h"

namespace skid {
namespace {

namespace fs = std::filesystem;

class ReplayStoreTest : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("skid-replaystore-" + std::to_string(::getpid()));
    void TearDown() override { fs::remove_all(dir); }

    static Recording run(int level, int64_t at, float finish, bool goals) {
        Recording r;
        r.level = level;
        r.recordedAt = at;
        r.finished = r.goalsMet = goals;
        r.finishTime = finish;
        r.pushInput({});
        return r;
    }
};

TEST_F(ReplayStoreTest, KeepsTheBestOfEachLevelAndTheNewestOfTheRest) {
    ReplayStore store(dir);
    store.keep = 2;
    std::string error;
    std::string best1 = store.save(run(1, 100, 30.0f, true), error);
    ASSERT_FALSE(best1.empty()) << error;
    store.save(run(1, 101, 20.0f, false), error);  // faster, but the goals were missed
    store.save(run(2, 102, 50.0f, true), error);
    store.save(run(1, 103, 35.0f, true), error);
    store.save(run(1, 104, 40.0f, true), error);
    store.save(run(1, 105, 45.0f, true), error);

    std::vector<ReplayStore::Entry> all = store.list();
    std::vector<int64_t> kept;
    for (const auto& e : all) kept.push_back(e.header.recordedAt);
    // The two bests (100 for level 1, 102 for level 2) and the two newest others.
    EXPECT_EQ(kept, (std::vector<int64_t>{105, 104, 102, 100}));
    auto best = store.bestOf(1);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->path.string(), best1);
    EXPECT_FALSE(store.bestOf(3));
    EXPECT_TRUE(store.wouldBeBest(run(1, 106, 29.0f, true)));
    EXPECT_FALSE(store.wouldBeBest(run(1, 106, 31.0f, true)));
    EXPECT_FALSE(store.wouldBeBest(run(1, 106, 1.0f, false)));
}

TEST_F(ReplayStoreTest, TwoRunsInOneSecondGetTwoFiles) {
    ReplayStore store(dir);
    std::string error;
    std::string a = store.save(run(4, 500, 10, true), error), b = store.save(run(4, 500, 11, true), error);
    EXPECT_NE(a, b);
    EXPECT_EQ(store.list().size(), 2u);
}

TEST_F(ReplayStoreTest, SkipsAndKeepsAFileItCannotRead) {
    ReplayStore store(dir);
    store.keep = 1;
    std::string error;
    fs::create_directories(dir);
    std::ofstream(dir / "future.skreplay") << "SKIDRPL\x1a not really";
    store.save(run(1, 1, 10, false), error);
    store.save(run(1, 2, 10, false), error);
    EXPECT_EQ(store.list().size(), 1u);
    EXPECT_TRUE(fs::exists(dir / "future.skreplay"));
}

TEST_F(ReplayStoreTest, SavesOffTheCallersThread) {
    {
        ReplayStore store(dir);
        store.saveLater(run(9, 7, 12, true));
        store.saveLater(run(9, 8, 11, true));
    }  // the store waits for its writers
    ReplayStore again(dir);
    auto best = again.bestOf(9);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->header.recordedAt, 8);
}

TEST_F(ReplayStoreTest, AFolderThatCannotBeMadeIsAnError) {
    fs::create_directories(dir);
    std::ofstream(dir / "file") << "x";
    ReplayStore store(dir / "file" / "replays");
    std::string error;
    EXPECT_TRUE(store.save(run(1, 1, 1, true), error).empty());
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(store.list().empty());
}

}  // namespace
}  // namespace skid
