/*
 * Plays the ad network's part by changing its own state at once and telling listeners later.
 * Requests such as showInterstitial() update flags and counters straight away, then queue a
 * closure holding the matching events. pump() runs those closures in the order they were posted,
 * so state read right after a call can be ahead of what listeners have heard. A rewarded video
 * stays showing until payRewarded() or closeRewarded() ends it, whatever `presented` says.
 */
#include "platform/ads/SimulatedAdService.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace skid {

void SimulatedAdService::validateIntegration() {
    logInfo("ads: simulated service, nothing to validate");
}

void SimulatedAdService::init(const std::string& applicationKey) {
    appKey_ = applicationKey;
    initialised_ = true;
    if (applicationKey.empty())
        logWarning("ads: initialised without an application key (see assets/data/ads.json)");
}

// Adding a listener twice has no effect, so it hears an event once. The list holds bare pointers
// and owns nothing, so a listener must be removed before it is destroyed.
void SimulatedAdService::addListener(AdListener* l) {
    if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) listeners_.push_back(l);
}
void SimulatedAdService::removeListener(AdListener* l) {
    // A delivery round walks a copy of the list, so a listener removed during the round can still
    // be called until it ends.
    std::erase(listeners_, l);
}
void SimulatedAdService::addPlacementListener(PlacementRewardListener* l) {
    if (std::find(placementListeners_.begin(), placementListeners_.end(), l) == placementListeners_.end())
        placementListeners_.push_back(l);
}
void SimulatedAdService::removePlacementListener(PlacementRewardListener* l) {
    std::erase(placementListeners_, l);
}

void SimulatedAdService::loadInterstitial() {
    ++interstitialLoads_;
    if (interstitialReady) {
        interstitialLoaded_ = true;
        post([this] { toListeners([](AdListener& l) { l.onInterstitialReady(); }); });
    } else {
        // A failed load leaves interstitialLoaded_ as it was, so an earlier load counts again once
        // interstitialReady is back on.
        post([this] { toListeners([](AdListener& l) { l.onInterstitialLoadFailed("no fill"); }); });
    }
}

void SimulatedAdService::showInterstitial() {
    if (!isInterstitialReady()) {
        post([this] { toListeners([](AdListener& l) { l.onInterstitialShowFailed("not ready"); }); });
        return;
    }
    // Showing uses up the load: a second show without a new loadInterstitial() reports "not
    // ready".
    interstitialLoaded_ = false;
    ++interstitialsShown_;
    if (presented) {
        interstitialShowing_ = true;
        post([this] { toListeners([](AdListener& l) { l.onInterstitialOpened(); }); });
        return;
    }
    // One closure carries both events, so they arrive in the same pump and every listener hears
    // the opening before any hears the close. interstitialShowing_ stays false here, so
    // closeInterstitial() finds nothing to close.
    post([this] {
        toListeners([](AdListener& l) { l.onInterstitialOpened(); });
        toListeners([](AdListener& l) { l.onInterstitialClosed(); });
    });
}

void SimulatedAdService::showRewardedVideo() {
    if (!rewardedReady) {
        post([this] { toListeners([](AdListener& l) { l.onRewardedVideoShowFailed("not available"); }); });
        return;
    }
    rewardedShowing_ = true;
    ++rewardedShown_;
    post([this] {
        toListeners([](AdListener& l) {
            l.onRewardedVideoOpened();
            l.onRewardedVideoStarted();
        });
        toPlacementListeners([](PlacementRewardListener& l) { l.onAdOpened(); });
    });
}

bool SimulatedAdService::payRewarded() {
    if (!rewardedShowing_) return false;
    // Cleared before the events go out, so a second pay or close returns false and the reward is
    // posted once per showing.
    rewardedShowing_ = false;
    post([this] {
        toListeners([](AdListener& l) { l.onRewardedVideoEnded(); });
        // The reward goes to both listener families before either hears the close, so a listener
        // that acts on closing already knows whether it was paid.
        toListeners([](AdListener& l) { l.onRewardedVideoRewarded("DefaultRewardedVideo"); });
        toPlacementListeners([](PlacementRewardListener& l) { l.onAdRewarded("DefaultRewardedVideo"); });
        toListeners([](AdListener& l) { l.onRewardedVideoClosed(); });
        toPlacementListeners([](PlacementRewardListener& l) { l.onAdClosed(); });
    });
    return true;
}

bool SimulatedAdService::closeRewarded() {
    if (!rewardedShowing_) return false;
    rewardedShowing_ = false;
    post([this] {
        toListeners([](AdListener& l) { l.onRewardedVideoClosed(); });
        toPlacementListeners([](PlacementRewardListener& l) { l.onAdClosed(); });
    });
    return true;
}

bool SimulatedAdService::closeInterstitial() {
    if (!interstitialShowing_) return false;
    interstitialShowing_ = false;
    post([this] { toListeners([](AdListener& l) { l.onInterstitialClosed(); }); });
    return true;
}

void SimulatedAdService::loadBanner(BannerSize, BannerPosition) {
    // Like most banner SDKs, a loaded banner appears on its own; a destroy before the load
    // lands cancels it.
    int generation = ++bannerGeneration_;
    // The closure keeps the number of its own load. A load takes 1, a destroy before the pump
    // raises the count to 2, and 1 != 2 drops the event. Two loads in a row likewise leave just
    // the second to land.
    post([this, generation] {
        if (generation != bannerGeneration_) return;
        bannerLoaded_ = true;
        bannerShown_ = true;
        toListeners([](AdListener& l) { l.onBannerLoaded(); });
    });
}

void SimulatedAdService::displayBanner() {
    // Does nothing until a load has landed, and again after a destroy.
    if (bannerLoaded_) bannerShown_ = true;
}

void SimulatedAdService::destroyBanner() {
    ++bannerGeneration_;
    bannerLoaded_ = false;
    bannerShown_ = false;
}

void SimulatedAdService::pump() {
    // Events posted while delivering wait for the next pump, as they would arrive later.
    std::vector<std::function<void()>> events;
    // Swapping empties queue_ first, so a listener that calls back into the service appends to a
    // different vector from the one being walked.
    events.swap(queue_);
    for (auto& e : events) e();
}

}  // namespace skid
