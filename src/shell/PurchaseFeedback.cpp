/*
 * Answers a purchase attempt with either a popup naming the shortfall or a burst of sparks with a
 * caption. The static notEnough() and bought() reach the scene's component through _instance, and
 * without one nothing is shown. Each effect has its own clock, set to 0 on showing and to -1 on
 * ending, which update() advances.
 */
#include "shell/PurchaseFeedback.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "shell/AdManager.h"
#include "shell/Sound_Manager.h"

namespace skid {

SKID_REGISTER_COMPONENT(PurchaseFeedback)

Handle<PurchaseFeedback> PurchaseFeedback::_instance;

void PurchaseFeedback::describe(TypeBuilder<PurchaseFeedback>& t) {
    t.op("WatchForMore", &PurchaseFeedback::WatchForMore)
        .op("CloseNotEnough", &PurchaseFeedback::CloseNotEnough);
    t.field("burstPlaying", [](const PurchaseFeedback& p) { return FieldValue::ofBool(p.burstPlaying()); });
    t.instance(&PurchaseFeedback::_instance);
}

namespace {
// The pattern is scene data: only its "%d" is filled in.
std::string fill(const std::string& pattern, int64_t n) {
    // Only the first "%d" is replaced, and a pattern without one comes back unchanged: "NEED %d
    // MORE" with 40 gives "NEED 40 MORE".
    std::string out = pattern;
    if (size_t at = out.find("%d"); at != std::string::npos) out.replace(at, 2, std::to_string(n));
    return out;
}
}  // namespace

void PurchaseFeedback::awake() {
    _instance = this;
    for (auto& s : BurstSparks) {
        auto* rt = s ? s->getComponent<RectTransform>() : nullptr;
        // A missing spark still gets an entry, which keeps sparkHome_ in step with BurstSparks by
        // index.
        sparkHome_.push_back(rt ? rt->anchoredPosition : Vec2{});
    }
    if (NotEnoughPopup) NotEnoughPopup->setActive(false);
    if (Burst) Burst->setActive(false);
}

void PurchaseFeedback::notEnough(Currency currency, int32_t price) {
    if (PurchaseFeedback* p = _instance.get()) p->showNotEnough(currency, price);
}

void PurchaseFeedback::bought(const std::string& caption) {
    Sound_Manager::play(&Sound_Manager::Sound_BuyBtn);
    if (PurchaseFeedback* p = _instance.get()) p->showBurst(caption);
}

// A price of 500 against a balance of 320 gives 180 missing. The floor of 1 keeps the text from
// naming zero or a negative amount when the balance covers the price.
void PurchaseFeedback::showNotEnough(Currency currency, int32_t price) {
    shortOf_ = currency;
    // In 64 bits: a price far above a negative balance must not overflow.
    int64_t missing = std::max<int64_t>(1, int64_t(price) - int64_t(Wallet::balance(currency)));
    if (Text* t = NotEnoughText.get())
        t->text = Wallet::lastSpendUnsaved()
                      ? notSavedText
                      : fill(currency == Currency::Gems ? gemsShortText : coinsShortText, missing);
    if (NotEnoughPopup) NotEnoughPopup->setActive(true);
    // Restarts the clock, so another shortfall while the popup is open gets the full display time.
    notEnoughTime_ = 0;
}

void PurchaseFeedback::WatchForMore() {
    Sound_Manager::playButton();
    CloseNotEnough();
    // shortOf_ outlives the popup, so it can still be read after CloseNotEnough(). A code of None
    // means no video is offered for that currency.
    RewardCode code = shortOf_ == Currency::Gems ? gemsVideo : coinsVideo;
    if (code == RewardCode::None) return;
    if (AdManager* ads = AdManager::Instance()) ads->askRewarded(code);
}

void PurchaseFeedback::CloseNotEnough() {
    notEnoughTime_ = -1;
    if (NotEnoughPopup) NotEnoughPopup->setActive(false);
}

void PurchaseFeedback::showBurst(const std::string& caption) {
    if (Text* t = BurstText.get()) t->text = caption;
    if (Burst) Burst->setActive(true);
    burstTime_ = 0;
    placeSparks(0);
}

void PurchaseFeedback::placeSparks(float t) {
    // Each spark flies out along its own direction from the centre, slowing and fading.
    float k = std::clamp(t / float(std::max(0.01, burstSeconds)), 0.0f, 1.0f);
    // Halfway, k = 0.5 gives out = 0.75, so a spark stands at 0.9 of its home position with alpha
    // 0.75; it starts at 0.15 and ends at 1.15.
    float out = 1 - (1 - k) * (1 - k);
    for (size_t i = 0; i < BurstSparks.size() && i < sparkHome_.size(); ++i) {
        SceneObject* s = BurstSparks[i].get();
        if (!s) continue;
        if (auto* rt = s->getComponent<RectTransform>()) rt->anchoredPosition = sparkHome_[i] * (0.15f + out);
        if (auto* img = s->getComponent<Image>()) img->color.a = 1 - k * k;
    }
    if (Text* txt = BurstText.get()) {
        // The caption grows from 40 to 64 in the first quarter and stays opaque until k = 0.75; at
        // 0.9 its alpha is 0.4.
        txt->fontSize = 40 + 24 * std::min(1.0f, k * 4);
        txt->color.a = k < 0.75f ? 1 : (1 - k) * 4;
    }
}

void PurchaseFeedback::update() {
    // Unscaled time keeps both effects running at normal pace while game time is slowed or
    // stopped.
    const double dt = engine().time().unscaledDeltaTime;
    // The sign is tested first, so the clock of a closed popup stays at -1.
    if (notEnoughTime_ >= 0 && (notEnoughTime_ += dt) >= notEnoughSeconds) CloseNotEnough();
    if (burstTime_ < 0) return;
    burstTime_ += dt;
    placeSparks(float(burstTime_));
    if (burstTime_ >= burstSeconds) {
        burstTime_ = -1;
        if (Burst) Burst->setActive(false);
    }
}

}  // namespace skid
