/*
 * Passes load, show and pause calls on to the engine's advertising service and logs what the
 * service reports back. start sets the instance, initialises the service and then calls request,
 * which subscribes and loads an interstitial and a banner. Each call looks the service up afresh
 * and does nothing to ads when there is none. Reports arrive through two listener interfaces,
 * added and removed as a pair under the single flag subscribed_.
 */
#include "shell/AdServiceBridge.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "shell/AdManager.h"

namespace skid {

SKID_REGISTER_COMPONENT(AdServiceBridge)

Handle<AdServiceBridge> AdServiceBridge::_instance;

void AdServiceBridge::describe(TypeBuilder<AdServiceBridge>& t) {
    t.op("request", &AdServiceBridge::request)
        .op("requestmainad", &AdServiceBridge::requestmainad)
        .op("requestbanner", &AdServiceBridge::requestbanner)
        .op("Showmainad", &AdServiceBridge::Showmainad)
        .op("showreward", &AdServiceBridge::showreward)
        .op("showbanner", &AdServiceBridge::showbanner)
        .op("OnApplicationPause", &AdServiceBridge::OnApplicationPause);
    t.instance(&AdServiceBridge::_instance);
}

AdService* AdServiceBridge::service() const {
    return engine().service<AdService>();
}

void AdServiceBridge::start() {
    // Set before the service check, so the bridge can be found even when ads are off.
    _instance = this;
    AdService* s = service();
    if (!s) {
        logWarning("ads: no advertising service; ads are off");
        return;
    }
    // The order matters: init gets the key before request starts any load, so applicationKey has
    // to be filled in before start runs.
    s->validateIntegration();
    s->init(applicationKey);
    request();
}

// Both subscriptions were made with a plain this pointer, so they must end before the component
// goes away. subscribed_ skips the removal when request never found a service to subscribe to.
void AdServiceBridge::onDestroy() {
    if (AdService* s = service(); s && subscribed_) {
        s->removeListener(this);
        s->removePlacementListener(this);
    }
    subscribed_ = false;
}

void AdServiceBridge::request() {
    // request can be called again by name. The flag keeps a repeat from adding the listeners
    // twice, which could log each event twice and pay each reward twice.
    if (AdService* s = service(); s && !subscribed_) {
        s->addListener(this);
        s->addPlacementListener(this);
        subscribed_ = true;
    }
    // The loads follow the subscription so that their ready or failed reports find the listeners
    // in place.
    requestmainad();
    requestbanner();
}

void AdServiceBridge::requestmainad() {
    if (AdService* s = service()) s->loadInterstitial();
}

void AdServiceBridge::requestbanner() {
    if (AdService* s = service()) s->loadBanner(BannerSize::Standard, BannerPosition::Bottom);
}

void AdServiceBridge::Showmainad() {
    AdService* s = service();
    // Shows an ad only if one is already loaded. Otherwise this call shows nothing, and the load
    // below serves a later call.
    if (s && s->isInterstitialReady()) s->showInterstitial();
    // The string is the name describe gives to requestmainad, so the two must be changed together.
    // The delay is one second.
    invoke("requestmainad", 1.0);  // load the next one either way
}

void AdServiceBridge::showreward() {
    AdService* s = service();
    // The caller gets no answer when no video is available; only the listener reports tell how a
    // showing went.
    if (s && s->isRewardedVideoAvailable()) s->showRewardedVideo();
}

void AdServiceBridge::showbanner() {
    if (AdService* s = service()) s->displayBanner();
    requestbanner();
}

void AdServiceBridge::hidebanner() {
    if (AdService* s = service()) s->destroyBanner();
}

// Any non-zero value counts as paused, and 0 as resumed.
void AdServiceBridge::OnApplicationPause(int paused) {
    if (AdService* s = service()) s->setPaused(paused != 0);
}

// Every other event is only written to the log.
void AdServiceBridge::onInterstitialReady() {
    logInfo("ads: interstitial ready");
}
void AdServiceBridge::onInterstitialLoadFailed(const std::string& e) {
    logInfo("ads: interstitial load failed: " + e);
}
void AdServiceBridge::onInterstitialOpened() {
    logInfo("ads: interstitial opened");
}
void AdServiceBridge::onInterstitialClosed() {
    logInfo("ads: interstitial closed");
}
void AdServiceBridge::onInterstitialClicked() {
    logInfo("ads: interstitial clicked");
}
void AdServiceBridge::onInterstitialShowFailed(const std::string& e) {
    logInfo("ads: interstitial show failed: " + e);
}
void AdServiceBridge::onRewardedVideoOpened() {
    logInfo("ads: rewarded video opened");
}
void AdServiceBridge::onRewardedVideoClosed() {
    logInfo("ads: rewarded video closed");
}
void AdServiceBridge::onRewardedVideoStarted() {
    logInfo("ads: rewarded video started");
}
void AdServiceBridge::onRewardedVideoEnded() {
    logInfo("ads: rewarded video ended");
}
void AdServiceBridge::onRewardedVideoAvailability(bool a) {
    // The first literal is made a std::string because two plain character pointers can't be joined
    // with +.
    logInfo(std::string("ads: rewarded video ") + (a ? "available" : "unavailable"));
}
void AdServiceBridge::onRewardedVideoRewarded(const std::string& placement) {
    logInfo("ads: rewarded video paid out (" + placement + ")");
    // The placement goes no further than the log, so AdManager has to know by itself which reward
    // is due. With no AdManager the report ends here.
    if (AdManager* m = AdManager::Instance()) m->OnRewardedEarned();
}
void AdServiceBridge::onRewardedVideoShowFailed(const std::string& e) {
    logInfo("ads: rewarded video failed: " + e);
}
void AdServiceBridge::onRewardedVideoClicked() {
    logInfo("ads: rewarded video clicked");
}
void AdServiceBridge::onBannerLoaded() {
    logInfo("ads: banner loaded");
}
void AdServiceBridge::onBannerLoadFailed(const std::string& e) {
    logInfo("ads: banner load failed: " + e);
}
void AdServiceBridge::onBannerClicked() {
    logInfo("ads: banner clicked");
}
void AdServiceBridge::onBannerScreenPresented() {
    logInfo("ads: banner screen presented");
}
void AdServiceBridge::onBannerScreenDismissed() {
    logInfo("ads: banner screen dismissed");
}
void AdServiceBridge::onImpressionData(const std::string& d) {
    logInfo("ads: impression " + d);
}
// Must not call OnRewardedEarned: both listeners sit on the same service, so one watched video can
// arrive here and in onRewardedVideoRewarded.
void AdServiceBridge::onAdRewarded(const std::string& placement) {
    logInfo("ads: placement reward (" + placement + "), dispatched through the rewarded-video report");
}
void AdServiceBridge::onAdAvailable() {
    logInfo("ads: placement ad available");
}
void AdServiceBridge::onAdUnavailable() {
    logInfo("ads: placement ad unavailable");
}
void AdServiceBridge::onAdOpened() {
    logInfo("ads: placement ad opened");
}
void AdServiceBridge::onAdClosed() {
    logInfo("ads: placement ad closed");
}
void AdServiceBridge::onAdShowFailed(const std::string& e) {
    logInfo("ads: placement ad failed: " + e);
}
void AdServiceBridge::onAdClicked() {
    logInfo("ads: placement ad clicked");
}

}  // namespace skid
