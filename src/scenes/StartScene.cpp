// The start scene (build index 0): the splash, the persistent ad manager with its bridge,
// the sound holder, the reminder schedule, and the three start-scene popups.
#include "content/DataFiles.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "scenes/AdScreens.h"
#include "scenes/Scenes.h"
#include "scenes/UiKit.h"
#include "shell/AdManager.h"
#include "shell/AdServiceBridge.h"
#include "shell/NotificationManager.h"
#include "shell/Sound_Manager.h"
#include "shell/UiMotion.h"
#include "shell/XMLMenu.h"
#include "shell/rate.h"

namespace skid::scenes {

using namespace ui;

namespace {

void buildSoundManager(Engine& e) {
    SceneObject* holder = e.createObject("Sound_Manager");
    struct Cue {
        const char* name;
        const char* clip;
        bool loop;
        Handle<AudioSource> Sound_Manager::*field;
    };
    const Cue cues[] = {
        {"Sound_menu", "menu_loop", true, &Sound_Manager::Sound_menu},
        {"Sound_playarea", "play_loop", true, &Sound_Manager::Sound_playarea},
        {"Sound_Button", "button", false, &Sound_Manager::Sound_Button},
        {"Sound_BuyBtn", "buy", false, &Sound_Manager::Sound_BuyBtn},
        {"Sound_Checkpoint", "checkpoint", false, &Sound_Manager::Sound_Checkpoint},
        {"Sound_Fail", "fail", false, &Sound_Manager::Sound_Fail},
        {"Sound_Savepoint", "savepoint", false, &Sound_Manager::Sound_Savepoint},
        {"Sound_Win", "win", false, &Sound_Manager::Sound_Win},
    };
    std::vector<std::pair<Handle<AudioSource> Sound_Manager::*, AudioSource*>> wired;
    for (const Cue& c : cues) {
        auto* src = e.createObject(c.name, holder)->addComponent<AudioSource>();
        src->clip = c.clip;
        src->loop = c.loop;
        src->volume = c.loop ? 0.5f : 0.9f;
        wired.emplace_back(c.field, src);
    }
    auto* sm = holder->addComponent<Sound_Manager>();
    for (auto& [field, src] : wired) sm->*field = src;
}

SceneObject* buildWelcomePopups(Engine& e, SceneObject* canvas, AdManager& ads) {
    SceneObject* panel = nullptr;
    SceneObject* welcome = popup(e, "Welcomepopup", canvas, 640, 400, "Welcome to Skidline!", &panel);
    label(e, "WelcomeText", panel, 40, 110, 560, 120,
          "Here is a starter gift of 1000 coins.\nHit the streets!", 30);
    button(e, "WelcomeClaimBtn", panel, 200, 280, 240, 86, "CLAIM", colour::Green)
        ->onClick.bind(ads.object(), "AdManager", "welcomeclaim");
    welcome->setActive(false);

    SceneObject* back = popup(e, "Welcomebackpoup", canvas, 680, 420, "Welcome back!", &panel);
    label(e, "WelcomeBackText", panel, 40, 110, 600, 110,
          "Watch a short video for a bonus,\nor just carry on.", 30);
    button(e, "WelcomeBackClaimBtn", panel, 60, 290, 260, 86, "CONTINUE", colour::Grey)
        ->onClick.bind(ads.object(), "AdManager", "welcomebackclaim");
    button(e, "WelcomeBackVideoBtn", panel, 360, 290, 260, 86, "WATCH", colour::Green)
        ->onClick.bind(ads.object(), "AdManager", "welcomebackvideo");
    back->setActive(false);

    SceneObject* ratePopup = popup(e, "Ratepopup", canvas, 640, 400, "Enjoying Skidline?", &panel);
    label(e, "RateText", panel, 40, 110, 560, 110, "Tell other drivers with a rating!", 30);
    button(e, "RateNowBtn", panel, 200, 270, 240, 86, "RATE", colour::Accent)
        ->onClick.bind(ratePopup, "rate", "callRate");
    Button* close = iconButton(e, "closebtn", panel, 563, 4, 76, sprite::Close, colour::Red);
    close->onClick.bind(ratePopup, "rate", "callrateclose");
    close->object()->setActive(false);
    ratePopup->addComponent<rate>()->closebtn = close->object();
    ratePopup->setActive(false);
    return ratePopup;
}

}  // namespace

void buildStartScene(Engine& e) {
    renderSettings(e) = RenderSettings{};
    // A screen of pictures: what a wide window shows beyond them is dark, not sky.
    renderSettings(e).sky = renderSettings(e).fogColor = colour::Night;
    renderSettings(e).fog = true;
    e.createObject("Main Camera")->addComponent<Camera>()->background = colour::Night;

    // The persistent managers first: the splash reaches the menu through AdManager.
    nlohmann::json cfg = loadDataFile("ads.json");
    SceneObject* adObject = e.createObject("AdManager");
    auto* ads = adObject->addComponent<AdManager>();
    ads->PackageName = cfg.value("packageName", "");
    ads->StoreHost = cfg.value("storeHost", "");
    ads->DeveloperId = cfg.value("developerId", "");
    e.createObject("AdServiceBridge", adObject)->addComponent<AdServiceBridge>()->applicationKey =
        cfg.value("applicationKey", "");
    buildAdScreens(e, adObject);

    buildSoundManager(e);

    nlohmann::json reminders = loadDataFile("notifications.json");
    auto* notes = e.createObject("NotificationManager")->addComponent<NotificationManager>();
    notes->_gameName = reminders.value("title", "Test");
    if (reminders.contains("reminders") && reminders["reminders"].is_array())
        for (const auto& r : reminders["reminders"])
            if (r.is_object())
                notes->_notifications.push_back({r.value("message", ""), r.value("delayHours", 0)});

    SceneObject* c = canvas(e, "Canvas");
    auto* splash = c->addComponent<XMLMenu>();
    SceneObject* splashImage = fill(e, "splashimage", c, colour::Picture, sprite::Splash);
    // The title breathes and the tagline fades in while the splash waits.
    label(e, "SplashTitle", splashImage, 0, 230, 1280, 160, "SKIDLINE", 120, TextAlign::Center,
          colour::Accent)
        ->object()
        ->addComponent<UiMotion>()
        ->pulse = 0.035f;
    label(e, "SplashTagline", splashImage, 0, 390, 1280, 60, "drift . race . customise", 34)
        ->object()
        ->addComponent<UiMotion>()
        ->fadeIn = 1.2f;
    splash->splashimage = splashImage;

    ads->loadingimage = loadingScreen(e, "loadingimage", c);

    SceneObject* ratePopup = buildWelcomePopups(e, c, *ads);
    ads->Welcomepopup = e.find("Welcomepopup", true);
    ads->Welcomebackpoup = e.find("Welcomebackpoup", true);
    ads->Ratepopup = ratePopup;
}

}  // namespace skid::scenes
