#pragma once
// An advertising service without a network: it "loads" at once when told its ads are
// ready and pays a rewarded video out only when told to (the script's `ad pay`, or the end
// of the game's own presentation), so every path of the game's ad code can be driven and
// observed. With `presented` set a player watches: an interstitial stays open until closed.
#include <functional>
#include <string>
#include <vector>

#include "platform/ads/AdService.h"

namespace skid {

class SimulatedAdService : public AdService {
public:
    // What the service reports as ready (both by default).
    bool interstitialReady = true;
    bool rewardedReady = true;
    // A player sees the ads (the game draws them): an interstitial stays open until
    // closeInterstitial(). Off, it opens and closes at once, as scripts expect.
    bool presented = false;

    void validateIntegration() override;
    void init(const std::string& applicationKey) override;
    void addListener(AdListener* l) override;
    void removeListener(AdListener* l) override;
    void addPlacementListener(PlacementRewardListener* l) override;
    void removePlacementListener(PlacementRewardListener* l) override;
    void loadInterstitial() override;
    bool isInterstitialReady() override { return interstitialReady && interstitialLoaded_; }
    void showInterstitial() override;
    bool isRewardedVideoAvailable() override { return rewardedReady; }
    void showRewardedVideo() override;
    void loadBanner(BannerSize size, BannerPosition position) override;
    void displayBanner() override;
    void destroyBanner() override;
    void setPaused(bool paused) override { paused_ = paused; }
    void pump() override;

    // --- driven by tests and scripts ---
    // The rewarded video being shown pays out (reward, then closed). False when none is shown.
    bool payRewarded();
    // The rewarded video being shown is closed before its reward. False when none is shown.
    bool closeRewarded();
    // The interstitial being shown is closed. False when none is shown.
    bool closeInterstitial();

    // --- observed by tests and scripts ---
    bool initialised() const { return initialised_; }
    const std::string& applicationKey() const { return appKey_; }
    bool bannerShown() const { return bannerShown_; }
    bool rewardedShowing() const { return rewardedShowing_; }
    bool interstitialShowing() const { return interstitialShowing_; }
    int interstitialsShown() const { return interstitialsShown_; }
    int interstitialLoads() const { return interstitialLoads_; }
    int rewardedShown() const { return rewardedShown_; }
    bool paused() const { return paused_; }

private:
    void post(std::function<void()> event) { queue_.push_back(std::move(event)); }
    template <class F>
    void toListeners(F f) {
        auto copy = listeners_;
        for (AdListener* l : copy) f(*l);
    }
    template <class F>
    void toPlacementListeners(F f) {
        auto copy = placementListeners_;
        for (PlacementRewardListener* l : copy) f(*l);
    }

    std::vector<AdListener*> listeners_;
    std::vector<PlacementRewardListener*> placementListeners_;
    std::vector<std::function<void()>> queue_;
    std::string appKey_;
    bool initialised_ = false;
    bool interstitialLoaded_ = false;
    bool bannerLoaded_ = false;
    bool bannerShown_ = false;
    bool rewardedShowing_ = false;
    bool interstitialShowing_ = false;
    bool paused_ = false;
    int interstitialsShown_ = 0;
    int interstitialLoads_ = 0;
    int rewardedShown_ = 0;
    int bannerGeneration_ = 0;
};

}  // namespace skid
