/*
 * Tests how textures are painted once, kept in a file and handed out again on later starts. The
 * cache tests write pictures under a build key, then read them back from whole, outdated and
 * damaged files; a separate test checks how a picture is halved into smaller levels. The baker
 * tests build on the same fixture and join the parts: a baker takes what it can from the cache,
 * paints the rest from a library and leaves a file for the next start. They follow this through
 * counts of painter calls and of pictures taken from the cache, so the order of the bakes within a
 * test matters.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/core/Log.h"
#include "platform/render/MipChain.h"
#include "platform/render/TextureBaker.h"
#include "platform/render/TextureCache.h"
#include "platform/render/TextureLibrary.h"

namespace skid {
namespace {

// The bytes depend only on the size and the seed, so a test can call this again with the same
// arguments to get the expected picture instead of keeping a copy. Values wrap at 256.
Pixels picture(int w, int h, uint8_t seed) {
    Pixels p(w, h);
    for (size_t i = 0; i < p.rgba.size(); ++i) p.rgba[i] = uint8_t(i * 7 + seed);
    return p;
}

// Gives each test a cache path in a directory of its own. The process id and test name in the
// directory's name keep tests that run side by side from overwriting each other's file. SetUp also
// clears any leftovers, so a test starts with no cache.
class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("skid-texcache-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        path = (dir / "textures.cache").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    void writeTwo() { ASSERT_TRUE(TextureCache::write(path, "build 1", {{"a", &a}, {"b", &b}})); }
    std::string bytes() {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Truncates first, so a shortened file really ends where the new bytes do and keeps no tail of
    // the old one.
    void setBytes(const std::string& s) { std::ofstream(path, std::ios::binary | std::ios::trunc) << s; }

    std::filesystem::path dir;
    std::string path;
    Pixels a = picture(5, 3, 1), b = picture(64, 32, 9);
};

TEST_F(TextureCacheTest, PicturesComeBackAsWrittenUnderTheirKeyOnly) {
    writeTwo();
    TextureCache cache(path, "build 1");
    EXPECT_EQ(cache.size(), 2u);
    Pixels got;
    ASSERT_TRUE(cache.read("b", got));
    EXPECT_EQ(got.width, 64);
    EXPECT_EQ(got.rgba, b.rgba);
    ASSERT_TRUE(cache.read("a", got));
    EXPECT_EQ(got.rgba, a.rgba);
    EXPECT_FALSE(cache.read("c", got));
    // Another build's file is out of date, not damaged: empty, and nothing to warn about.
    LogCapture log;
    EXPECT_EQ(TextureCache(path, "build 2").size(), 0u);
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
    // No file at all: empty too.
    EXPECT_EQ(TextureCache((dir / "none").string(), "build 1").size(), 0u);
    // An earlier version of the file (its checksums summed another way) is out of date too.
    std::string older = bytes();
    // Byte 7 is the last of the eight magic bytes at the front. Changing it alone leaves the key
    // and pictures intact, so the empty result can only come from the version mark.
    older[7] = char(older[7] - 1);
    setBytes(older);
    EXPECT_EQ(TextureCache(path, "build 1").size(), 0u);
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

// Damage anywhere is read as a missing picture or an empty cache, with a warning, never more.
TEST_F(TextureCacheTest, ADamagedOrForeignFileIsIgnoredWithAWarning) {
    writeTwo();
    const std::string good = bytes();
    // Comes to 23 bytes, with 7 for the text "build 1" and 4 before it. The cases below find their
    // targets from this: the count is the 4 bytes just before offset 23, and the first picture's
    // size follows its 4 + 1 bytes of name. A key of another length would shift them all.
    const size_t header = 8 + 4 + 7 + 4;  // magic, key, count
    struct Case {
        const char* what;
        std::function<std::string(std::string)> damage;
        size_t left;  // pictures still readable
    };
    // The bytes ff ff ff 7f are 2147483647 in little-endian order, a count or size far beyond what
    // the file holds. Only the last case leaves a picture: the flipped bit spoils the one it falls
    // in, while a cut anywhere costs both.
    const Case cases[] = {
        {"foreign", [](std::string) { return std::string("PK\3\4 not a texture cache at all"); }, 0},
        {"empty", [](std::string) { return std::string(); }, 0},
        {"cut in the index", [&](std::string s) { return s.substr(0, header + 6); }, 0},
        {"cut in the pictures", [](std::string s) { return s.substr(0, s.size() - 10); }, 0},
        {"huge count", [&](std::string s) { return s.replace(header - 4, 4, "\xff\xff\xff\x7f"); }, 0},
        {"huge size", [&](std::string s) { return s.replace(header + 4 + 1, 4, "\xff\xff\xff\x7f"); }, 0},
        {"a flipped byte in a picture",
         [](std::string s) {
             s[s.size() - 3] ^= 0x40;
             return s;
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setBytes(c.damage(good));
        // Captures from before the cache is opened, so a warning counts whether it comes from
        // opening the file or from reading a picture.
        LogCapture log;
        TextureCache cache(path, "build 1");
        Pixels p;
        size_t readable = size_t(cache.read("a", p)) + size_t(cache.read("b", p));
        EXPECT_EQ(readable, c.left);
        EXPECT_GE(log.count(LogLevel::Warning), 1);
    }
}

// The levels leave out the picture itself, so 5x3 gives 2x1 and 1x1, and a single pixel gives
// none. Halving rounds down but not below 1. The first pixel averages the 2x2 block of 100s and
// stays 100; the last averages 100 and 0 to 50.
TEST(MipChain, HalvesDownToOnePixelAveragingWhatEachCovers) {
    Pixels p(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) p.at(x, y)[0] = uint8_t(x < 2 && y < 2 ? 100 : 0);
    std::vector<Pixels> levels = mipLevels(p);
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].width, 2);
    EXPECT_EQ(levels[0].height, 1);
    EXPECT_EQ(levels[0].at(0, 0)[0], 100);
    EXPECT_EQ(levels[0].at(1, 0)[0], 0);
    EXPECT_EQ(levels[1].width, 1);
    EXPECT_EQ(levels[1].at(0, 0)[0], 50);
    EXPECT_TRUE(mipLevels(Pixels(1, 1)).empty());
}

// The library holds two painters that work and one that throws, and each counts its call before
// doing anything else. The count is atomic because a baker may run painters on its own thread
// while the test reads it.
class TextureBakerTest : public TextureCacheTest {
protected:
    void SetUp() override {
        TextureCacheTest::SetUp();
        lib.add("wide", [this] {
            ++calls;
            return picture(32, 8, 3);
        });
        lib.add("square", [this] {
            ++calls;
            return picture(16, 16, 4);
        });
        lib.add("broken", [this]() -> Pixels {
            ++calls;
            throw std::runtime_error("no paint");
        });
    }
    // Runs a baker to its end and takes every texture.
    int bake(const std::string& key) {
        LogCapture log;
        TextureBaker baker(lib, path, key);
        // Asked for straight away, without waiting for the baker to finish, and it must still
        // arrive.
        auto square = baker.take("square");
        EXPECT_TRUE(square);
        if (square) {
            EXPECT_EQ(square->levels.size(), 5u);  // 16, 8, 4, 2, 1
            EXPECT_EQ(square->levels.front().rgba, picture(16, 16, 4).rgba);
        }
        EXPECT_FALSE(baker.take("square")) << "taken once";
        EXPECT_FALSE(baker.take("broken"));
        EXPECT_FALSE(baker.take("unknown"));
        std::string name;
        while (!baker.finished()) std::this_thread::yield();
        // Only "wide" is left to hand out by now: "square" has been taken and "broken" has no
        // picture. That is why the name can be checked exactly.
        auto rest = baker.takeReady(name);
        EXPECT_TRUE(rest);
        EXPECT_EQ(name, "wide");
        return baker.madeFromCache();
    }
    TextureLibrary lib;
    std::atomic<int> calls{0};
};

// The counts build on each other. The first bake calls 3 painters; the second finds 2 pictures in
// the cache and retries only the broken one, making 4; the new key calls all 3 again, making 7.
TEST_F(TextureBakerTest, MakesEachTextureOnceAndLaterStartsReadTheCache) {
    EXPECT_EQ(bake("build 1"), 0);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(bake("build 1"), 2);
    EXPECT_EQ(calls, 4) << "only the broken one is tried again";
    // Another build makes them all again.
    EXPECT_EQ(bake("build 2"), 0);
    EXPECT_EQ(calls, 7);
    // A damaged file is made again and rewritten.
    std::string s = bytes();
    // Spoils one picture only, so the next bake still takes the other from the cache and paints
    // just the spoilt one. The bake after it finds 2, which shows that the file was repaired.
    s[s.size() - 1] ^= 1;
    setBytes(s);
    EXPECT_EQ(bake("build 2"), 1);
    EXPECT_EQ(bake("build 2"), 2);
}

// The pictures the first frame shows are made before the rest, in the order given; a name
// given twice or not in the library changes nothing else.
TEST_F(TextureBakerTest, ThePicturesOnScreenComeFirst) {
    std::vector<std::string> order;
    std::mutex m;
    TextureLibrary traced;
    for (const char* n : {"a", "b", "c", "d"})
        traced.add(n, [&, n] {
            // The painters may be called from the baker's thread, so the shared list is locked
            // while it grows. The test reads it only once the baker has finished.
            std::lock_guard lock(m);
            order.push_back(n);
            return picture(4, 4, 1);
        });
    // The list puts "c" and "b" in front, skips the unknown name and ignores the second "c". The
    // two names not listed, "a" and "d", follow.
    TextureBaker baker(traced, "", "build 1", {"c", "nowhere", "b", "c"});
    while (!baker.finished()) std::this_thread::yield();
    EXPECT_EQ(order, (std::vector<std::string>{"c", "b", "a", "d"}));
}

TEST_F(TextureBakerTest, StoppedBeforeItIsDoneItLeavesTheLastWholeCache) {
    EXPECT_EQ(bake("build 1"), 0);
    const std::string whole = bytes();
    // A new build with more textures, stopped while it makes the first of them.
    std::atomic<bool> entered{false}, release{false};
    // Holds the baker inside a painter until the test lets go, so the stop is sure to come in the
    // middle of a texture. It has to be the first one made, and its name sorts ahead of the
    // others; the final count of 3 calls relies on that.
    lib.add("a slow one", [&] {
        entered = true;
        while (!release) std::this_thread::yield();
        return picture(8, 8, 1);
    });
    for (int i = 0; i < 50; ++i) lib.add("extra" + std::to_string(i), [] { return picture(128, 128, 1); });
    auto baker = std::make_unique<TextureBaker>(lib, path, "build 2");
    while (!entered) std::this_thread::yield();
    // Destroying the baker waits for the painter, which itself waits for release. On this thread
    // that would never end, so another thread does it.
    std::thread stopper([&] { baker.reset(); });  // asks it to stop, then waits for its thread
    // Gives the other thread time to ask for the stop before the painter is let go. Released too
    // early, the baker could go on to the next texture and raise the count.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    release = true;
    stopper.join();
    EXPECT_EQ(bytes(), whole) << "no part of the new build's cache is written";
    EXPECT_EQ(calls, 3) << "the stopped baker made nothing after the one it was making";
    // Release stays true, so the slow painter returns at once this time. The textures added since
    // then are not in the old file, which leaves "square" and "wide" as the 2 read from it.
    TextureBaker again(lib, path, "build 1");
    while (!again.finished()) std::this_thread::yield();
    EXPECT_EQ(again.madeFromCache(), 2) << "the old build still starts from its cache";
}

}  // namespace
}  // namespace skid
