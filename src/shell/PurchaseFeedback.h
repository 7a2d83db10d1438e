#pragma once
// What a player sees and hears around a purchase: a popup when the balance does not cover the
// price, with the way to earn more (a rewarded video), and a cue with a short burst when a
// purchase goes through. Any purchase in a scene that builds one calls the two statics; with
// none in the scene they do nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "shell/RewardCode.h"
#include "state/Wallet.h"

namespace skid {

class PurchaseFeedback : public ComponentOf<PurchaseFeedback> {
    SKID_COMPONENT(PurchaseFeedback)
public:
    static Handle<PurchaseFeedback> _instance;

    // Scene data.
    Handle<SceneObject> NotEnoughPopup, Burst;
    Handle<Text> NotEnoughText, BurstText;
    std::vector<Handle<SceneObject>> BurstSparks;  // fly out from the burst's centre
    std::string coinsShortText = "You need %d more coins.";
    std::string gemsShortText = "You need %d more gems.";
    std::string notSavedText = "Not bought: the game cannot save right now.";
    RewardCode coinsVideo = RewardCode::None;  // the video that earns more of each currency
    RewardCode gemsVideo = RewardCode::None;
    double burstSeconds = 1.2;
    double notEnoughSeconds = 5;  // the not-enough card goes by itself

    void awake() override;
    void update() override;

    // The balance does not cover `price`: says how much is missing and offers the video; or
    // the purchase could not be saved (Wallet::lastSpendUnsaved), and says that.
    static void notEnough(Currency currency, int32_t price);
    // A purchase went through: the buy cue and the burst, with `caption`.
    static void bought(const std::string& caption);

    // The popup's buttons.
    void WatchForMore();
    void CloseNotEnough();

    bool burstPlaying() const { return burstTime_ >= 0; }
    static void describe(TypeBuilder<PurchaseFeedback>& t);

private:
    void showNotEnough(Currency currency, int32_t price);
    void showBurst(const std::string& caption);
    void placeSparks(float t);

    Currency shortOf_ = Currency::Coins;
    double burstTime_ = -1;
    double notEnoughTime_ = -1;
    std::vector<Vec2> sparkHome_;
};

}  // namespace skid
