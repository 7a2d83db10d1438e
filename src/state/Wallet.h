#pragma once
// The coin and gem balances: the one way the game pays and charges. They live only in the
// store; every change reads the stored balance, changes it and writes it back at once.
#include <cstdint>

namespace skid {

enum class Currency { Coins, Gems };

class Wallet {
public:
    static int32_t coins();
    static int32_t gems();
    static int32_t balance(Currency c);
    // Adds to the stored balance (a negative amount takes away). A sum past the 32-bit range
    // stops at its bound instead of wrapping round. Returns the new balance.
    static int32_t addCoins(int32_t amount);
    static int32_t addGems(int32_t count);
    static int32_t add(Currency c, int32_t amount);
    // Takes `price` from the balance when it covers it and the new balance is on disk; false,
    // with nothing changed, when it does not (or the price is negative), or when the store
    // could not save it (a full disk): what the player sees bought is always saved.
    static bool spend(Currency c, int32_t price);
    // True when the last spend() was refused because the store could not save it.
    static bool lastSpendUnsaved();
    // a + b, held to the 32-bit range.
    static int32_t saturatingAdd(int32_t a, int32_t b);
};

}  // namespace skid
