// The saved array format: these texts are what earlier builds wrote and must still read.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "state/Base64.h"
#include "state/PreferenceArrays.h"

namespace skid {
namespace {

// The store must be declared before the scope that points at it: members are built in order and
// destroyed in reverse, so the scope ends while its store still exists. Each test gets a new,
// empty store.
class PreferenceArraysTest : public ::testing::Test {
protected:
    MemoryPreferenceStore store_;
    Prefs::Scope scope_{store_};  // the forms without a store use this one
};

// Writing and reading are checked separately against the text. A round trip alone would still pass
// if both sides changed format together, and arrays already saved would then be unreadable.
TEST_F(PreferenceArraysTest, IntAndFloatArraysAreStoredAsTheKnownTexts) {
    struct IntCase {
        std::vector<int32_t> values;
        const char* text;
    } ints[] = {
        {{1, 2}, "AQEAAAACAAAA"},
        {{-1}, "Af////8="},
        {{std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), 85},
         "AQAAAID///9/VQAAAA=="},
        {{}, "AQ=="},
    };
    // The empty array has a text of its own, different for ints and floats, so an array with no
    // entries still keeps its type.
    for (const auto& c : ints) {
        ASSERT_TRUE(PreferenceArrays::SetIntArray("k", c.values));
        EXPECT_EQ(store_.getString("k"), c.text);
        EXPECT_EQ(PreferenceArrays::GetIntArray("k"), c.values) << c.text;
    }
    struct FloatCase {
        std::vector<float> values;
        const char* text;
    } floats[] = {
        {{0.2f}, "AM3MTD4="},
        {{-0.5f, 0.2f}, "AAAAAL/NzEw+"},
        {{}, "AA=="},
    };
    for (const auto& c : floats) {
        ASSERT_TRUE(PreferenceArrays::SetFloatArray("k", c.values));
        EXPECT_EQ(store_.getString("k"), c.text);
        EXPECT_EQ(PreferenceArrays::GetFloatArray("k"), c.values) << c.text;
    }
}

TEST_F(PreferenceArraysTest, FloatBitsSurviveExactly) {
    std::vector<float> values = {-0.0f, std::numeric_limits<float>::denorm_min(),
                                 std::numeric_limits<float>::infinity(),
                                 std::bit_cast<float>(uint32_t{0x7fc01234})};  // a NaN with a payload
    ASSERT_TRUE(PreferenceArrays::SetFloatArray("k", values));
    std::vector<float> back = PreferenceArrays::GetFloatArray("k");
    ASSERT_EQ(back.size(), values.size());
    // Bits are compared because a NaN never equals itself and -0.0 equals 0.0, so comparing floats
    // would fail on the first and miss a lost sign on the second.
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(std::bit_cast<uint32_t>(back[i]), std::bit_cast<uint32_t>(values[i])) << i;
}

TEST_F(PreferenceArraysTest, BoolArraysAreStoredAsTheKnownTexts) {
    struct Case {
        std::vector<bool> values;
        const char* text;
        // Size before Base64: five bytes of tag and count, then one byte for every eight entries,
        // rounded up. 20 entries give 5 + 3 = 8, 9 entries give 5 + 2 = 7, and none give 5.
        size_t blockBytes;
    } cases[] = {
        {{true, false, true}, "AgMAAAAF", 6},
        {std::vector<bool>(20, false), "AhQAAAAAAAA=", 8},
        {{}, "AgAAAAA=", 5},
        {{true, false, false, false, false, false, false, true}, "AggAAACB", 6},
        {{false, false, false, false, false, false, false, false, true}, "AgkAAAAAAQ==", 7},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(PreferenceArrays::SetBoolArray("k", c.values));
        EXPECT_EQ(store_.getString("k"), c.text);
        EXPECT_EQ(Base64::decode(c.text)->size(), c.blockBytes);
        EXPECT_EQ(PreferenceArrays::GetBoolArray("k"), c.values) << c.text;
    }
}

// Entries are read from the lowest bit of each byte upwards. A5 is 1010 0101, so it reads T F T F
// F T F T, and FE starts with a false because its lowest bit is clear.
TEST_F(PreferenceArraysTest, BoolCountDecidesTheLengthWhateverTheDataBytes) {
    const bool T = true, F = false;
    struct Case {
        const char* text;
        std::vector<bool> expected;
    } cases[] = {
        // count 20, bytes FF 0F 05
        {"AhQAAAD/DwU=", {T, T, T, T, T, T, T, T, T, T, T, T, F, F, F, F, T, F, T, F}},
        // count 20, one byte A5: entries 8..19 are missing and read false
        {"AhQAAACl", {T, F, T, F, F, T, F, T, F, F, F, F, F, F, F, F, F, F, F, F}},
        // count 3, byte FE: bits past the count are ignored
        {"AgMAAAD+", {F, T, T}},
    };
    // Missing data bytes and surplus bits are tolerated without a message, unlike a count that is
    // negative or too large.
    LogCapture log;
    for (const auto& c : cases) {
        store_.setString("k", c.text);
        EXPECT_EQ(PreferenceArrays::GetBoolArray("k"), c.expected) << c.text;
    }
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(PreferenceArraysTest, BoolArraysUpTo65536EntriesRoundTripAndLongerOnesAreRefused) {
    std::vector<bool> most(65536, false);
    // Only the last entry is true, so a round trip that lost the end of the array would show.
    most.back() = true;
    ASSERT_TRUE(PreferenceArrays::SetBoolArray("k", most));
    EXPECT_EQ(PreferenceArrays::GetBoolArray("k"), most);
    LogCapture log;
    // The 65537th entry takes the array one past the limit. The write is refused whole, not cut to
    // fit.
    most.push_back(true);
    EXPECT_FALSE(PreferenceArrays::SetBoolArray("k", most));
    EXPECT_TRUE(log.contains("'k'"));
    EXPECT_EQ(PreferenceArrays::GetBoolArray("k").size(), 65536u) << "the refused write changed nothing";
}

TEST_F(PreferenceArraysTest, UnreadableValuesReadAsEmptyWithAnErrorNamingTheKey) {
    enum Kind { Ints, Floats, Bools };
    struct Case {
        const char* what;
        const char* text;
        Kind kind;
        // Whether one error must be logged. The result is empty either way, so the log is what
        // tells an unreadable value from an array stored empty.
        bool error;
    } cases[] = {
        {"a lone int tag is an empty int array", "AQ==", Ints, false},
        {"a lone int tag read as floats", "AQ==", Floats, true},
        {"ints read as floats", "AQEAAAACAAAA", Floats, true},
        {"floats read as ints", "AM3MTD4=", Ints, true},
        {"bools read as ints", "AgMAAAAF", Ints, true},
        {"ints read as bools", "AQEAAAACAAAA", Bools, true},
        {"a reserved tag", "AwUAAAA=", Bools, true},
        {"a partial element", "AQAA", Ints, true},
        {"an empty text", "", Ints, true},
        {"an empty text as bools", "", Bools, true},
        {"a bool block shorter than its count", "AgEAAA==", Bools, true},
        {"a negative bool count", "Av////8=", Bools, true},
        {"a bool count of 2^31-1 in eight characters", "Av///38=", Bools, true},
        {"a bool count of 65,537", "AgEAAQA=", Bools, true},
        {"characters outside Base64", "AQEAAA*CAAAA", Ints, true},
        {"Base64 without its padding", "AM3MTD4", Floats, true},
        {"padding in the middle", "AQ==AQ==", Ints, true},
        {"a stored int under the key", nullptr, Ints, true},
    };
    for (const auto& c : cases) {
        // A null text stands for a value of another type, stored as an int. Each case overwrites
        // the one before it under the same key.
        c.text != nullptr ? store_.setString("the key", c.text) : store_.setInt("the key", 5);
        LogCapture log;
        // The reads ask for a default of 20 entries, so a wrong fallback to it would show as size
        // 20 instead of 0.
        size_t size = c.kind == Ints     ? PreferenceArrays::GetIntArray("the key", 85, 20).size()
                      : c.kind == Floats ? PreferenceArrays::GetFloatArray("the key", 0.2f, 20).size()
                                         : PreferenceArrays::GetBoolArray("the key", true, 20).size();
        EXPECT_EQ(size, 0u) << c.what;  // a value that exists never falls back to the default
        EXPECT_EQ(log.count(LogLevel::Error), c.error ? 1 : 0) << c.what;
        if (c.error) {
            EXPECT_TRUE(log.contains("'the key'")) << c.what;
        }
    }
}

TEST_F(PreferenceArraysTest, AbsentKeyGivesTheDefaultArrayAndWritesNothing) {
    EXPECT_EQ(PreferenceArrays::GetIntArray("tint", 85, 20), std::vector<int32_t>(20, 85));
    EXPECT_EQ(PreferenceArrays::GetFloatArray("camber", 0.2f, 20), std::vector<float>(20, 0.2f));
    EXPECT_EQ(PreferenceArrays::GetBoolArray("led", false, 20), std::vector<bool>(20, false));
    // A default length of zero or less gives an empty array, as does leaving the default out.
    EXPECT_TRUE(PreferenceArrays::GetIntArray("tint", 85, 0).empty());
    EXPECT_TRUE(PreferenceArrays::GetIntArray("tint", 85, -4).empty());
    EXPECT_TRUE(PreferenceArrays::GetIntArray("tint").empty());
    EXPECT_TRUE(store_.entries().empty());

    // An empty array that was stored is a value like any other, so the default of 20 entries no
    // longer applies.
    ASSERT_TRUE(PreferenceArrays::SetIntArray("tint", {}));
    EXPECT_TRUE(PreferenceArrays::GetIntArray("tint", 85, 20).empty());  // the key exists now
}

TEST_F(PreferenceArraysTest, AnArrayStoredWithAnotherLengthIsTakenAsStored) {
    MemoryPreferenceStore other;
    ASSERT_TRUE(PreferenceArrays::SetIntArray(other, "wheels", {3, 1, 4}));
    // The length of 20 counts only for an absent key. A caller may get fewer entries than it asked
    // for, here 3, and must go by the size of the result.
    EXPECT_EQ(PreferenceArrays::GetIntArray(other, "wheels", 0, 20), (std::vector<int32_t>{3, 1, 4}));
    EXPECT_FALSE(store_.hasKey("wheels"));  // the explicit store, not the current one
}

TEST_F(PreferenceArraysTest, RefusedWriteReturnsFalseAndKeepsTheOldArray) {
    ASSERT_TRUE(PreferenceArrays::SetBoolArray("led", {true}));
    // Failing starts after the first array is saved, so the test covers both a key that must keep
    // its old value and keys that must not appear at all.
    store_.setFailWrites(true);
    LogCapture log;
    EXPECT_FALSE(PreferenceArrays::SetIntArray("wheels", {1}));
    EXPECT_FALSE(PreferenceArrays::SetFloatArray("camber", {0.1f}));
    EXPECT_FALSE(PreferenceArrays::SetBoolArray("led", {false, false}));
    EXPECT_EQ(PreferenceArrays::GetBoolArray("led"), std::vector<bool>{true});
    EXPECT_FALSE(store_.hasKey("wheels"));
}

}  // namespace
}  // namespace skid
