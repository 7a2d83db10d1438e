#include <gtest/gtest.h>

#include <limits>

#include "customise/SavedLook.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "state/GameEnums.h"
#include "state/PreferenceArrays.h"

namespace skid {
namespace {

struct SavedLookTest : ::testing::Test {
    MemoryPreferenceStore store;
    Prefs::Scope scope{store};
};

TEST_F(SavedLookTest, AColourComesBackAsStoredAndABadEntryReadsAsNone) {
    const Color c{0.8f, 0.1f, 0.45f, 1};
    SavedLook::store(LookZone::Body, 3, c);
    auto back = SavedLook::colour(LookZone::Body, 3);
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->r, 0.8f, 0.5f / 255);
    EXPECT_NEAR(back->g, 0.1f, 0.5f / 255);
    EXPECT_NEAR(back->b, 0.45f, 0.5f / 255);
    EXPECT_EQ(back->a, 1);
    EXPECT_FALSE(SavedLook::colour(LookZone::Body, 2)) << "never bought";
    EXPECT_FALSE(SavedLook::colour(LookZone::Top, 3)) << "each zone has its own key";
    EXPECT_FALSE(SavedLook::colour(LookZone::Body, -1));
    EXPECT_FALSE(SavedLook::colour(LookZone::Body, 40)) << "past the array's end";
    // Black is a colour, not "none"; out-of-range and negative entries are not colours.
    SavedLook::store(LookZone::Led, 0, Color{0, 0, 0, 1});
    EXPECT_TRUE(SavedLook::colour(LookZone::Led, 0));
    for (int32_t bad : {-5, 1, (1 << 25), std::numeric_limits<int32_t>::min()})
        EXPECT_FALSE(SavedLook::unpack(bad)) << bad;
    // A car past the first twenty grows the array rather than being dropped.
    SavedLook::store(LookZone::Body, 24, c);
    EXPECT_TRUE(SavedLook::colour(LookZone::Body, 24));
    EXPECT_TRUE(SavedLook::colour(LookZone::Body, 3));
}

TEST_F(SavedLookTest, TheOldGlobalFlagFillsThePerCarOneSensibly) {
    // Car 0 painted whole only, car 1 whole and in one zone, car 2 in one zone only.
    auto oldSave = [](PreferenceStore& s, const char* flag) {
        Prefs::Scope in{s};
        PreferenceArrays::SetBoolArray(GameEnums::fullBodyPaintPurchase, {true, true, false});
        PreferenceArrays::SetBoolArray(GameEnums::bodyPaintPurchase, {false, true, true});
        if (*flag) s.setString(GameEnums::isCarBodyFullyColored, flag);
    };
    struct {
        const char* old;
        bool car0, car1, car2;
    } cases[] = {{"false", true, false, false}, {"true", true, true, false}, {"", true, false, false}};
    for (const auto& c : cases) {
        MemoryPreferenceStore s;
        oldSave(s, c.old);
        Prefs::Scope in{s};
        EXPECT_EQ(SavedLook::fullyColored(0), c.car0) << c.old;
        EXPECT_EQ(SavedLook::fullyColored(1), c.car1) << c.old;
        EXPECT_EQ(SavedLook::fullyColored(2), c.car2) << c.old;
    }
    // From then on each car has its own: a change to one leaves the others.
    oldSave(store, "true");
    SavedLook::setFullyColored(0, false);
    EXPECT_FALSE(SavedLook::fullyColored(0));
    EXPECT_TRUE(SavedLook::fullyColored(1));
    EXPECT_FALSE(SavedLook::fullyColored(2));
}

}  // namespace
}  // namespace skid
