// Where the game finds its data and keeps its files: the rules on a made-up install tree.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "platform/core/Folders.h"

namespace skid {
namespace {

namespace fs = std::filesystem;

class FoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep parallel runs and separate tests from sharing a tree.
        root = fs::temp_directory_path() / ("skid-folders-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears anything left by an earlier run that ended before TearDown and had the same
        // process id.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }
    // Creates a data folder under dir but returns dir itself, since that is what findDataFolder
    // reports.
    fs::path dataAt(const fs::path& dir) {
        fs::create_directories(root / dir / "data");
        return root / dir;
    }
    static void write(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    static std::string read(const fs::path& p) {
        std::ifstream in(p);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    fs::path root;
};

TEST_F(FoldersTest, AnInstallFindsItsOwnDataFromWhereTheProgramIs) {
    struct Case {
        const char* exe;
        const char* data;  // where the data lies, relative to root
        DataSource source;
    } cases[] = {
        {"usr/bin/skidline", "usr/share/skidline", DataSource::Installed},
        {"usr/games/skidline", "usr/share/games/skidline", DataSource::Installed},
        {"opt/sl/bin/skidline", "opt/sl/share/skidline", DataSource::Installed},
        {"build/release/skidline", "build/release/assets", DataSource::Checkout},
    };
    for (const Case& c : cases) {
        fs::path data = dataAt(c.data);
        DataFolder f = findDataFolder(nullptr, root / c.exe);
        EXPECT_EQ(f.dir, data) << c.exe;
        EXPECT_EQ(f.source, c.source) << c.exe;
        // Removed so that a later case cannot pass by finding this one's data.
        fs::remove_all(data);
    }
}

TEST_F(FoldersTest, TheOverrideWinsAndAWrongOneSaysHowToMendIt) {
    // A valid install stays in place throughout, so the override has something to win over and a
    // wrong one has something to fall back on.
    dataAt("usr/share/skidline");
    fs::path mine = dataAt("mine");
    DataFolder f = findDataFolder(mine.c_str(), root / "usr/bin/skidline");
    EXPECT_EQ(f.dir, mine);
    EXPECT_EQ(f.source, DataSource::Override);

    // A wrong override is not quietly passed over for the install.
    DataFolder bad = findDataFolder((root / "nowhere").c_str(), root / "usr/bin/skidline");
    EXPECT_EQ(bad.source, DataSource::Missing);
    EXPECT_NE(bad.problem.find("SKIDLINE_DATA_DIR="), std::string::npos) << bad.problem;

    DataFolder none = findDataFolder("", root / "elsewhere/bin/skidline");
    EXPECT_EQ(none.source, DataSource::Missing);
    EXPECT_NE(none.problem.find("set SKIDLINE_DATA_DIR"), std::string::npos) << none.problem;
}

TEST_F(FoldersTest, XdgFoldersFollowTheirVariablesAndIgnoreRelativeOnes) {
    // The values are copied into strings because setenv may invalidate the pointers that getenv
    // returned.
    std::string data = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    std::string cache = std::getenv("XDG_CACHE_HOME") ? std::getenv("XDG_CACHE_HOME") : "";
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", "/home/p", 1);
    setenv("XDG_CACHE_HOME", "/var/c", 1);
    // A relative path is ignored, so dataHome() falls back to the folder under HOME.
    setenv("XDG_DATA_HOME", "rel/d", 1);
    EXPECT_EQ(cacheHome(), fs::path("/var/c/skidline"));
    EXPECT_EQ(dataHome(), fs::path("/home/p/.local/share/skidline"));
    unsetenv("XDG_CACHE_HOME");
    EXPECT_EQ(cacheHome(), fs::path("/home/p/.cache/skidline"));
    // A variable that was unset or empty is restored as unset. The checks above use EXPECT, so a
    // failure still reaches these calls; an ASSERT would return early and leave the changed HOME
    // to later tests.
    auto restore = [](const char* name, const std::string& v) {
        v.empty() ? unsetenv(name) : setenv(name, v.c_str(), 1);
    };
    restore("XDG_DATA_HOME", data);
    restore("XDG_CACHE_HOME", cache);
    restore("HOME", home);
}

TEST_F(FoldersTest, ACacheInItsOldPlaceMovesOnceAndIsNeverLeftBehind) {
    fs::path old = root / "share/skidline/textures.cache", now = root / "cache/skidline/textures.cache";
    write(old, "old cache");
    // The target's parent folders do not exist yet, so the move has to create them.
    EXPECT_TRUE(moveFromOldPlace(old, now));
    EXPECT_FALSE(fs::exists(old));
    EXPECT_EQ(read(now), "old cache");

    // A newer cache is kept: the old one just goes.
    write(old, "older still");
    // With a file already at the new place, success means that the old file is deleted and the new
    // one's content is untouched.
    EXPECT_TRUE(moveFromOldPlace(old, now));
    EXPECT_FALSE(fs::exists(old));
    EXPECT_EQ(read(now), "old cache");

    // Nothing there, or a folder of that name, is left alone.
    EXPECT_TRUE(moveFromOldPlace(old, now));
    // The old file is gone by now, so its name can be reused for a folder.
    fs::create_directories(old);
    EXPECT_TRUE(moveFromOldPlace(old, now));
    EXPECT_TRUE(fs::is_directory(old));
}

}  // namespace
}  // namespace skid
