/*
 * Pins the text of the preference keys, since progress saved under one spelling cannot be found
 * under another. The first test compares constants with literal texts and counts them against
 * GameEnums::all(); the second looks for clashes within that list and with keys written as plain
 * literals.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "state/GameEnums.h"

namespace skid {
namespace {

TEST(GameEnums, KeyTextsAreTheSavedGamesKeys) {
    // Texts stand exactly as stored, including odd spellings such as "camouflagescollIndex" and
    // names that differ from their constant. Tidying one would cut off the values already saved
    // under it.
    const std::pair<const char*, const char*> keys[] = {
        {GameEnums::TotalCoins, "totalcoins"},
        {GameEnums::TotalGems, "totalgems"},
        {GameEnums::vehicleBought, "vehicleBought"},
        {GameEnums::LevelsUnlocked, "LevelsUnlocked"},
        {GameEnums::Sound, "sound"},
        {GameEnums::enteredfreeroam, "enteredfreeroam"},
        {GameEnums::enteredtrafficmode, "enteredtrafficmode"},
        {GameEnums::wheelPurchaseOnce, "wheelpurchased"},
        {GameEnums::wheelPurchasedIndex, "purchasedWheelIndex"},
        {GameEnums::carCamberValues, "camberValues"},
        {GameEnums::carHeightValues, "heightValues"},
        {GameEnums::windowTintValue, "windowTintValue"},
        {GameEnums::fullBodyPaintPurchase, "fullBodyPaintPurchase"},
        {GameEnums::bodyPaintPurchase, "bodyPaintPurchase"},
        {GameEnums::carTopPaintPurchase, "carTopPaintPurchase"},
        {GameEnums::carEnginePaintPurchase, "carEnginePaintPurchase"},
        {GameEnums::firstTimeColorChanged, "firstTimeColorChanged"},
        {GameEnums::ledPurchase, "ledPurchase"},
        {GameEnums::plainVinlPurchase, "plainVinylPurchase"},
        {GameEnums::plainVinylScrollIndex, "plainscrollIndex"},
        {GameEnums::camouflageVinylScrollIndex, "camouflagescollIndex"},
        {GameEnums::isCarBodyFullyColored, "isCarBodyFullyColored"},
        {GameEnums::gameSession, "gamesession"},
        {GameEnums::fullBodyPaintColor, "fullBodyPaintColor"},
        {GameEnums::bodyPaintColor, "bodyPaintColor"},
        {GameEnums::carTopPaintColor, "carTopPaintColor"},
        {GameEnums::carEnginePaintColor, "carEnginePaintColor"},
        {GameEnums::ledColor, "ledColor"},
        {GameEnums::carBodyFullyColored, "carBodyFullyColored"},
    };
    for (const auto& [constant, text] : keys) EXPECT_EQ(std::string(constant), text);
    // The 29 rows plus one make 30, so a key added to the list without a row here fails the test.
    EXPECT_EQ(GameEnums::all().size(), std::size(keys) + 1);  // and the camouflage record
}

TEST(GameEnums, EveryKeyIsDistinctIncludingTheLiteralOnes) {
    std::set<std::string> texts(GameEnums::all().begin(), GameEnums::all().end());
    // The set drops repeats, so a smaller size means two constants share a text.
    EXPECT_EQ(texts.size(), GameEnums::all().size());
    // Insert reports false for a text already present, which also catches a repeat among these
    // literals. The set finds only whole matches, so the prefix needs its own check below.
    for (const char* literal : {"session", "sessioncount", "Rateclick", "GameEnums.cardrift"})
        EXPECT_TRUE(texts.insert(literal).second) << literal;
    // The drift family is the prefix followed by a level number.
    EXPECT_FALSE(std::string(GameEnums::camouflageVinlPurchase).starts_with("GameEnums.cardrift"));
}

}  // namespace
}  // namespace skid
