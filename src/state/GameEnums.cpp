/*
 * Gathers the saved-game key constants into one list that code can loop over.
 */
#include "state/GameEnums.h"

namespace skid {

std::span<const char* const> GameEnums::all() {
    // Static storage is required, because the returned span only points at this array. The list is
    // kept by hand: a constant added to the class is missing from all() until it is added here
    // too.
    static constexpr const char* keys[] = {
        TotalCoins,
        TotalGems,
        vehicleBought,
        LevelsUnlocked,
        Sound,
        enteredfreeroam,
        enteredtrafficmode,
        wheelPurchaseOnce,
        wheelPurchasedIndex,
        carCamberValues,
        carHeightValues,
        windowTintValue,
        fullBodyPaintPurchase,
        bodyPaintPurchase,
        carTopPaintPurchase,
        carEnginePaintPurchase,
        firstTimeColorChanged,
        ledPurchase,
        plainVinlPurchase,
        camouflageVinlPurchase,
        plainVinylScrollIndex,
        camouflageVinylScrollIndex,
        isCarBodyFullyColored,
        gameSession,
        fullBodyPaintColor,
        bodyPaintColor,
        carTopPaintColor,
        carEnginePaintColor,
        ledColor,
        carBodyFullyColored,
    };
    return keys;
}

}  // namespace skid
