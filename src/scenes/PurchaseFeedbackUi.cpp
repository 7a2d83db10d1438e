#include "scenes/PurchaseFeedbackUi.h"

#include <cmath>

#include "scenes/UiKit.h"
#include "shell/PurchaseFeedback.h"

namespace skid::scenes {

using namespace ui;

void buildPurchaseFeedback(Engine& e, SceneObject* canvas, RewardCode coinsVideo, RewardCode gemsVideo) {
    SceneObject* holder = e.createObject("PurchaseFeedback", canvas);
    holder->addComponent<RectTransform>()->stretch();

    // A card over the middle of the screen, not a modal popup: the rest of the screen still
    // takes presses, and it goes by itself after a few seconds.
    SceneObject* panel =
        image(e, "NotEnoughPopup", holder, 320, 150, 640, 380, colour::Panel, sprite::Panel, 28);
    SceneObject* popupObj = panel;
    label(e, "NotEnoughTitle", panel, 0, 18, 640, 64, "NOT ENOUGH", 44, TextAlign::Center, colour::Gold);
    Text* msg = label(e, "NotEnoughText", panel, 30, 90, 580, 70, "", 32);
    label(e, "NotEnoughHint", panel, 30, 160, 580, 60, "Watch a short video to earn more.", 26,
          TextAlign::Center, Color{1, 1, 1, 0.75f});
    Button* watch = mainAction(button(e, "NotEnoughWatchBtn", panel, 340, 260, 260, 90, "", colour::Green));
    label(e, "NotEnoughWatchBtnText", watch->object(), 64, 0, 190, 90, "EARN MORE", 30);
    image(e, "NotEnoughWatchIcon", watch->object(), 14, 21, 48, 48, colour::Text, sprite::Video, 0)
        ->getComponent<Image>()
        ->raycastTarget = false;
    Button* close =
        backButton(button(e, "NotEnoughCloseBtn", panel, 40, 260, 260, 90, "LATER", colour::Grey, 30));

    // The burst: sparks round a caption in the middle of the screen; it takes no presses.
    SceneObject* burst = box(e, "PurchaseBurst", holder, 0, 0, 1280, 720);
    const int kSparks = 12;
    std::vector<Handle<SceneObject>> sparks;
    for (int i = 0; i < kSparks; ++i) {
        float a = 6.2831853f * float(i) / float(kSparks);
        float r = i % 2 ? 330.0f : 250.0f;
        SceneObject* s = e.createObject("BurstSpark" + std::to_string(i), burst);
        s->addComponent<RectTransform>()->anchored({0.5f, 0.5f}, r * std::cos(a), 0.6f * r * std::sin(a), 54,
                                                   54);
        auto* img = s->addComponent<Image>();
        img->sprite = i % 3 ? sprite::Star : sprite::Coin;
        img->color = i % 3 ? colour::Accent : colour::Gold;
        img->raycastTarget = false;
        sparks.emplace_back(s);
    }
    // A dim ribbon keeps the caption legible over the car that fills the middle of the garage.
    image(e, "PurchaseBurstRibbon", burst, 0, 318, 1280, 84, Color{0, 0, 0, 0.45f}, sprite::Panel, 0)
        ->getComponent<Image>()
        ->raycastTarget = false;
    Text* caption =
        label(e, "PurchaseBurstText", burst, 0, 310, 1280, 100, "", 56, TextAlign::Center, colour::Gold);

    auto* fb = holder->addComponent<PurchaseFeedback>();
    fb->NotEnoughPopup = popupObj;
    fb->NotEnoughText = msg;
    fb->Burst = burst;
    fb->BurstText = caption;
    fb->BurstSparks = sparks;
    fb->coinsVideo = coinsVideo;
    fb->gemsVideo = gemsVideo;
    watch->onClick.bind(holder, "PurchaseFeedback", "WatchForMore");
    close->onClick.bind(holder, "PurchaseFeedback", "CloseNotEnough");
}

}  // namespace skid::scenes
