// The start scene (build index 0): the splash, the persistent ad manager with its bridge,
// the sound holder, the reminder schedule, and the three start-scene popups.
#include <cctype>
#include <string>

#include "content/DataFiles.h"
#include "content/SoundTable.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "scenes/AdScreens.h"
#include "scenes/Scenes.h"
#include "scenes/UiKit.h"
#include "shell/AdManager.h"
#include "shell/AdServiceBridge.h"
#include "shell/NotificationManager.h"
#include "shell/PlaySettings.h"
#include "shell/Sound_Manager.h"
#include "shell/UiMotion.h"
#include "shell/XMLMenu.h"
#include "shell/rate.h"

namespace skid::scenes {

using namespace ui;

namespace {

// Letters, digits and hyphens in dot-separated labels, with an optional ":port": nothing
// that could change the address's path, query or authority.
bool isHostName(const std::string& host) {
    // Without a colon the whole input is the name.
    std::string name = host;
    // The last colon splits off the port. An earlier one stays in the name and fails the character
    // check: "a:1:80" leaves the name "a:1".
    if (size_t colon = host.rfind(':'); colon != std::string::npos) {
        std::string port = host.substr(colon + 1);
        // The digit and length tests must come before std::stoi, which throws on text without a
        // number or on one too large for int. Five digits give at most 99999, so 70000 gets as far
        // as the range test and is refused there.
        if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos ||
            std::stoi(port) == 0 || std::stoi(port) > 65535)
            return false;
        name = host.substr(0, colon);
    }
    // 253 characters for a name and 63 for a label are the limits of DNS.
    if (name.empty() || name.size() > 253) return false;
    size_t start = 0;
    // Takes one label per round. "a.b" gives "a", then "b" with no dot left, and passes. "a."
    // leaves an empty last label and is refused, as are "a..b" and ".a".
    while (true) {
        size_t end = name.find('.', start);
        std::string label = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
        for (char c : label)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

// Makes one child AudioSource for each row of the table, then hands the sources to Sound_Manager
// through the member pointers in the rows. A new sound needs a field in Sound_Manager and a row
// here.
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
    // The sources are made before the manager component exists, so each is kept with its target
    // field until it can be assigned.
    std::vector<std::pair<Handle<AudioSource> Sound_Manager::*, AudioSource*>> wired;
    for (const Cue& c : cues) {
        auto* src = e.createObject(c.name, holder)->addComponent<AudioSource>();
        src->clip = c.clip;
        src->loop = c.loop;
        // The table is looked up by the source's name, such as "Sound_menu", not by the clip's
        // name "menu_loop".
        SoundTable::get(c.name).applyTo(*src);
        wired.emplace_back(c.field, src);
    }
    auto* sm = holder->addComponent<Sound_Manager>();
    for (auto& [field, src] : wired) sm->*field = src;
    PlaySettings::applyLevels();  // the stored levels, before the menu's music starts
}

// Builds three popups and leaves each inactive. `panel` is reused: every popup() call points it at
// the new popup's panel, so widgets must be added before the next call. Only the rating popup is
// returned; the caller finds the other two by name.
SceneObject* buildWelcomePopups(Engine& e, SceneObject* canvas, AdManager& ads) {
    SceneObject* panel = nullptr;
    SceneObject* welcome = popup(e, "Welcomepopup", canvas, 640, 400, "Welcome to Skidline!", &panel);
    // The amount is only caption text; nothing in this function grants coins, the claim button
    // just calls the manager.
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
    // Starts hidden. The rate component receives the button in `closebtn`, which is why the
    // component is added after the button is made.
    Button* close = iconButton(e, "closebtn", panel, 563, 4, 76, sprite::Close, colour::Red);
    close->onClick.bind(ratePopup, "rate", "callrateclose");
    close->object()->setActive(false);
    ratePopup->addComponent<rate>()->closebtn = close->object();
    ratePopup->setActive(false);
    return ratePopup;
}

}  // namespace

// Creates the ad manager from ads.json, with its bridge and ad screens under the same object, and
// then the sound manager. The caller still has to fill in the manager's popups and loading image,
// since those belong to the scene.
AdManager* buildShellManagers(Engine& e) {
    JsonFile adsFile = loadDataFile("ads.json");
    JsonValue cfg = adsFile.root();
    SceneObject* adObject = e.createObject("AdManager");
    auto* ads = adObject->addComponent<AdManager>();
    ads->PackageName = cfg.optionalField<std::string>("packageName", "");
    // A missing storeHost leaves this empty and skips the check below. One that is present but
    // empty is checked and refused, because isHostName accepts no empty name.
    ads->StoreHost = cfg.optionalField<std::string>("storeHost", "");
    // The host goes into the store's address as it is: it must be a plain host name.
    if (cfg.has("storeHost") && !isHostName(ads->StoreHost))
        cfg.at("storeHost").fail("expected a host name such as store.example.com");
    ads->DeveloperId = cfg.optionalField<std::string>("developerId", "");
    e.createObject("AdServiceBridge", adObject)->addComponent<AdServiceBridge>()->applicationKey =
        cfg.optionalField<std::string>("applicationKey", "");
    buildAdScreens(e, adObject);
    buildSoundManager(e);
    return ads;
}

void buildStartScene(Engine& e) {
    // The reset comes first: done later, it would wipe the colours and fog set below.
    renderSettings(e) = RenderSettings{};
    // A screen of pictures: what a wide window shows beyond them is dark, not sky.
    renderSettings(e).sky = renderSettings(e).fogColor = colour::Night;
    renderSettings(e).fog = true;
    e.createObject("Main Camera")->addComponent<Camera>()->background = colour::Night;

    // The persistent managers first: the splash reaches the menu through AdManager.
    AdManager* ads = buildShellManagers(e);

    JsonFile remindersFile = loadDataFile("notifications.json");
    JsonValue reminders = remindersFile.root();
    // Without a "reminders" array the list stays as the component made it. An entry that lacks a
    // field is still added, with an empty message or a delay of 0 hours.
    auto* notes = e.createObject("NotificationManager")->addComponent<NotificationManager>();
    notes->_gameName = reminders.optionalField<std::string>("title", "Test");
    if (reminders.has("reminders"))
        for (const JsonValue& r : reminders.array("reminders"))
            notes->_notifications.push_back(
                {r.optionalField<std::string>("message", ""), r.optionalField("delayHours", 0)});

    // The canvas object also carries the XMLMenu component, which is given the splash image once
    // that is built.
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

    // This and the popup fields below are filled here because buildShellManagers runs before the
    // canvas exists.
    ads->loadingimage = loadingScreen(e, "loadingimage", c);

    SceneObject* ratePopup = buildWelcomePopups(e, c, *ads);
    // These names must match the ones given in buildWelcomePopups letter for letter, including
    // "Welcomebackpoup".
    ads->Welcomepopup = e.find("Welcomepopup", true);
    ads->Welcomebackpoup = e.find("Welcomebackpoup", true);
    ads->Ratepopup = ratePopup;
    // Runs last because it re-anchors what the canvas already holds; widgets added afterwards
    // would keep their 1280-wide layout.
    followEdges(c);
}

}  // namespace skid::scenes
