// What every PreferenceStore backend must do alike.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "platform/core/Log.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "store/TempDir.h"

namespace skid {
namespace {

// One storage kind to run the suite against. The name ends up in the test names, and make gets the
// test's own folder for a backend that needs a file.
struct Backend {
    const char* name;
    std::function<std::unique_ptr<PreferenceStore>(const test::TempDir&)> make;
};

// The folder is declared before the store, so the store is destroyed first and has closed its file
// before the folder object goes.
class PreferenceStoreTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override { store_ = GetParam().make(dir_); }
    test::TempDir dir_;
    std::unique_ptr<PreferenceStore> store_;
};

// With no fallback given, an absent key reads as 0 or an empty text. Reading must not create the
// key, which the empty entries() at the end shows.
TEST_P(PreferenceStoreTest, AbsentKeysReadAsTheirFallback) {
    EXPECT_FALSE(store_->hasKey("totalcoins"));
    EXPECT_EQ(store_->getInt("totalcoins"), 0);
    EXPECT_EQ(store_->getInt("totalcoins", 7), 7);
    EXPECT_EQ(store_->getFloat("f", 1.5f), 1.5f);
    EXPECT_EQ(store_->getString("t"), "");
    EXPECT_EQ(store_->getString("t", "x"), "x");
    EXPECT_TRUE(store_->entries().empty());
}

TEST_P(PreferenceStoreTest, ValuesRoundTripExactly) {
    const int32_t ints[] = {0, -1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    const float floats[] = {0.2f,
                            -0.5f,
                            -0.0f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::infinity()};
    // The length is passed because the text holds a zero byte, at which a plain C string would
    // end. All 10 characters must come back.
    const std::string texts[] = {"", "100000000000000000000", std::string("nul\0inside", 10),
                                 "tab\tnew\nline", "\xC3\xA9t\xC3\xA9"};
    // Keys that would break SQL built by pasting text.
    const std::string key = "it's \"quoted\"; DROP TABLE prefs; --";
    // The three loops share one key, so the value's type also changes twice along the way. The
    // fallback of 99 is none of the values, so a lost write cannot pass for a read.
    for (int32_t v : ints) {
        ASSERT_TRUE(store_->setInt(key, v));
        EXPECT_EQ(store_->getInt(key, 99), v);
    }
    for (float v : floats) {
        ASSERT_TRUE(store_->setFloat(key, v));
        float got = store_->getFloat(key, 99.0f);
        // -0.0 equals 0.0, so the sign needs a check of its own.
        EXPECT_EQ(std::signbit(got), std::signbit(v));
        EXPECT_EQ(got, v);
    }
    for (const std::string& v : texts) {
        ASSERT_TRUE(store_->setString(key, v));
        // A stored empty text must come back empty and not as the fallback, which is for absent
        // keys only.
        EXPECT_EQ(store_->getString(key, "fallback"), v);
    }
    EXPECT_TRUE(store_->hasKey(key));
}

TEST_P(PreferenceStoreTest, AKeyStoredUnderAnotherTypeReadsAsThatTypesDefault) {
    ASSERT_TRUE(store_->setString("k", "12"));
    // The result is the type's zero, not the caller's 5, because the fallback serves absent keys
    // only. The text "12" is not parsed as a number either.
    EXPECT_EQ(store_->getInt("k", 5), 0);
    EXPECT_EQ(store_->getFloat("k", 5.0f), 0.0f);
    ASSERT_TRUE(store_->setInt("k", 12));  // a set replaces the type as well
    EXPECT_EQ(store_->getString("k", "x"), "");
    EXPECT_EQ(store_->getFloat("k", 5.0f), 0.0f);
    EXPECT_EQ(store_->getInt("k"), 12);
    ASSERT_TRUE(store_->setFloat("k", 2.5f));
    EXPECT_EQ(store_->getInt("k", 5), 0);
    EXPECT_EQ(store_->getFloat("k"), 2.5f);
    // Three sets under three types leave one entry, since the type is not part of the key.
    EXPECT_EQ(store_->entries().size(), 1u);
}

TEST_P(PreferenceStoreTest, EntriesAreSortedByKeyBytes) {
    store_->setInt("b", 2);
    store_->setString("a", "x");
    store_->setFloat("B", 0.5f);
    store_->setInt("aa", -3);
    // The keys were set in another order. By bytes "B" comes before "a", and "a" before the longer
    // "aa".
    std::vector<PrefEntry> all = store_->entries();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].key, "B");
    EXPECT_EQ(all[0].type, PrefType::Float);
    EXPECT_EQ(all[0].floatValue, 0.5f);
    EXPECT_EQ(all[1].key, "a");
    EXPECT_EQ(all[1].textValue, "x");
    EXPECT_EQ(all[2].key, "aa");
    EXPECT_EQ(all[2].intValue, -3);
    EXPECT_EQ(all[3].key, "b");
    EXPECT_EQ(all[3].type, PrefType::Int);
}

TEST_P(PreferenceStoreTest, NaNIsRefusedAndChangesNothing) {
    ASSERT_TRUE(store_->setFloat("f", 1.0f));
    LogCapture log;
    // The refusal has to leave the 1.0 stored before it in place and name the key in the log.
    EXPECT_FALSE(store_->setFloat("f", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_TRUE(log.contains("'f'"));
    EXPECT_EQ(store_->getFloat("f"), 1.0f);
}

// Every TEST_P above runs once for each value listed here, so a further backend needs one more
// entry and no new tests. The last function gives each run its backend's name instead of a number.
INSTANTIATE_TEST_SUITE_P(
    Backends, PreferenceStoreTest,
    ::testing::Values(Backend{"Memory",
                              [](const test::TempDir&) { return std::make_unique<MemoryPreferenceStore>(); }},
                      Backend{"Sqlite",
                              [](const test::TempDir& dir) -> std::unique_ptr<PreferenceStore> {
                                  return SqlitePreferenceStore::open(dir.file("prefs.sqlite3"));
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MemoryPreferenceStore, FailingWritesReturnFalseAndKeepTheOldValue) {
    MemoryPreferenceStore store;
    store.setInt("k", 1);
    store.setFailWrites(true);
    LogCapture log;
    EXPECT_FALSE(store.setInt("k", 2));
    EXPECT_FALSE(store.setString("t", "x"));
    // One error for each refused write. Reads go on working while writes fail.
    EXPECT_EQ(log.count(LogLevel::Error), 2);
    EXPECT_EQ(store.getInt("k"), 1);
    EXPECT_FALSE(store.hasKey("t"));
}

TEST(Prefs, ScopeSetsTheStoreAndRestoresThePreviousOne) {
    // Holds the store in use before any scope. Its address is compared at the end, to show that
    // the same object comes back and not just an equal one.
    PreferenceStore& fallback = Prefs::store();
    EXPECT_TRUE(fallback.setInt("k", 1));  // usable before anyone set a store
    MemoryPreferenceStore outer;
    MemoryPreferenceStore inner;
    {
        Prefs::Scope a(outer);
        {
            Prefs::Scope b(inner);
            EXPECT_EQ(&Prefs::store(), &inner);
        }
        EXPECT_EQ(&Prefs::store(), &outer);
    }
    EXPECT_EQ(&Prefs::store(), &fallback);
    EXPECT_STREQ(prefTypeName(PrefType::Float), "float");
}

}  // namespace
}  // namespace skid
