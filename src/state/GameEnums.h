#pragma once
// The key texts of the saved game, one constant per key. They are part of every saved
// game: never change a text. "session", "sessioncount", "Rateclick" and the
// "GameEnums.cardrift" family are written as literals where they are used.
#include <span>

namespace skid {

class GameEnums {
public:
    static constexpr const char* TotalCoins = "totalcoins";
    static constexpr const char* TotalGems = "totalgems";
    static constexpr const char* vehicleBought = "vehicleBought";
    static constexpr const char* LevelsUnlocked = "LevelsUnlocked";
    static constexpr const char* Sound = "sound";
    static constexpr const char* enteredfreeroam = "enteredfreeroam";
    static constexpr const char* enteredtrafficmode = "enteredtrafficmode";
    static constexpr const char* wheelPurchaseOnce = "wheelpurchased";
    static constexpr const char* wheelPurchasedIndex = "purchasedWheelIndex";
    static constexpr const char* carCamberValues = "camberValues";
    static constexpr const char* carHeightValues = "heightValues";
    static constexpr const char* windowTintValue = "windowTintValue";
    static constexpr const char* fullBodyPaintPurchase = "fullBodyPaintPurchase";
    static constexpr const char* bodyPaintPurchase = "bodyPaintPurchase";
    static constexpr const char* carTopPaintPurchase = "carTopPaintPurchase";
    static constexpr const char* carEnginePaintPurchase = "carEnginePaintPurchase";
    static constexpr const char* firstTimeColorChanged = "firstTimeColorChanged";
    static constexpr const char* ledPurchase = "ledPurchase";
    static constexpr const char* plainVinlPurchase = "plainVinylPurchase";
    static constexpr const char* camouflageVinlPurchase = "camouflageVinylPurchase";
    static constexpr const char* plainVinylScrollIndex = "plainscrollIndex";
    static constexpr const char* camouflageVinylScrollIndex = "camouflagescollIndex";
    static constexpr const char* isCarBodyFullyColored = "isCarBodyFullyColored";
    static constexpr const char* gameSession = "gamesession";
    // The bought looks' colours, per car (int arrays, 0 for none, else a packed colour; see
    // SavedLook), and which cars were last painted whole (a bool array).
    static constexpr const char* fullBodyPaintColor = "fullBodyPaintColor";
    static constexpr const char* bodyPaintColor = "bodyPaintColor";
    static constexpr const char* carTopPaintColor = "carTopPaintColor";
    static constexpr const char* carEnginePaintColor = "carEnginePaintColor";
    static constexpr const char* ledColor = "ledColor";
    static constexpr const char* carBodyFullyColored = "carBodyFullyColored";

    // Every constant above, in that order.
    static std::span<const char* const> all();
};

}  // namespace skid
