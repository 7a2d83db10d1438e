// Buying and unlocking cars, and the garage's bonus videos.
#include <algorithm>

#include "content/CarTable.h"
#include "garage/CarSelectionHandler.h"
#include "platform/store/PreferenceStore.h"
#include "shell/AdManager.h"
#include "shell/PurchaseFeedback.h"
#include "shell/Sound_Manager.h"
#include "state/GameEnums.h"
#include "state/Wallet.h"

namespace skid {

namespace {
// Does nothing when there is no AdManager. This only puts the request: the coins, gems or car are
// handed out in the video...reward methods below, so a press on its own changes no balance.
void askVideo(RewardCode code) {
    if (AdManager* ads = AdManager::Instance()) ads->askRewarded(code);
}
}  // namespace

void CarSelectionHandler::CheckCarPurchase() {
    // The ownership text is read again first because CarUnlockCheck looks only at the member, not
    // at the store.
    vehicleBoughtString = Prefs::store().getString(GameEnums::vehicleBought);
    CarUnlockCheck(carIndex);
    if (SceneObject* p = CarPriceText.get())
        if (auto* t = p->getComponent<Text>())
            t->text = carIndex >= 0 && size_t(carIndex) < CarPrice.size()
                          ? std::to_string(CarPrice[size_t(carIndex)])
                          : "";
}

// The argument is ignored and the test is made on carIndex, so passing another index does not test
// another car. Besides answering, it switches the buttons and the customisation canvas to match.
bool CarSelectionHandler::CarUnlockCheck(int /*index*/) {
    // A saved text shorter than the car list leaves the missing cars locked.
    bool owned = carIndex >= 0 && size_t(carIndex) < vehicleBoughtString.size() &&
                 vehicleBoughtString[size_t(carIndex)] == '1';
    if (owned) {
        setActive(selectBtn, true);
        setActive(buyBtn, false);
        setActive(watchtounlockbtn, false);
        setActive(CustomizeBtn, false);
        setActive(header, false);
        setActive(footer, false);
        setActive(CustomizationCanvaas, true);
    } else {
        setActive(selectBtn, false);
        setActive(buyBtn, true);
        setActive(watchtounlockbtn, true);
        setActive(CustomizeBtn, false);
        setActive(CustomizationCanvaas, false);
    }
    return owned;
}

// Sets carPurchase, which BuyVehicle later reads to choose the currency, so this has to run again
// whenever carIndex changes; changeCar does so.
void CarSelectionHandler::CarPurchaseWith() {
    bool gems = CarTable::boughtWithGems(carIndex);
    carPurchase = gems ? CarPurchase::Gems : CarPurchase::Coins;
    if (SceneObject* icon = CoinImgOnBuyBtn.get())
        if (auto* img = icon->getComponent<Image>()) {
            img->sprite = gems ? gemImg : coinImg;
            img->color = gems ? gemTint : coinTint;
        }
}

// Records the car at carIndex as owned, for both a purchase and a car video. The text holds one
// character per car: with carIndex 2, "1000" becomes "1010".
void CarSelectionHandler::ownShownCar() {
    // The ownership text never changes length; a car past its end cannot be recorded.
    if (carIndex < 0 || size_t(carIndex) >= vehicleBoughtString.size()) return;
    vehicleBoughtString[size_t(carIndex)] = '1';
    Prefs::store().setString(GameEnums::vehicleBought, vehicleBoughtString);
    vehicleBoughtString = Prefs::store().getString(GameEnums::vehicleBought);
}

// The order protects the player's balance: the price and the place to record the car are checked
// first, then the money is taken, then ownership is saved. Like CarUnlockCheck, it ignores its
// argument and acts on carIndex.
void CarSelectionHandler::BuyVehicle(int /*index*/) {
    Sound_Manager::playButton();
    if (carIndex < 0 || size_t(carIndex) >= CarPrice.size()) return;
    int32_t price = CarPrice[size_t(carIndex)];
    bool gems = carPurchase == CarPurchase::Gems;
    if (carIndex >= int(vehicleBoughtString.size())) return;  // nowhere to record it: keep the money
    Currency currency = gems ? Currency::Gems : Currency::Coins;
    // A refused spend returns before ownShownCar, so the car stays locked.
    if (!Wallet::spend(currency, price)) {
        PurchaseFeedback::notEnough(currency, price);
        return;
    }
    ownShownCar();
    CarUnlockCheck(carIndex);
    if (gems)
        UpdateGemsText();
    else
        UpdateCoinsText();
    PurchaseFeedback::bought(boughtCaption());
}

// A car without a name, or past the end of carNames, gives unlockedText alone with no leading
// space.
std::string CarSelectionHandler::boughtCaption() const {
    std::string name = carIndex >= 0 && size_t(carIndex) < carNames.size() ? carNames[size_t(carIndex)] : "";
    return name.empty() ? unlockedText : name + " " + unlockedText;
}

void CarSelectionHandler::watchcoinvideo() {
    askVideo(RewardCode::GarageCoins);
}
void CarSelectionHandler::watchgemsvideo() {
    askVideo(RewardCode::GarageGems);
}
void CarSelectionHandler::watchcarvideo() {
    askVideo(RewardCode::CarUnlock);
}
void CarSelectionHandler::watchgiftvideo() {
    askVideo(RewardCode::Gift);
}

void CarSelectionHandler::videocoinreward() {
    // The balance must change before the label is refreshed, since UpdateCoinsText reads it from
    // the Wallet.
    Wallet::addCoins(2500);
    UpdateCoinsText();
    AdManager::rewardGranted();
}

void CarSelectionHandler::videogemsreward() {
    Wallet::addGems(15);
    UpdateGemsText();
    AdManager::rewardGranted();
}

void CarSelectionHandler::videocarreward() {
    ownShownCar();
    CarUnlockCheck(carIndex);
    AdManager::rewardGranted();
    PurchaseFeedback::bought(boughtCaption());
}

// Pays nothing itself; it only opens the popup, and claimgift adds the gems and coins.
void CarSelectionHandler::videogiftreward() {
    AdManager::rewardGranted();
    setActive(Giftpopup, true);
}

// Each call pays 20 gems and 5000 coins, then hides the popup.
void CarSelectionHandler::claimgift() {
    Wallet::addGems(20);
    UpdateGemsText();
    Wallet::addCoins(5000);
    UpdateCoinsText();
    setActive(Giftpopup, false);
}

void CarSelectionHandler::UpdateCoinsText() {
    if (Text* t = totalCoinsText.get()) t->text = std::to_string(Wallet::coins());
}

void CarSelectionHandler::UpdateGemsText() {
    if (Text* t = totalGemsText.get()) t->text = std::to_string(Wallet::gems());
}

}  // namespace skid
