// Buying and unlocking cars, and the garage's bonus videos.
#include <algorithm>

#include "garage/CarSelectionHandler.h"
#include "platform/store/PreferenceStore.h"
#include "shell/AdManager.h"
#include "shell/MenuHandler.h"
#include "shell/Sound_Manager.h"
#include "state/GameEnums.h"
#include "state/Wallet.h"

namespace skid {

namespace {
void askVideo(int code) {
    if (AdManager* ads = AdManager::Instance()) {
        ads->ShowRewarded();
        ads->rewardnum = code;
    }
}
void rewardDone() {
    if (AdManager* ads = AdManager::Instance()) ads->rewardnum = 0;
}
}  // namespace

bool CarSelectionHandler::isGemCar(int index) {
    static constexpr int kGemCars[] = {5, 7, 9, 12, 15, 16, 18};
    return std::find(std::begin(kGemCars), std::end(kGemCars), index) != std::end(kGemCars);
}

void CarSelectionHandler::CheckCarPurchase() {
    vehicleBoughtString = Prefs::store().getString(GameEnums::vehicleBought);
    CarUnlockCheck(carIndex);
    if (SceneObject* p = CarPriceText.get())
        if (auto* t = p->getComponent<Text>())
            t->text = carIndex >= 0 && size_t(carIndex) < CarPrice.size()
                          ? std::to_string(CarPrice[size_t(carIndex)])
                          : "";
}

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

void CarSelectionHandler::CarPurchaseWith() {
    bool gems = isGemCar(carIndex);
    carPurchase = gems ? CarPurchase::Gems : CarPurchase::Coins;
    if (SceneObject* icon = CoinImgOnBuyBtn.get())
        if (auto* img = icon->getComponent<Image>()) {
            img->sprite = gems ? gemImg : coinImg;
            img->color = gems ? gemTint : coinTint;
        }
}

void CarSelectionHandler::ownShownCar() {
    // The ownership text never changes length; a car past its end cannot be recorded.
    if (carIndex < 0 || size_t(carIndex) >= vehicleBoughtString.size()) return;
    vehicleBoughtString[size_t(carIndex)] = '1';
    Prefs::store().setString(GameEnums::vehicleBought, vehicleBoughtString);
    vehicleBoughtString = Prefs::store().getString(GameEnums::vehicleBought);
}

void CarSelectionHandler::BuyVehicle(int /*index*/) {
    Sound_Manager::playButton();
    if (carIndex < 0 || size_t(carIndex) >= CarPrice.size()) return;
    int32_t price = CarPrice[size_t(carIndex)];
    bool gems = carPurchase == CarPurchase::Gems;
    int32_t balance = gems ? Wallet::gems() : Wallet::coins();
    if (balance < price) return;
    if (carIndex >= int(vehicleBoughtString.size())) return;  // nowhere to record it: keep the money
    ownShownCar();
    Prefs::store().setInt(gems ? GameEnums::TotalGems : GameEnums::TotalCoins, balance - price);
    CarUnlockCheck(carIndex);
    if (gems)
        UpdateGemsText();
    else
        UpdateCoinsText();
}

void CarSelectionHandler::watchcoinvideo() {
    askVideo(5);
}
void CarSelectionHandler::watchgemsvideo() {
    askVideo(6);
}
void CarSelectionHandler::watchcarvideo() {
    askVideo(7);
}
void CarSelectionHandler::watchgiftvideo() {
    askVideo(8);
}

void CarSelectionHandler::videocoinreward() {
    MenuHandler::UpdateCoins(2500);
    UpdateCoinsText();
    rewardDone();
}

void CarSelectionHandler::videogemsreward() {
    MenuHandler::UpdateGems(15);
    UpdateGemsText();
    rewardDone();
}

void CarSelectionHandler::videocarreward() {
    ownShownCar();
    CarUnlockCheck(carIndex);
    rewardDone();
}

void CarSelectionHandler::videogiftreward() {
    rewardDone();
    setActive(Giftpopup, true);
}

void CarSelectionHandler::claimgift() {
    MenuHandler::UpdateGems(20);
    UpdateGemsText();
    MenuHandler::UpdateCoins(5000);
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
