/*
 * Reads and changes two integer balances that are kept in the preference store. Every read goes to
 * the store, and additions clamp through saturatingAdd before they are written. A spend checks the
 * price against the balance, writes the remainder and flushes, and leaves its storage outcome in
 * g_unsaved until the next spend.
 */
#include "state/Wallet.h"

#include <limits>

#include "platform/store/PreferenceStore.h"
#include "state/GameEnums.h"

namespace skid {

int32_t Wallet::saturatingAdd(int32_t a, int32_t b) {
    // Summing in 64 bits keeps the true total for the clamps: 2147483647 + 1 gives 2147483648,
    // returned as 2147483647.
    int64_t sum = int64_t(a) + int64_t(b);
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return int32_t(sum);
}

int32_t Wallet::coins() {
    return Prefs::store().getInt(GameEnums::TotalCoins);
}
int32_t Wallet::gems() {
    return Prefs::store().getInt(GameEnums::TotalGems);
}

int32_t Wallet::balance(Currency c) {
    return c == Currency::Gems ? gems() : coins();
}

int32_t Wallet::add(Currency c, int32_t amount) {
    return c == Currency::Gems ? addGems(amount) : addCoins(amount);
}

namespace {
bool g_unsaved = false;
}

bool Wallet::spend(Currency c, int32_t price) {
    // Cleared first, so a refusal over the price does not read as a failed save.
    g_unsaved = false;
    if (price < 0) return false;
    int32_t have = balance(c);
    if (have < price) return false;
    // A purchase waits for the disk: a refusal must come now, not as an undo a few frames on.
    PreferenceStore& store = Prefs::store();
    g_unsaved =
        !store.setInt(c == Currency::Gems ? GameEnums::TotalGems : GameEnums::TotalCoins, have - price) ||
        !store.flush();
    return !g_unsaved;
}

bool Wallet::lastSpendUnsaved() {
    return g_unsaved;
}

int32_t Wallet::addCoins(int32_t amount) {
    int32_t v = saturatingAdd(coins(), amount);
    Prefs::store().setInt(GameEnums::TotalCoins, v);
    return v;
}

int32_t Wallet::addGems(int32_t count) {
    int32_t v = saturatingAdd(gems(), count);
    Prefs::store().setInt(GameEnums::TotalGems, v);
    return v;
}

}  // namespace skid
