/*
 * Builds the two ad screens, a rewarded video and an interstitial card, on one canvas under the ad
 * object. It only lays things out: the AdPresenter added to the canvas root is given the times,
 * the texts and handles to the parts that change, and the buttons are bound to its operations by
 * name. Texts and times come from ads.json where it has them, else from the defaults given here.
 * Both screens are left hidden.
 */
#include "scenes/AdScreens.h"

#include "content/DataFiles.h"
#include "scenes/UiKit.h"
#include "shell/AdPresenter.h"

namespace skid::scenes {

using namespace ui;

namespace {

// A car in side view from a few boxes: it runs on the spot while the road slides under it.
SceneObject* heroCar(Engine& e, SceneObject* parent, Color paint) {
    // The parts below are placed relative to this box, so moving it moves the whole car.
    SceneObject* car = box(e, "AdHeroCar", parent, 440, 330, 400, 170);
    image(e, "AdHeroBody", car, 0, 60, 400, 70, paint, sprite::Panel, 22);
    image(e, "AdHeroCabin", car, 90, 10, 210, 70, paint, sprite::Panel, 30);
    image(e, "AdHeroGlass", car, 115, 22, 160, 44, Color{0.6f, 0.8f, 1, 0.9f}, sprite::Panel, 18);
    // A corner radius of 38 on a 76 by 76 square makes the wheel a circle.
    image(e, "AdHeroWheelBack", car, 40, 100, 76, 76, Color::hex(0x111111), sprite::Panel, 38);
    image(e, "AdHeroWheelFront", car, 284, 100, 76, 76, Color::hex(0x111111), sprite::Panel, 38);
    // The parts are direct children of the box, so one pass over them is enough to keep the car
    // from catching presses.
    for (const auto& o : car->children())
        if (auto* img = o->getComponent<Image>()) img->raycastTarget = false;
    return car;
}

}  // namespace

void buildAdScreens(Engine& e, SceneObject* adObject) {
    JsonFile cfg = loadDataFile("ads.json");
    // The section as a whole is optional, and so is each key in it; the lookups below work the
    // same on an empty object.
    const bool hasLook = cfg.root().has("presentation");
    // A file without the section shows the presentation with its shipped texts and times.
    JsonFile none = JsonFile::parse("{}", cfg.name());
    JsonValue look = hasLook ? cfg.root().object("presentation") : none.root();
    auto text = [&](const char* key, const char* fallback) {
        return look.optionalField<std::string>(key, fallback);
    };

    SceneObject* root = canvas(e, "AdScreens", 1000);  // over every scene's canvas
    root->setParent(adObject, false);
    auto* p = root->addComponent<AdPresenter>();
    // After the key come the default, then the lowest and highest value: 5 seconds, from 0.5 to
    // 60. The card's delay may be 0, the video's length may not.
    p->rewardedSeconds = look.optionalField("rewardedSeconds", 5.0, 0.5, 60.0);
    p->cardCloseAfter = look.optionalField("cardCloseAfter", 3.0, 0.0, 60.0);
    // The %d marks the place of the number, so a text given in the data file needs it as well.
    p->countdownText = text("countdown", "REWARD IN %d");
    p->cardCountdownText = text("cardCountdown", "CLOSE IN %d");

    // The rewarded video: a short drive along a night road.
    SceneObject* video = fill(e, "AdVideo", root, Color::hex(0x0b0f1e));
    p->VideoScreen = video;
    // The sky ends at 360 and the road begins at 470; the dark fill behind shows between them.
    image(e, "AdSky", video, 0, 0, 1280, 360, Color::hex(0x1d2850), sprite::Panel, 0)
        ->getComponent<Image>()
        ->raycastTarget = false;
    image(e, "AdRoad", video, 0, 470, 1280, 250, Color::hex(0x2a2d36), sprite::Panel, 0)
        ->getComponent<Image>()
        ->raycastTarget = false;
    // Dashes 180 wide start 336 apart, which leaves gaps of 156. The fifth starts at 1344, beyond
    // the 1280 wide layout, ready to slide in.
    for (int i = 0; i < 5; ++i) {
        SceneObject* dash = image(e, "AdRoadDash" + std::to_string(i), video, 336.0f * float(i), 580, 180, 18,
                                  colour::Gold, sprite::Panel, 9);
        dash->getComponent<Image>()->raycastTarget = false;
        p->VideoMovers.emplace_back(dash);
    }
    for (int i = 0; i < 4; ++i) {
        // Heights run 120, 180, 240 and 120 again. Subtracting the height from 470 stands each
        // tower on the road's upper edge.
        float hgt = 120.0f + 60.0f * float(i % 3);
        SceneObject* tower = image(e, "AdSkyline" + std::to_string(i), video, 420.0f * float(i), 470 - hgt,
                                   220, hgt, Color::hex(0x151c38), sprite::Panel, 6);
        tower->getComponent<Image>()->raycastTarget = false;
        p->VideoMovers.emplace_back(tower);
    }
    p->VideoHero = heroCar(e, video, colour::Accent);
    label(e, "AdVideoTitle", video, 0, 60, 1280, 110, text("title", "SKIDLINE"), 96, TextAlign::Center,
          colour::Accent);
    label(e, "AdVideoTagline", video, 0, 170, 1280, 60, text("tagline", "drift . race . customise"), 34);
    // Created empty; the presenter holds the label and the countdown pattern to fill it with.
    p->VideoCountdown = label(e, "AdVideoCountdown", video, 490, 640, 300, 56, "", 32);
    SceneObject* track =
        image(e, "AdVideoTrack", video, 0, 708, 1280, 12, Color{1, 1, 1, 0.2f}, sprite::Panel, 0);
    track->getComponent<Image>()->raycastTarget = false;
    // Lies exactly over the faint track, so the filled part reads as progress along it.
    auto* bar = image(e, "AdVideoProgress", video, 0, 708, 1280, 12, colour::Green, sprite::Panel, 0)
                    ->getComponent<Image>();
    bar->fillMethod = FillMethod::Horizontal;
    bar->raycastTarget = false;
    p->VideoProgress = bar;
    // The binding names the component on the root, where the AdPresenter sits, not one on the
    // button.
    backButton(iconButton(e, "AdSkipBtn", video, 1180, 20, 80, sprite::Close, colour::Grey))
        ->onClick.bind(root, "AdPresenter", "SkipVideo");
    // Under the title's row, so a narrow canvas's wide title never runs into it.
    label(e, "AdSkipHint", video, 880, 236, 380, 40, text("skipHint", "closing now pays nothing"), 22,
          TextAlign::Right, Color{1, 1, 1, 0.7f});
    video->setActive(false);

    // The interstitial: a card over a darkened game.
    SceneObject* card = fill(e, "AdCard", root, Color{0, 0, 0, 0.8f});
    p->CardScreen = card;
    // Centred in the 1280 by 720 layout: 240 is left on either side and 110 above and below.
    SceneObject* panel = image(e, "AdCardPanel", card, 240, 110, 800, 500, colour::Panel, sprite::Panel, 28);
    // Uses the same "title" key as the video, so one entry in the file changes both.
    label(e, "AdCardTitle", panel, 0, 60, 800, 110, text("title", "SKIDLINE"), 90, TextAlign::Center,
          colour::Accent);
    label(e, "AdCardText", panel, 40, 200, 720, 120, text("cardText", "New cars every week.\nKeep drifting!"),
          34);
    p->CardCountdown =
        label(e, "AdCardCountdown", panel, 0, 380, 800, 60, "", 30, TextAlign::Center, Color{1, 1, 1, 0.7f});
    // The one button on the card serves as both its main action and its way back.
    Button* close = mainAction(
        backButton(iconButton(e, "AdCardCloseBtn", panel, 700, 20, 80, sprite::Close, colour::Red)));
    close->onClick.bind(root, "AdPresenter", "CloseCard");
    p->CardCloseBtn = close->object();
    card->setActive(false);
    // Runs when the whole canvas is built, and before the movers are pinned to the left, so that
    // for them the pinning has the last word.
    followEdges(root);
    // The road's dashes and the skyline scroll past from the left edge (AdPresenter).
    for (const auto& m : p->VideoMovers) pinX(m.get(), 0);
}

}  // namespace skid::scenes
