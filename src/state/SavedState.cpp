/*
 * Fills the preference store with first-run values and keeps two start counters there. Every
 * function works straight on the store that Prefs::store() returns and holds nothing in memory, so
 * a count carries on from what earlier runs saved. Both counters grow through
 * Wallet::saturatingAdd.
 */
#include "state/SavedState.h"

#include "platform/store/PreferenceStore.h"
#include "state/GameEnums.h"
#include "state/Wallet.h"

namespace skid {

void SavedState::initFirstRunValues(bool isTesting) {
    PreferenceStore& s = Prefs::store();
    // Each step tests only its own key, so a store that lacks some gets exactly those.
    if (!s.hasKey(GameEnums::vehicleBought))
        s.setString(GameEnums::vehicleBought, isTesting ? "11111111111111111111" : "100000000000000000000");
    if (!s.hasKey(GameEnums::LevelsUnlocked)) s.setInt(GameEnums::LevelsUnlocked, isTesting ? 5 : 1);
    if (!s.hasKey(GameEnums::TotalCoins)) s.setInt(GameEnums::TotalCoins, isTesting ? 5000000 : 0);
    if (!s.hasKey(GameEnums::TotalGems)) s.setInt(GameEnums::TotalGems, isTesting ? 100000 : 0);
    if (!s.hasKey(GameEnums::wheelPurchaseOnce)) s.setInt(GameEnums::wheelPurchaseOnce, 0);
    if (!s.hasKey(GameEnums::Sound)) s.setInt(GameEnums::Sound, 1);
}

void SavedState::countAppStart() {
    PreferenceStore& s = Prefs::store();
    // A count other than zero skips this write, so a later start does not reset it.
    if (s.getInt("sessioncount") == 0) s.setInt("sessioncount", 0);
    if (s.getInt("Rateclick") == 0) s.setInt("Rateclick", 0);
    s.setInt("sessioncount", Wallet::saturatingAdd(s.getInt("sessioncount"), 1));
}

int SavedState::countMenuStart() {
    PreferenceStore& s = Prefs::store();
    // At 2147483647 the count stays there instead of wrapping to a negative number.
    s.setInt("session", Wallet::saturatingAdd(s.getInt("session"), 1));
    return s.getInt("session");
}

}  // namespace skid
