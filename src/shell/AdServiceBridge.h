#pragma once
// The one component through which AdManager reaches the advertising service. It subscribes to
// every service event, logs them, and turns the classic rewarded-video report into the
// reward dispatch (the per-placement report is only logged, so each reward pays once).
#include <string>

#include "platform/ads/AdService.h"
#include "platform/core/Component.h"

namespace skid {

class AdServiceBridge : public ComponentOf<AdServiceBridge>,
                        public AdListener,
                        public PlacementRewardListener {
    SKID_COMPONENT(AdServiceBridge)
public:
    static Handle<AdServiceBridge> _instance;
    std::string applicationKey;  // configuration

    void start() override;
    void onDestroy() override;

    void request();
    void requestmainad();
    void requestbanner();
    void Showmainad();
    void showreward();
    void showbanner();
    void hidebanner();
    void OnApplicationPause(int paused);

    // AdListener
    void onInterstitialReady() override;
    void onInterstitialLoadFailed(const std::string& error) override;
    void onInterstitialOpened() override;
    void onInterstitialClosed() override;
    void onInterstitialClicked() override;
    void onInterstitialShowFailed(const std::string& error) override;
    void onRewardedVideoOpened() override;
    void onRewardedVideoClosed() override;
    void onRewardedVideoStarted() override;
    void onRewardedVideoEnded() override;
    void onRewardedVideoAvailability(bool available) override;
    void onRewardedVideoRewarded(const std::string& placement) override;
    void onRewardedVideoShowFailed(const std::string& error) override;
    void onRewardedVideoClicked() override;
    void onBannerLoaded() override;
    void onBannerLoadFailed(const std::string& error) override;
    void onBannerClicked() override;
    void onBannerScreenPresented() override;
    void onBannerScreenDismissed() override;
    void onImpressionData(const std::string& data) override;
    // PlacementRewardListener
    void onAdRewarded(const std::string& placement) override;
    void onAdAvailable() override;
    void onAdUnavailable() override;
    void onAdOpened() override;
    void onAdClosed() override;
    void onAdShowFailed(const std::string& error) override;
    void onAdClicked() override;

    static void describe(TypeBuilder<AdServiceBridge>& t);

private:
    AdService* service() const;
    bool subscribed_ = false;
};

}  // namespace skid
