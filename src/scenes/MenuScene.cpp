// The main menu "0_MenuScene": balances, the Play way in, settings with the sound switch,
// the welcome popup of a first start and the video offer of every later one.
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "replay/ReplayWatch.h"
#include "results/RecordsPage.h"
#include "scenes/RecordsPageUi.h"
#include "scenes/Scenes.h"
#include "scenes/SettingsPageUi.h"
#include "scenes/UiKit.h"
#include "shell/MenuHandler.h"
#include "shell/SceneMusic.h"

namespace skid::scenes {

using namespace ui;

namespace {
constexpr int kLevelCount = 25;  // the levels the level page offers
}

// The order matters in places: the handler object comes first because the buttons bind to it, and
// links to pages built later are made near the end. Positions are on a 1280 by 720 layout, a
// child's measured from its parent's top left corner.
void buildMenuScene(Engine& e) {
    // Starts from the defaults so that no setting of the scene before carries over; the lines
    // below change just the sky, the fog colour and the fog switch.
    renderSettings(e) = RenderSettings{};
    // A screen of pictures: what a wide window shows beyond them is dark, not sky.
    renderSettings(e).sky = renderSettings(e).fogColor = colour::Night;
    renderSettings(e).fog = true;
    SceneObject* cam = e.createObject("mycamera");
    cam->addComponent<Camera>()->background = colour::Night;
    cam->addComponent<AudioListener>();

    SceneObject* handlerObj = e.createObject("MenuHandler");
    handlerObj->addComponent<SceneMusic>();
    auto* menu = handlerObj->addComponent<MenuHandler>();
    menu->mycamera = cam;
    // The component and method go in as text, so the compiler does not check them: renaming a
    // MenuHandler method means changing its string here too.
    auto bind = [&](Button* b, const char* op) { b->onClick.bind(handlerObj, "MenuHandler", op); };

    SceneObject* c = canvas(e, "Canvas");
    fill(e, "Backdrop", c, colour::Picture, sprite::Backdrop);

    // The main page.
    SceneObject* page = box(e, "menuPage", c, 0, 0, 1280, 720);
    label(e, "Title", page, 0, 110, 1280, 130, "SKIDLINE", 110, TextAlign::Center, colour::Accent);
    label(e, "Subtitle", page, 0, 235, 1280, 50, "street drift & racing", 30);
    bind(mainAction(button(e, "PlayBtn", page, 460, 330, 360, 130, "PLAY", colour::Green, 64)),
         "PlayBtnClicked");
    bind(iconButton(e, "SettingsBtn", page, 30, 30, 90, sprite::Gear), "SettingsBtnClicked");
    // Three buttons 110 wide, 185 apart: they run from 400 to 880, which centres the row on 640.
    bind(iconButton(e, "AchieveBtn", page, 400, 540, 110, sprite::Trophy), "AchieveBtnClicked");
    bind(iconButton(e, "LeaderBtn", page, 585, 540, 110, sprite::Flag), "LeaderBtnClicked");
    bind(iconButton(e, "RateBtn", page, 770, 540, 110, sprite::Star), "RateBtnClicked");
    menu->menuPage = page;

    // The balances sit top right on every page.
    menu->Totalcoins = balance(e, "Totalcoins", c, 820, 30, sprite::Coin, colour::Gold);
    menu->Totalgems = balance(e, "Totalgems", c, 1045, 30, sprite::Gem, Color::hex(0x55e0ff));

    // Settings.
    SceneObject* settings = box(e, "settingsPage", c, 0, 0, 1280, 720);
    SceneObject* sp =
        image(e, "SettingsPanel", settings, 340, 130, 600, 460, colour::Panel, sprite::Panel, 28);
    label(e, "SettingsTitle", sp, 0, 24, 600, 70, "SETTINGS", 50, TextAlign::Center, colour::Gold);
    label(e, "SoundLabel", sp, 60, 110, 260, 100, "Sound", 40, TextAlign::Left);
    // The two sound buttons share one spot. Each is named for what a press asks for, while its
    // picture shows the present state: soundOnBtn carries the grey sound-off picture.
    Button* on = iconButton(e, "soundOnBtn", sp, 400, 105, 110, sprite::SoundOff, colour::Grey);
    Button* off = iconButton(e, "soundOffBtn", sp, 400, 105, 110, sprite::SoundOn, colour::Green);
    // As built, one of the pair is hidden, so both carry the mark and whichever is up has it.
    on->focusFirst = off->focusFirst = true;
    bind(on, "SoundOnBtnClicked");
    bind(off, "SoundOffBtnClicked");
    // The page is built as if sound is on; MenuHandler gets both objects so that it can swap them.
    on->object()->setActive(false);
    menu->soundOnBtn = on->object();
    menu->soundOffBtn = off->object();
    // No click is bound here: openSettingsFrom does it below, once the page it opens exists.
    Button* more = button(e, "MoreSettingsBtn", sp, 120, 232, 360, 80, "CONTROLS & MORE", colour::Blue, 30);
    bind(backButton(button(e, "Settings_BackBtn", sp, 180, 340, 240, 90, "BACK", colour::Accent)),
         "Settings_BackBtnClicked");
    settings->setActive(false);
    menu->settingsPage = settings;

    // Popups.
    SceneObject* panel = nullptr;
    // popup returns the whole popup and points panel at the card inside it: contents go on panel,
    // hiding acts on the returned object. The next popup call reuses panel, so this one's contents
    // must be finished before it.
    SceneObject* welcome = popup(e, "Welcomepopup", c, 660, 420, "Welcome, driver!", &panel);
    label(e, "WelcomeText", panel, 40, 110, 580, 80, "A starter gift for your first garage:", 30);
    image(e, "WelcomeCoin", panel, 200, 195, 70, 70, colour::Gold, sprite::Coin, 0);
    label(e, "WelcomeAmount", panel, 280, 195, 200, 70, "1000", 52, TextAlign::Left, colour::Gold);
    bind(mainAction(button(e, "WelcomeClaimBtn", panel, 210, 300, 240, 90, "CLAIM", colour::Green)),
         "welcomecoinclaim");
    welcome->setActive(false);
    menu->Welcomepopup = welcome;

    SceneObject* watch = popup(e, "Watchpopup", c, 700, 440, "Free coins & gems", &panel);
    label(e, "WatchText", panel, 40, 105, 620, 60, "Watch a short video and get", 30);
    image(e, "WatchCoin", panel, 140, 175, 64, 64, colour::Gold, sprite::Coin, 0);
    label(e, "WatchCoins", panel, 210, 175, 150, 64, "5000", 44, TextAlign::Left, colour::Gold);
    image(e, "WatchGem", panel, 380, 175, 64, 64, Color::hex(0x55e0ff), sprite::Gem, 0);
    label(e, "WatchGems", panel, 450, 175, 120, 64, "15", 44, TextAlign::Left, Color::hex(0x55e0ff));
    bind(mainAction(button(e, "WatchBtn", panel, 210, 300, 280, 96, "WATCH", colour::Green)),
         "watchpopupcoinclaim");
    Button* close = backButton(iconButton(e, "closebtn", panel, 618, 6, 76, sprite::Close, colour::Red));
    bind(close, "closevideopopupu");
    // Hidden apart from its popup, so activating Watchpopup does not bring the close button with
    // it; closebtn has to be activated too.
    close->object()->setActive(false);
    menu->closebtn = close->object();
    watch->setActive(false);
    menu->Watchpopup = watch;

    // Over the settings panel: controls, sound levels, camera, HUD and display.
    openSettingsFrom(more->object(), buildSettingsPage(e, c));

    // The leaderboard button's local records.
    RecordsPage* records = buildRecordsPage(e, c, kLevelCount);
    records->menuPage = page;
    menu->recordsPage = records->object();

    menu->loadingPage = loadingScreen(e, "loadingPage", c);
    // The records page was built before the loading page existed, so it gets its link here.
    records->loadingPage = menu->loadingPage;
    // Back from watching one of its replays: the records page again.
    if (ReplayWatch::returningTo(ReplayWatch::kRecordsPage)) {
        // buildRecordsPage leaves its page hidden and the main page is built showing, so both are
        // switched.
        page->setActive(false);
        records->object()->setActive(true);
    }
    // Keep this after the last page: anything added to the canvas below it would not be there when
    // it runs.
    followEdges(c);
}

}  // namespace skid::scenes
