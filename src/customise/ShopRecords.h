#pragma once
// Small helpers the customisation shops share: per-car record entries that stay in bounds
// whatever length a saved array has, the payment of a sale, the install buttons' bought
// state, and the short message shown when the coins run short.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace skid {

// Sets entry i, growing an array stored shorter by an earlier build (never shrinking one).
template <class T, class V>
void setRecordEntry(std::vector<T>& v, int i, V value, T fallback = T{}) {
    if (i < 0) return;
    if (size_t(i) >= v.size()) v.resize(size_t(i) + 1, fallback);
    v[size_t(i)] = T(value);
}
template <class T>
T recordEntry(const std::vector<T>& v, int i, T fallback = T{}) {
    return i >= 0 && size_t(i) < v.size() ? v[size_t(i)] : fallback;
}

// A short message over the customisation pages ("NOT ENOUGH COINS"), gone after a moment.
class ShopMessage : public ComponentOf<ShopMessage> {
    SKID_COMPONENT(ShopMessage)
public:
    static Handle<ShopMessage> _instance;
    Handle<Text> messageText;
    double showFor = 1.8;
    std::string notEnoughCoins = "NOT ENOUGH COINS";
    std::string notSaved = "NOT BOUGHT: THE GAME CANNOT SAVE";

    void awake() override { _instance = this; }
    void show(const std::string& text);
    void Hide();
    // Says that a price was not covered, or could not be saved; nothing else changes.
    static void notEnough();
    static void describe(TypeBuilder<ShopMessage>& t);
};

// A sale's payment from the stored balance: short, the player is told and nothing changes;
// paid, the garage's coin label shows what is left and the purchase cue plays.
bool payCoins(int price);

// An install button that says so when what it would sell is already on the car: it shows
// `installedText` in its installed colour and takes no press until the preview changes.
class InstallButton : public ComponentOf<InstallButton> {
    SKID_COMPONENT(InstallButton)
public:
    std::string installText = "INSTALL", installedText = "INSTALLED";  // scene data
    Color installColour, installedColour;                              // scene data
    Handle<Text> caption;

    bool installed() const { return installed_; }
    void show(bool installed);
    // On the button of `object`, when it has one.
    static void show(SceneObject* object, bool installed);
    static void describe(TypeBuilder<InstallButton>& t);

private:
    bool installed_ = false;
};

}  // namespace skid
