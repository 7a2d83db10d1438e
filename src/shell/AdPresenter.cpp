/*
 * Plays the screens of the simulated ad service: a rewarded video and an interstitial card. Every
 * update compares what the service says is showing with what is on screen and opens or hides the
 * screens to match. It then advances their clocks and suspends the application while either is up.
 * A video that runs to its end is paid out, while skipping only closes it.
 */
#include "shell/AdPresenter.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/SimulatedAdService.h"
#include "platform/core/Engine.h"
#include "platform/ui/CanvasSize.h"
#include "platform/ui/RectTransform.h"

namespace skid {

SKID_REGISTER_COMPONENT(AdPresenter)

Handle<AdPresenter> AdPresenter::_instance;

void AdPresenter::describe(TypeBuilder<AdPresenter>& t) {
    t.op("SkipVideo", &AdPresenter::SkipVideo).op("CloseCard", &AdPresenter::CloseCard);
    t.field("videoShown", [](const AdPresenter& p) { return FieldValue::ofBool(p.videoShown()); });
    t.field("cardShown", [](const AdPresenter& p) { return FieldValue::ofBool(p.cardShown()); });
    t.field("rewardedSeconds", &AdPresenter::rewardedSeconds);
    t.instance(&AdPresenter::_instance);
}

// Gives null when the service is missing, of another type or not marked as presented; update()
// then treats both ads as not showing.
SimulatedAdService* AdPresenter::service() const {
    auto* s = dynamic_cast<SimulatedAdService*>(engine().service<AdService>());
    return s && s->presented ? s : nullptr;
}

namespace {
// The pattern comes from a data file: only its "%d" is filled in, never handed to printf.
std::string formatSeconds(const std::string& pattern, double left) {
    // Rounds up, so 4.2 seconds left reads 5 and 0 appears only when the time is over. Only the
    // first "%d" is replaced; a pattern without one is returned unchanged.
    std::string out = pattern;
    if (size_t at = out.find("%d"); at != std::string::npos)
        out.replace(at, 2, std::to_string(int(std::ceil(std::max(0.0, left)))));
    return out;
}
}  // namespace

void AdPresenter::start() {
    _instance = this;
    // One entry per mover, with 0 for a missing one, so that the indices of both lists stay
    // matched.
    for (auto& m : VideoMovers)
        if (auto* rt = m ? m->getComponent<RectTransform>() : nullptr)
            moverBase_.push_back(rt->anchoredPosition.x);
        else
            moverBase_.push_back(0);
    if (VideoHero)
        if (auto* rt = VideoHero->getComponent<RectTransform>()) heroBase_ = rt->anchoredPosition.y;
    showVideo(false);
    showCard(false);
}

void AdPresenter::showVideo(bool on) {
    videoShown_ = on;
    videoTime_ = 0;
    if (VideoScreen) VideoScreen->setActive(on);
    // Puts everything in its starting place, so no positions from an earlier video are seen.
    if (on) animate(0);
}

void AdPresenter::showCard(bool on) {
    cardShown_ = on;
    cardTime_ = 0;
    if (CardScreen) CardScreen->setActive(on);
    if (CardCloseBtn) CardCloseBtn->setActive(false);
    if (CardCountdown) CardCountdown->text = formatSeconds(cardCountdownText, cardCloseAfter);
}

// Positions are computed from the start position and the total time, not added up frame by frame,
// so calling it with 0 resets the scene.
void AdPresenter::animate(double t) {
    double left = rewardedSeconds - t;
    if (VideoCountdown) VideoCountdown->text = formatSeconds(countdownText, left);
    if (VideoProgress) VideoProgress->setFillAmount(rewardedSeconds > 0 ? float(t / rewardedSeconds) : 1.0f);
    const float span = CanvasSize::of(engine()).x + 400;
    for (size_t i = 0; i < VideoMovers.size() && i < moverBase_.size(); ++i) {
        auto* rt = VideoMovers[i] ? VideoMovers[i]->getComponent<RectTransform>() : nullptr;
        if (!rt) continue;
        // Wraps each mover round a strip from -400 to the canvas width. On a 1280 canvas the span
        // is 1680: a mover due at -500 reappears at 1180. std::fmod keeps the sign, hence the
        // correction.
        float x = std::fmod(moverBase_[i] - moverSpeed * float(t), span);
        if (x < -400) x += span;
        rt->anchoredPosition.x = x;
    }
    if (VideoHero)
        if (auto* rt = VideoHero->getComponent<RectTransform>())
            rt->anchoredPosition.y = heroBase_ + 6 * float(std::sin(t * 9));
}

void AdPresenter::update() {
    SimulatedAdService* s = service();
    const double dt = engine().time().unscaledDeltaTime;  // ads play on through a paused game
    bool wantVideo = s && s->rewardedShowing();
    if (wantVideo != videoShown_) showVideo(wantVideo);
    if (videoShown_) {
        videoTime_ += dt;
        animate(videoTime_);
        // The epsilon allows for frame times whose sum falls a hair short of the length. `s`
        // cannot be null here, because after the sync above a shown video implies a service.
        if (videoTime_ + GameTime::kEpsilon >= rewardedSeconds) {
            showVideo(false);
            s->payRewarded();
        }
    }
    bool wantCard = s && s->interstitialShowing();
    if (wantCard != cardShown_) showCard(wantCard);
    if (cardShown_) {
        cardTime_ += dt;
        double left = cardCloseAfter - cardTime_;
        if (CardCountdown) {
            CardCountdown->text = formatSeconds(cardCountdownText, left);
            CardCountdown->object()->setActive(left > 0);
        }
        if (CardCloseBtn && left <= 0 && !CardCloseBtn->activeSelf()) CardCloseBtn->setActive(true);
    }
    // A real service has the application paused while its ad is full screen; so does this one.
    engine().setSuspended(videoShown_ || cardShown_);
}

// Closes without paying. The screen is hidden at once, and the next update lifts the suspension if
// no card is showing.
void AdPresenter::SkipVideo() {
    if (SimulatedAdService* s = service()) s->closeRewarded();
    showVideo(false);
}

void AdPresenter::CloseCard() {
    // The time is checked here too, so the operation has no effect early even if it is called
    // other than by the hidden button.
    if (cardTime_ < cardCloseAfter) return;
    if (SimulatedAdService* s = service()) s->closeInterstitial();
    showCard(false);
}

}  // namespace skid
