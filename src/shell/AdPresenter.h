#pragma once
// Puts the simulated advertising service's ads on screen when a player is watching: a rewarded
// video is a few seconds of animation with a countdown, then the reward; closing it early pays
// nothing. An interstitial is a card whose close button comes after a few seconds. Lives on
// the persistent AdManager object; the widgets are scene data (built with the start scene).
// A real SDK draws its own ads, so with any other service this does nothing.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace skid {

class SimulatedAdService;

class AdPresenter : public ComponentOf<AdPresenter> {
    SKID_COMPONENT(AdPresenter)
public:
    static Handle<AdPresenter> _instance;

    // Scene data.
    Handle<SceneObject> VideoScreen, CardScreen, CardCloseBtn;
    Handle<Text> VideoCountdown, CardCountdown;
    Handle<Image> VideoProgress;
    std::vector<Handle<SceneObject>> VideoMovers;  // slide right to left, wrapping round
    Handle<SceneObject> VideoHero;                 // bobs while the video plays
    double rewardedSeconds = 5;
    double cardCloseAfter = 3;
    float moverSpeed = 900;                      // canvas units a second
    std::string countdownText = "REWARD IN %d";  // %d: whole seconds left
    std::string cardCountdownText = "CLOSE IN %d";

    void start() override;
    void update() override;

    // The player's buttons.
    void SkipVideo();
    void CloseCard();

    bool videoShown() const { return videoShown_; }
    bool cardShown() const { return cardShown_; }
    static void describe(TypeBuilder<AdPresenter>& t);

private:
    SimulatedAdService* service() const;
    void showVideo(bool on);
    void showCard(bool on);
    void animate(double t);

    bool videoShown_ = false, cardShown_ = false;
    double videoTime_ = 0, cardTime_ = 0;
    std::vector<float> moverBase_;
    float heroBase_ = 0;
};

}  // namespace skid
