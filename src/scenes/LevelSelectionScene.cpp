// The mode and level selection "0_LevelSelection": three mode cards, then a scrolling page of
// level icons with their lock images.
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/FitWidth.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/ScrollRect.h"
#include "replay/ReplayWatch.h"
#include "replay/ReplaysList.h"
#include "scenes/BuildList.h"
#include "scenes/Scenes.h"
#include "scenes/UiKit.h"
#include "selection/LevelSelectionHandler.h"
#include "shell/SceneMusic.h"

namespace skid::scenes {

using namespace ui;

namespace {
constexpr int kLevels = 25;
constexpr float kIconStep = 220, kIconSize = 180;
constexpr int kReplayRows = 60;  // more than the store keeps: a best per level and the latest runs
constexpr float kReplayRowH = 86;

// The popup of kept replays over the level page.
ReplaysList* buildReplaysList(Engine& e, SceneObject* c) {
    SceneObject* panel = nullptr;
    SceneObject* pop = popup(e, "replaysList", c, 900, 620, "REPLAYS", &panel);
    auto* list = pop->addComponent<ReplaysList>();
    list->returnScene = kLevelSelection;
    SceneObject* view =
        image(e, "ReplaysView", panel, 30, 90, 840, 400, Color{0, 0, 0, 0.25f}, sprite::Panel, 18);
    view->addComponent<RectMask>();
    SceneObject* content = box(e, "ReplaysContent", view, 0, 0, 840, kReplayRowH * kReplayRows + 8);
    for (int i = 0; i < kReplayRows; ++i) {
        const std::string n = std::to_string(i + 1);
        SceneObject* row = image(e, "ReplayRow" + n, content, 6, 4 + kReplayRowH * float(i), 828,
                                 kReplayRowH - 8, Color{1, 1, 1, i % 2 ? 0.1f : 0.06f}, sprite::Panel, 14);
        row->getComponent<Image>()->raycastTarget = false;  // a drag on a row scrolls the list
        ReplaysList::Row r;
        r.row = row;
        r.level = label(e, "ReplayLevel" + n, row, 14, 0, 230, kReplayRowH - 8, "", 28, TextAlign::Left,
                        colour::Gold);
        r.time = label(e, "ReplayTime" + n, row, 250, 0, 200, kReplayRowH - 8, "", 30, TextAlign::Left);
        r.car = label(e, "ReplayCar" + n, row, 456, 0, 200, kReplayRowH - 8, "", 26, TextAlign::Left);
        Button* watch = button(e, "ReplayWatchBtn" + n, row, 664, 3, 156, 72, "WATCH", colour::Green, 28);
        watch->onClick.bind(pop, "ReplaysList", "Watch", i);
        r.watch = watch;
        list->rows.push_back(r);
    }
    auto* scroll = view->addComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    list->emptyText = label(e, "ReplaysEmpty", view, 20, 140, 800, 120,
                            "No replays yet: every level you finish or fail is kept here.", 30);
    list->message =
        label(e, "ReplaysMessage", panel, 30, 494, 840, 36, "", 24, TextAlign::Center, colour::Red);
    Button* close =
        backButton(button(e, "Replays_CloseBtn", panel, 340, 530, 220, 76, "CLOSE", colour::Grey));
    close->onClick.bind(pop, "ReplaysList", "Close");
    list->closeBtn = close;
    pop->setActive(false);
    return list;
}
}  // namespace

void buildLevelSelection(Engine& e) {
    renderSettings(e) = RenderSettings{};
    // A screen of pictures: what a wide window shows beyond them is dark, not sky.
    renderSettings(e).sky = renderSettings(e).fogColor = colour::Night;
    renderSettings(e).fog = true;
    e.createObject("Main Camera")->addComponent<Camera>()->background = colour::Night;
    SceneObject* handlerObj = e.createObject("LevelSelectionHandler");
    handlerObj->addComponent<SceneMusic>();
    auto* sel = handlerObj->addComponent<LevelSelectionHandler>();
    sel->TotalLevelNo = kLevels;
    auto named = [&](Button* b) {
        b->onClick.bind(handlerObj, "LevelSelectionHandler", "OnButtonClick", b->object()->name());
    };

    SceneObject* c = canvas(e, "Canvas");
    fill(e, "Backdrop", c, colour::Picture, sprite::Backdrop);
    sel->totalCoinsText = balance(e, "totalCoinsText", c, 820, 30, sprite::Coin, colour::Gold);
    sel->totalGemsText = balance(e, "totalGemsText", c, 1045, 30, sprite::Gem, Color::hex(0x55e0ff));

    // The level page comes first so that the mode page, when shown again, draws over it.
    SceneObject* levels = box(e, "levelSelectionPage", c, 0, 0, 1280, 720);
    label(e, "LevelTitle", levels, 0, 100, 1280, 80, "SELECT LEVEL", 56, TextAlign::Center, colour::Gold);
    SceneObject* view =
        image(e, "LevelScroll", levels, 50, 200, 1180, 320, Color{0, 0, 0, 0.25f}, sprite::Panel, 24);
    view->addComponent<RectMask>();
    SceneObject* content = box(e, "LevelContent", view, 0, 0, kIconStep * kLevels + 20, 320);
    for (int n = 1; n <= kLevels; ++n) {
        float x = 20 + kIconStep * float(n - 1);
        std::string num = std::to_string(n);
        Button* icon = button(e, "Level" + num, content, x, 70, kIconSize, kIconSize, num, colour::Blue, 64);
        icon->onClick.bind(handlerObj, "LevelSelectionHandler", "LevelIconClicked", n);
        SceneObject* lock =
            image(e, "Lock" + num, icon->object(), 0, 0, kIconSize, kIconSize, Color{0.05f, 0.07f, 0.12f, 1},
                  sprite::Panel, kIconSize * 0.3f);  // opaque: no faint digit under it
        image(e, "LockIcon" + num, lock, 60, 22, 60, 76, colour::Gold, sprite::Lock, 0)
            ->getComponent<Image>()
            ->raycastTarget = false;
        label(e, "LockNumber" + num, lock, 0, 104, kIconSize, 60, num, 44, TextAlign::Center,
              Color{1, 1, 1, 0.8f});  // which level it is, locked or not
        lock->addComponent<Button>()->onClick.bind(handlerObj, "LevelSelectionHandler",
                                                   "LevelLockIconClicked");
        sel->lockImg.emplace_back(lock);
        sel->LockImages.emplace_back(lock);
    }
    SceneObject* barObj =
        image(e, "myScrollBar", levels, 50, 540, 1180, 36, Color{1, 1, 1, 0.15f}, sprite::Panel, 18);
    reach(e, barObj, 18, 18);  // a finger's height, between the strip and the buttons
    auto* bar = barObj->addComponent<ScrollBar>();
    bar->size = 1180.0f / (kIconStep * kLevels + 20);
    auto* scroll = view->addComponent<ScrollRect>();
    scroll->content = content;
    scroll->scrollbar = bar;
    sel->myScrollBar = bar;
    named(backButton(button(e, "LS_BackBtn", levels, 30, 610, 220, 80, "BACK", colour::Grey)));
    Button* unlock =
        button(e, "WatchToUnlockBtn", levels, 880, 610, 370, 80, "UNLOCK NEXT", colour::Green, 30);
    unlock->onClick.bind(handlerObj, "LevelSelectionHandler", "wathtounlocklevel");
    image(e, "WatchToUnlockIcon", unlock->object(), 16, 16, 48, 48, colour::Text, sprite::Video, 0)
        ->getComponent<Image>()
        ->raycastTarget = false;
    Button* replaysBtn = button(e, "ReplaysBtn", levels, 480, 610, 320, 80, "REPLAYS", colour::Blue, 30);
    ReplaysList* replays = buildReplaysList(e, levels);  // last: over the page's buttons
    replaysBtn->onClick.bind(replays->object(), "ReplaysList", "Open");
    levels->setActive(false);
    sel->levelSelectionPage = levels;

    // The mode page: three large cards.
    SceneObject* modes = box(e, "modeSelectionPage", c, 0, 0, 1280, 720);
    label(e, "ModeTitle", modes, 0, 100, 1280, 80, "CHOOSE A MODE", 56, TextAlign::Center, colour::Gold);
    struct Card {
        const char* name;
        const char* title;
        const char* text;
        const char* art;
        Color color;
        bool video;
    };
    const Card cards[] = {
        {"FreeMode", "FREE ROAM", "Open city, speed traps\nand four events", sprite::Road, colour::Blue,
         true},
        {"TrafficMode", "TRAFFIC", "Weave through\nbusy streets", sprite::Traffic, colour::Red, true},
        {"LevelsMode", "LEVELS", "Beat the clock\ncheckpoint by checkpoint", sprite::Flag, colour::Green,
         false},
    };
    // One row, shrunk as a whole where the canvas is too narrow for it.
    SceneObject* row = box(e, "ModeCards", modes, 95, 200, 1090, 380);
    row->addComponent<FitWidth>();
    for (int i = 0; i < 3; ++i) {
        const Card& k = cards[i];
        float x = 380 * float(i);
        Button* b = button(e, k.name, row, x, 0, 330, 380, "", k.color);
        named(b);
        b->focusFirst = std::string(k.name) == "LevelsMode";
        image(e, std::string(k.name) + "Art", b->object(), 65, 30, 200, 150, colour::Text, k.art, 0)
            ->getComponent<Image>()
            ->raycastTarget = false;
        label(e, std::string(k.name) + "Title", b->object(), 0, 195, 330, 60, k.title, 44);
        label(e, std::string(k.name) + "Text", b->object(), 10, 255, 310, 80, k.text, 24);
        if (k.video)
            image(e, std::string(k.name) + "Video", b->object(), 270, 12, 48, 48, colour::Text, sprite::Video,
                  0)
                ->getComponent<Image>()
                ->raycastTarget = false;
    }
    named(backButton(button(e, "Mode_BackBtn", modes, 30, 610, 220, 80, "BACK", colour::Grey)));
    sel->modeSelectionPage = modes;
    // Back from watching one of the listed replays: the level page with its list.
    if (ReplayWatch::returningTo(ReplayWatch::kReplaysPage)) {
        LevelSelectionHandler::leveltype = LevelType::Levels;
        modes->setActive(false);
        levels->setActive(true);
        replays->object()->setActive(true);
    }

    // The tint over both pages fades in and out between them; it never takes a press.
    auto* tint = fill(e, "tintImg", c, Color{0, 0, 0, 1})->getComponent<Image>();
    tint->raycastTarget = false;
    sel->tintImg = tint;

    sel->loadingPage = loadingScreen(e, "loadingPage", c);
    followEdges(c);
    // The level strip and its bar keep their margins and show more levels on a wider canvas.
    spanX(view);
    spanX(barObj);
}

}  // namespace skid::scenes
