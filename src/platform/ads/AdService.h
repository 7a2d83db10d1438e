#pragma once
// The advertising service the game talks to: interstitials, rewarded videos with a reward
// event, and a banner. A real SDK plugs in behind this interface; SimulatedAdService stands
// in on desktops and in tests. Events reach listeners on the main thread, between frames.
#include <string>

namespace skid {

// Every event of the service; a listener overrides what it cares about.
class AdListener {
public:
    virtual ~AdListener() = default;
    virtual void onInterstitialReady() {}
    virtual void onInterstitialLoadFailed(const std::string& /*error*/) {}
    virtual void onInterstitialOpened() {}
    virtual void onInterstitialClosed() {}
    virtual void onInterstitialClicked() {}
    virtual void onInterstitialShowFailed(const std::string& /*error*/) {}
    virtual void onRewardedVideoOpened() {}
    virtual void onRewardedVideoClosed() {}
    virtual void onRewardedVideoStarted() {}
    virtual void onRewardedVideoEnded() {}
    virtual void onRewardedVideoAvailability(bool /*available*/) {}
    virtual void onRewardedVideoRewarded(const std::string& /*placement*/) {}
    virtual void onRewardedVideoShowFailed(const std::string& /*error*/) {}
    virtual void onRewardedVideoClicked() {}
    virtual void onBannerLoaded() {}
    virtual void onBannerLoadFailed(const std::string& /*error*/) {}
    virtual void onBannerClicked() {}
    virtual void onBannerScreenPresented() {}
    virtual void onBannerScreenDismissed() {}
    virtual void onImpressionData(const std::string& /*data*/) {}
};

// The newer per-placement family of rewarded-video events.
class PlacementRewardListener {
public:
    virtual ~PlacementRewardListener() = default;
    virtual void onAdRewarded(const std::string& /*placement*/) {}
    virtual void onAdAvailable() {}
    virtual void onAdUnavailable() {}
    virtual void onAdOpened() {}
    virtual void onAdClosed() {}
    virtual void onAdShowFailed(const std::string& /*error*/) {}
    virtual void onAdClicked() {}
};

enum class BannerSize { Standard };
enum class BannerPosition { Top, Bottom };

class AdService {
public:
    virtual ~AdService() = default;
    virtual void validateIntegration() = 0;  // a diagnostic written to the log
    virtual void init(const std::string& applicationKey) = 0;
    virtual void addListener(AdListener* listener) = 0;
    virtual void removeListener(AdListener* listener) = 0;
    virtual void addPlacementListener(PlacementRewardListener* listener) = 0;
    virtual void removePlacementListener(PlacementRewardListener* listener) = 0;

    virtual void loadInterstitial() = 0;
    virtual bool isInterstitialReady() = 0;
    virtual void showInterstitial() = 0;
    virtual bool isRewardedVideoAvailable() = 0;
    virtual void showRewardedVideo() = 0;
    virtual void loadBanner(BannerSize size, BannerPosition position) = 0;
    virtual void displayBanner() = 0;
    virtual void destroyBanner() = 0;
    virtual void setPaused(bool paused) = 0;

    // Delivers the events that arrived since the last call; the engine calls it between frames.
    virtual void pump() {}
};

}  // namespace skid
