// The gameplay scene's driving HUD and results panels, laid out for a phone held sideways
// (thumbs on the dashboard's pedals in the bottom corners, so the HUD keeps to the top and the
// right edge, with touch targets of 84 units) and readable on a desktop.
#include "scenes/GameplayHud.h"

#include "gameplay/BehaviourManager.h"
#include "gameplay/HudLook.h"
#include "gameplay/HudSlide.h"
#include "gameplay/Playarea.h"
#include "gameplay/VehicleCustomizerPanel.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "results/LevelComplete.h"
#include "results/Levelfail.h"
#include "results/PausePage.h"
#include "results/Prelevelfail.h"
#include "scenes/SettingsPageUi.h"
#include "scenes/UiKit.h"

namespace skid::scenes {

using namespace ui;

namespace {

const Color kGem = Color::hex(0x55e0ff);
const Color kChip = Color{0.05f, 0.07f, 0.12f, 0.62f};  // the HUD's translucent pills

// Wraps label() with centred text in the standard colour as defaults. The name matters as much as
// the text: buildHudLook finds several of these labels by name, and a few, such as
// completed_checkpoints, are not stored in Playarea at all, so renaming one can break a lookup
// that the compiler won't notice.
Text* named(Engine& e, const std::string& name, SceneObject* parent, float x, float y, float w, float h,
            const std::string& text, float size, TextAlign align = TextAlign::Center,
            Color c = colour::Text) {
    return label(e, name, parent, x, y, w, h, text, size, align, c);
}

// Binds a click by component type name and operation name, both plain strings, so a misspelling
// still compiles. The target has to be the object that carries that component: the HUD canvas for
// Playarea, the popup itself for LevelComplete, Levelfail and PausePage. It returns the button so
// that calls can be nested around the code that makes it.
Button* bindTo(Button* b, SceneObject* target, const char* type, const char* op, Value arg = {}) {
    b->onClick.bind(target, type, op, std::move(arg));
    return b;
}

// A result row of a results panel: caption on the left, the value text (named) on the right.
SceneObject* resultRow(Engine& e, SceneObject* panel, const std::string& name, const std::string& caption,
                       float y, const std::string& icon = "", Color iconColor = colour::Text) {
    // Both results panels are 820 wide, so a 520-wide row at 150 is centred: 150 + 520 + 150 =
    // 820. A panel of another width would need another x here.
    SceneObject* row =
        image(e, name + "Row", panel, 150, y, 520, 54, Color{1, 1, 1, 0.08f}, sprite::Panel, 16);
    // Without an icon the caption still starts at 64, so captions line up from row to row.
    if (!icon.empty()) image(e, name + "Icon", row, 12, 7, 40, 40, iconColor, icon, 0);
    named(e, name + "Caption", row, 64, 0, 240, 54, caption, 28, TextAlign::Left, Color{1, 1, 1, 0.8f});
    // Returns the value text's object, not the row, because the results components keep objects.
    // Both results panels use the same names ("driftTxt", "jumpTxt" and so on), so a search by
    // name over the whole scene could find the wrong panel's text; use the stored handles instead.
    return named(e, name, row, 300, 0, 200, 54, "", 32, TextAlign::Right, colour::Gold)->object();
}

// Stacks the left column downwards: time 16 to 88, checkpoints 96 to 154, the drift goal 162 to
// 224 with its figures, then two text lines ending at 282. The event finder that buildExtras adds
// starts at 290, so anything made taller here pushes into it.
void buildTopLeft(Engine& e, SceneObject* hud, Playarea& p) {
    SceneObject* time = image(e, "time_main", hud, 20, 16, 250, 72, kChip, sprite::Panel, 20);
    named(e, "TimerCaption", time, 14, 0, 80, 72, "TIME", 22, TextAlign::Left, Color{1, 1, 1, 0.7f});
    p.Timer = named(e, "Timer", time, 80, 0, 160, 72, " 00:00", 44, TextAlign::Left, colour::Gold);
    // The chip starts hidden, and its handle goes into Playarea, which needs it to switch the chip
    // on. The other optional parts of the HUD follow the same pattern.
    time->setActive(false);
    p.time_main = time;

    SceneObject* cps = image(e, "checkpoint_canvas", hud, 20, 96, 250, 58, kChip, sprite::Panel, 20);
    image(e, "CheckpointIcon", cps, 12, 9, 40, 40, colour::Accent, sprite::Flag, 0);
    // The passed count is right-aligned up to 130 and the total left-aligned from 138, so the two
    // meet at the slash however many digits each has.
    named(e, "completed_checkpoints", cps, 60, 0, 70, 58, "0", 36, TextAlign::Right);
    named(e, "total_checkpoints", cps, 138, 0, 100, 58, "/ 0", 32, TextAlign::Left, Color{1, 1, 1, 0.8f});
    cps->setActive(false);
    p.checkpoint_canvas = cps;

    // The drift goal, shown only on courses with a target: a bar towards it, with the stored
    // total and the target beneath.
    auto* bar = image(e, "driftslider", hud, 20, 162, 250, 28, Color{1, 1, 1, 0.18f}, sprite::Panel, 14)
                    ->addComponent<Slider>();
    // The slider serves as a progress bar: the player can't drag it, and its value moves in whole
    // points.
    bar->interactable = false;
    bar->wholeNumbers = true;
    SceneObject* goal = bar->object();
    named(e, "DriftGoalCaption", goal, 0, 30, 80, 32, "DRIFT", 20, TextAlign::Left, Color{1, 1, 1, 0.7f});
    // The goal's figures hang below the bar as its children, at y 30 under a height of 28, so
    // hiding the bar hides them too. The reached total ends at 150 and the target starts at 170,
    // with the slash in the 20 units between.
    p.TotalDrift_reached = named(e, "TotalDrift_reached", goal, 70, 30, 80, 32, "0", 24, TextAlign::Right);
    named(e, "DriftGoalSlash", goal, 150, 30, 20, 32, "/", 24);
    p.totaldrift_valve =
        named(e, "totaldrift_valve", goal, 170, 30, 80, 32, "0", 24, TextAlign::Left, colour::Gold);
    goal->setActive(false);

    p.totaljumpinair = named(e, "totaljumpinair", hud, 24, 228, 250, 28, "T_air 0", 20, TextAlign::Left);
    p.totalBonus_coinsdrift =
        named(e, "totalBonus_coinsdrift", hud, 24, 254, 250, 28, "ttlbnsdrft= 0", 20, TextAlign::Left);
}

// `pa` is the object carrying the Playarea component, to which the buttons bind; buildGameplayHud
// passes the HUD canvas for both `hud` and `pa`. The buttons run down one column at x 1176, ending
// 20 units from the right of a 1280-wide layout, with tops 94 apart: 12, 106, 200, 294.
// buildExtras carries on at 388.
void buildTopRight(Engine& e, SceneObject* hud, SceneObject* pa, Playarea& p) {
    SceneObject* gems = image(e, "Diamond_elements", hud, 950, 16, 212, 58, kChip, sprite::Panel, 29);
    image(e, "GemIcon", gems, 8, 5, 48, 48, kGem, sprite::Gem, 0);
    p.diamondcount = named(e, "diamondcount", gems, 62, 0, 140, 58, "gems: 0", 28, TextAlign::Left);
    p.Diamond_elements = gems;
    SceneObject* pop =
        image(e, "diamondpop", hud, 950, 80, 212, 48, Color{0.1f, 0.55f, 0.75f, 0.85f}, sprite::Panel, 24);
    named(e, "diamondpopText", pop, 0, 0, 212, 48, "+1 GEM", 28);
    pop->setActive(false);
    p.diamondpop = pop;

    // The right edge, under the right thumb's reach but clear of the pedals.
    // Back (Escape, a controller's B or Start) pauses, as this button does; confirm presses
    // none of these mid-drive.
    bindTo(unfocused(backButton(iconButton(e, "PauseBtn", hud, 1176, 12, 84, "pause", colour::Panel))), pa,
           "Playarea", "PauseBtnClicked");
    // The button is kept in a variable so that its price can be made a child of it and move and
    // hide with it.
    Button* save =
        bindTo(unfocused(iconButton(e, "savepointBtn", hud, 1176, 106, 84, sprite::Flag, colour::Blue)), pa,
               "Playarea", "Tosavepoint");
    // Its price beside it, to the left, so that it covers neither the flag nor the button.
    SceneObject* cost = image(e, "savepointCost", save->object(), -50, 27, 44, 30, kChip, sprite::Panel, 12);
    cost->getComponent<Image>()->raycastTarget = false;  // a label: a press beside the button is no press
    named(e, "savepointCostText", cost, 0, 0, 44, 30, "-1", 18, TextAlign::Center, kGem);
    Button* right =
        bindTo(unfocused(iconButton(e, "resetcarBtn", hud, 1176, 200, 84, sprite::Video, colour::Green)), pa,
               "Playarea", "resetcarbtn");
    // The car reset button is the only one of this column that Playarea gets a handle to; the rest
    // are reached through their click bindings.
    p.resetbtn = right->object();
    bindTo(unfocused(button(e, "helpBtn", hud, 1176, 294, 84, 84, "?", colour::Panel, 40)), pa, "Playarea",
           "show_help");
}

// Builds what appears in the middle of the view. The drift, jump and box labels start hidden, as
// does the event offer. `gm` is needed only for the offer's play buttons, which call the game
// manager and not Playarea.
void buildCentre(Engine& e, SceneObject* hud, SceneObject* gm, Playarea& p) {
    SceneObject* drift = box(e, "Drift_canvas", hud, 390, 96, 500, 80);
    p.Drift_canvas = drift;
    // Only the label is hidden, while the Drift_canvas box around it stays active. Both are
    // stored, so showing the drift score means switching on the label as well as keeping its
    // parent on.
    Text* dl = named(e, "DriftLabel", drift, 0, 0, 500, 80, "DRIFT 0", 56, TextAlign::Center, colour::Gold);
    dl->object()->setActive(false);
    p.DriftLabel = dl;
    // The bonus label is placed by its local position from the screen's centre.
    SceneObject* holder = box(e, "BonusHolder", hud, 0, 0, 1280, 720);
    // The label is created at 0, 0 and moved afterwards, so the position set below replaces this
    // one. The holder spans the full 1280 by 720, which is what makes its centre the screen's
    // centre.
    Text* bonus = named(e, "Bonus_coinsdrift", holder, 0, 0, 360, 56, "Bonus $ 0", 40, TextAlign::Center,
                        colour::Green);
    bonus->object()->addComponent<HudSlide>();
    bonus->object()->transform().localPosition = {0, 119, 0};
    bonus->object()->setActive(false);
    p.Bonus_coinsdrift = bonus;

    Text* jump =
        named(e, "JUmpinair", hud, 440, 290, 400, 70, "JUMP 0", 50, TextAlign::Center, colour::Accent);
    jump->object()->setActive(false);
    p.JUmpinair = jump;

    Text* boxes =
        named(e, "box_target", hud, 490, 20, 300, 60, "BOX: 0 / 0", 40, TextAlign::Center, colour::Gold);
    boxes->object()->setActive(false);
    p.box_target = boxes;

    // The event offer: shown while the car stands in an event volume.
    SceneObject* offer = image(e, "event_canvas", hud, 440, 330, 400, 150, Color{0.08f, 0.1f, 0.18f, 0.85f},
                               sprite::Panel, 24);
    p.eventname = named(e, "eventname", offer, 0, 8, 400, 56, "", 40, TextAlign::Center, colour::Gold);
    // One unit high, with empty text of size 1: it gives Playarea a text to hold without taking
    // any room in the offer.
    p.eventScore = named(e, "eventScore", offer, 0, 60, 400, 1, "", 1);
    const char* plays[] = {"driftplay", "timetrailplay", "parkourplay", "boxbreakplay"};
    // Pointers to Playarea's members, in the same order as `plays`, so that one loop can both name
    // a button and store it. The order also fixes the mode number: driftplay sends 1,
    // timetrailplay 2, parkourplay 3 and boxbreakplay 4. Reordering one array alone would file a
    // button under the wrong field.
    Handle<SceneObject> Playarea::*fields[] = {&Playarea::driftplay, &Playarea::timetrailplay,
                                               &Playarea::parkourplay, &Playarea::boxbreakplay};
    for (int i = 0; i < 4; ++i) {
        // The offer's main action, focusable only while the car stands in the volume
        // (Carcollisiondetector): confirm shares space and the controller's A with the
        // handbrake, and a handbrake on the move must never start an event.
        Button* b = bindTo(
            mainAction(unfocused(button(e, plays[i], offer, 80, 68, 240, 72, "PLAY", colour::Green, 36))), gm,
            "GameManager", "callmodes", i + 1);
        // All four buttons share one place in the offer, so each starts hidden and only the one
        // for the current event should be switched on.
        b->object()->setActive(false);
        p.*fields[i] = b->object();
    }
    offer->setActive(false);
    p.event_canvas = offer;
    // These four handles get empty or zero-size objects, so Playarea has something to refer to
    // although nothing of them appears on screen.
    p.RaMP_elements = box(e, "RaMP_elements", hud, 0, 0, 0, 0);
    p.RaMPcanvas_elements = box(e, "RaMPcanvas_elements", hud, 0, 0, 0, 0);
    p.capture_fade = box(e, "capture_fade", hud, 0, 0, 0, 0);
    p.nogemsText = named(e, "nogemsText", hud, 0, 0, 0, 0, "", 1);
}

void buildPopups(Engine& e, SceneObject* top, SceneObject* pa, Playarea& p) {
    // popup() writes the new panel here on each call and returns the popup as a whole. Contents go
    // on the panel, while the returned object is what gets hidden and stored. Since the variable
    // is reused, a popup's contents must be added before the next popup() call, or they land on
    // the wrong panel.
    SceneObject* panel = nullptr;
    // The black cover while an event moves the car.
    SceneObject* black = fill(e, "blackbg", top, Color{0, 0, 0, 1});
    named(e, "blackbgText", black, 0, 320, 1280, 80, "GET READY...", 48, TextAlign::Center, colour::Gold);
    black->setActive(false);
    p.blackbg = black;

    SceneObject* mission = popup(e, "missiondesc_obj", top, 780, 420, "MISSION", &panel);
    p.missiondesc = named(e, "missiondesc", panel, 40, 100, 700, 190, "", 32);
    // START is the main action but, unlike the help pages' CLOSE, not the back button, so back
    // doesn't press it. The free roam popup's button is set up alike and calls the same
    // Closemissionpop, which therefore has to serve both popups.
    bindTo(mainAction(button(e, "missionCloseBtn", panel, 250, 310, 280, 86, "START", colour::Green, 40)), pa,
           "Playarea", "Closemissionpop");
    mission->setActive(false);
    p.missiondesc_obj = mission;

    // The built-in title is left empty and freeroam_descr1 takes its place, so the heading can be
    // set while the game runs.
    SceneObject* roam = popup(e, "freeroamdesc_obj", top, 820, 440, "", &panel);
    p.freeroam_descr1 =
        named(e, "freeroam_descr1", panel, 0, 18, 820, 64, "", 44, TextAlign::Center, colour::Gold);
    p.freeroam_descr = named(e, "freeroam_descr", panel, 40, 100, 740, 200, "", 30);
    bindTo(mainAction(button(e, "roamCloseBtn", panel, 270, 330, 280, 86, "LET'S GO", colour::Green, 38)), pa,
           "Playarea", "Closemissionpop");
    roam->setActive(false);
    p.freeroamdesc_obj = roam;

    const char* pages[] = {"help1", "help2"};
    const char* texts[] = {
        "Pass every checkpoint gate before the timer runs out.\nSkid at speed to score drift; jumps score "
        "air "
        "time.\nThe flag returns you to your last checkpoint for a gem.",
        "Arrows or WASD drive, space is the handbrake.\nOn a touch screen: steer bottom left, gas, brake "
        "and\n"
        "handbrake bottom right. The video button rights your car."};
    // The first page has two buttons, the second only CLOSE. On the 820-wide panel the pair sits
    // at 140 and 440, leaving 140 at either side, and the single button at 290 is centred (290 +
    // 240 + 290). The page is then stored in help1 or help2 by the same index.
    for (int i = 0; i < 2; ++i) {
        SceneObject* page = popup(e, pages[i], top, 820, 420, i ? "CONTROLS" : "HOW TO PLAY", &panel);
        named(e, std::string(pages[i]) + "Text", panel, 40, 100, 740, 200, texts[i], 28);
        // NEXT calls the same show_help as the HUD's question mark, with no argument, so the click
        // itself doesn't say which page is wanted.
        if (i == 0)
            bindTo(button(e, "helpNextBtn", panel, 440, 316, 240, 80, "NEXT", colour::Blue, 34), pa,
                   "Playarea", "show_help");
        bindTo(mainAction(backButton(button(e, std::string(pages[i]) + "CloseBtn", panel, i ? 290 : 140, 316,
                                            240, 80, "CLOSE", colour::Grey, 34))),
               pa, "Playarea", "close_help");
        page->setActive(false);
        (i ? p.help2 : p.help1) = page;
    }

    // The trap's photo of the car shows under the result: no dimming, and the panel at the top.
    SceneObject* trap = popup(e, "speedcapture_obj", top, 640, 400, "SPEED TRAP", &panel);
    if (auto* back = trap->getComponent<Image>()) back->color = Color{0, 0, 0, 0};
    panel->getComponent<RectTransform>()->anchoredPosition.y = 20;
    p.speedKMPH = named(e, "speedKMPH", panel, 0, 96, 640, 100, "0 KMH", 64, TextAlign::Center, colour::Gold);
    p.reward_speedcapture = named(e, "reward_speedcapture", panel, 0, 200, 640, 60, "Reward : $ 0", 34);
    bindTo(mainAction(backButton(
               button(e, "speedContinueBtn", panel, 190, 290, 260, 84, "CONTINUE", colour::Green, 36))),
           pa, "Playarea", "Continue_speedcapture");
    trap->setActive(false);
    // Both handles refer to the same object, so hiding through one hides what the other points to.
    p.speedcapture_obj = trap;
    p.speedcapture_elements = trap;

    SceneObject* back = fill(e, "reset_pos", top, colour::Dim);
    named(e, "reset_posText", back, 0, 310, 1280, 100, "BACK TO YOUR SAVE POINT...", 48, TextAlign::Center,
          colour::Gold);
    back->setActive(false);
    p.reset_pos = back;

    // The announcements are plain full-screen fills with a text across the full width, without a
    // panel. Their colours appear again in buildHudLook as the standard palette, so a change here
    // has to be made there too.
    SceneObject* done = fill(e, "prelevelcomplete", top, Color{0.05f, 0.25f, 0.1f, 0.35f});
    named(e, "prelevelcompleteText", done, 0, 260, 1280, 140, "COMPLETE!", 110, TextAlign::Center,
          colour::Green);
    done->setActive(false);
    p.prelevelcomplete = done;

    SceneObject* failed = fill(e, "prelevelfail", top, Color{0.35f, 0.02f, 0.02f, 0.45f});
    named(e, "prelevelfailText", failed, 0, 120, 1280, 140, "FAILED", 110, TextAlign::Center, colour::Red);
    failed->setActive(false);
    p.prelevelfail = failed;
}

// The offer to keep driving after time runs out. Its own Prelevelfail component handles the
// button, and Playarea only holds the popup as a whole.
void buildContinueOffer(Engine& e, SceneObject* top, Playarea& p) {
    SceneObject* panel = nullptr;
    SceneObject* offer = popup(e, "prelevelfail_canvas", top, 560, 470, "TIME UP!", &panel);
    // A faint full ring lies under the accent one at the same place, so the part already emptied
    // stays visible as a track.
    image(e, "fillanimBack", panel, 190, 90, 180, 180, Color{1, 1, 1, 0.15f}, "ring", 0);
    auto* ring =
        image(e, "fillanim", panel, 190, 90, 180, 180, colour::Accent, "ring", 0)->getComponent<Image>();
    // Radial fill draws the ring as a sweep around its centre, so Prelevelfail can show a share of
    // the circle through the image's fill.
    ring->fillMethod = FillMethod::Radial360;
    named(e, "continueText", panel, 190, 90, 180, 180, "+30s", 44, TextAlign::Center, colour::Gold);
    named(e, "continueHint", panel, 20, 270, 520, 50, "Watch a video to keep driving", 28);
    auto* pre = offer->addComponent<Prelevelfail>();
    pre->fillanim = ring;
    mainAction(button(e, "watchContinueBtn", panel, 130, 340, 300, 90, "CONTINUE", colour::Green, 38))
        ->onClick.bind(offer, "Prelevelfail", "Onwatchclick");
    offer->setActive(false);
    p.prelevelfail_canvas = offer;
}

// The component sits on the popup, so its buttons bind to `lc`. The rows start at 180 and step by
// 60, the last ending at 414; the video button fills 430 to 520, and the bottom row starts right
// at 520. One more row would need the rest moved down.
void buildLevelComplete(Engine& e, SceneObject* top, Playarea& p) {
    SceneObject* panel = nullptr;
    SceneObject* lc = popup(e, "levelcomplete", top, 820, 640, "LEVEL COMPLETE", &panel);
    auto* c = lc->addComponent<LevelComplete>();
    SceneObject* score = box(e, "levelScore", panel, 260, 88, 300, 84);
    c->levelScoreTxt =
        named(e, "levelScoreTxt", score, 0, 0, 300, 84, "0", 64, TextAlign::Center, colour::Gold)->object();
    c->driftTxt = resultRow(e, panel, "driftTxt", "DRIFT", 180, sprite::Star, colour::Accent);
    c->jumpTxt = resultRow(e, panel, "jumpTxt", "AIR TIME", 240, sprite::Trophy, colour::Gold);
    c->cashCollectedTxt = resultRow(e, panel, "cashCollectedTxt", "CASH", 300, sprite::Coin, colour::Gold);
    c->gemsCollectedTxt = resultRow(e, panel, "gemsCollectedTxt", "GEMS", 360, sprite::Gem, kGem);
    c->totalcoins = balance(e, "lcTotalCoins", panel, 24, 100, sprite::Coin, colour::Gold)->object();
    c->totalgems = balance(e, "lcTotalGems", panel, 586, 100, sprite::Gem, kGem)->object();
    bindTo(backButton(button(e, "lcHomeBtn", panel, 40, 520, 220, 90, "HOME", colour::Grey, 36)), lc,
           "LevelComplete", "homebtnclick");
    Button* video = bindTo(
        button(e, "WatchVideoToDoubleCoinsBtn", panel, 290, 430, 240, 90, "x2 AWARD", colour::Blue, 34), lc,
        "LevelComplete", "watch2xreward");
    // Hidden until the offer applies. The handle is stored because the button has to be switched
    // on separately from the popup.
    video->object()->setActive(false);
    c->WatchVideoToDoubleCoinsBtn = video->object();
    bindTo(mainAction(button(e, "lcNextBtn", panel, 560, 520, 220, 90, "NEXT", colour::Green, 36)), lc,
           "LevelComplete", "nextclick");
    // Watching the run again; shown once it is recorded (bound with the replay viewer).
    button(e, "lcReplayBtn", panel, 300, 520, 220, 90, "REPLAY", colour::Blue, 34)
        ->object()
        ->setActive(false);
    c->SceneToLoad = "0_LevelSelection";
    c->scoreAry.push_back(0);  // entry 0 is never read
    // After the unused entry, the index is the level number: level 1 gets 1250, level 25 gets 1000
    // + 6250 = 7250. The list then has 26 entries, so adding a level 26 means raising this limit
    // as well.
    for (int level = 1; level <= 25; ++level) c->scoreAry.push_back(1000 + 250 * level);
    lc->setActive(false);
    p.levelcomplete = lc;
}

// Laid out like the level-complete panel but lower in height, with the rows starting at 100
// because there is no score above them. The bindings name "Levelfail", whose watch2xreward is a
// separate operation from the one LevelComplete has under the same name.
void buildLevelFail(Engine& e, SceneObject* top, Playarea& p) {
    SceneObject* panel = nullptr;
    SceneObject* lf = popup(e, "levelfail", top, 820, 600, "LEVEL FAILED", &panel);
    auto* f = lf->addComponent<Levelfail>();
    f->driftTxt = resultRow(e, panel, "driftTxt", "DRIFT", 100, sprite::Star, colour::Accent);
    f->jumpTxt = resultRow(e, panel, "jumpTxt", "AIR TIME", 160, sprite::Trophy, colour::Gold);
    f->cashCollectedTxt =
        resultRow(e, panel, "cashCollectedTxt", "CASH (NOT PAID)", 220, sprite::Coin, colour::Gold);
    f->gemsCollectedTxt = resultRow(e, panel, "gemsCollectedTxt", "GEMS", 280, sprite::Gem, kGem);
    // The button's own caption is empty because an icon and a separate text are laid over it: the
    // icon takes 18 to 66, and the text starts at 74.
    Button* video = bindTo(button(e, "lfWatchVideoBtn", panel, 240, 360, 340, 86, "", colour::Blue), lf,
                           "Levelfail", "watch2xreward");
    // The icon doesn't take presses, so a tap on it reaches the button underneath.
    image(e, "lfWatchVideoIcon", video->object(), 18, 19, 48, 48, colour::Text, sprite::Video, 0)
        ->getComponent<Image>()
        ->raycastTarget = false;
    named(e, "lfWatchVideoText", video->object(), 74, 0, 250, 86, "+2500 COINS", 34);
    bindTo(backButton(button(e, "lfHomeBtn", panel, 40, 480, 220, 90, "HOME", colour::Grey, 36)), lf,
           "Levelfail", "homebtnclick");
    bindTo(mainAction(button(e, "lfRetryBtn", panel, 560, 480, 220, 90, "RETRY", colour::Green, 36)), lf,
           "Levelfail", "retryclick");
    button(e, "lfReplayBtn", panel, 300, 480, 220, 90, "REPLAY", colour::Blue, 34)
        ->object()
        ->setActive(false);
    f->SceneToLoad = "0_CarSelection";
    lf->setActive(false);
    p.levelfail = lf;
}

void buildPausePage(Engine& e, SceneObject* top, Playarea& p) {
    SceneObject* panel = nullptr;
    SceneObject* page = popup(e, "pausePage", top, 900, 620, "PAUSED", &panel);
    auto* pp = page->addComponent<PausePage>();
    // PausePage stores these balances as texts, whereas the results components take the objects,
    // hence no object() call here.
    pp->totalCoinsText = balance(e, "pauseCoins", panel, 24, 20, sprite::Coin, colour::Gold);
    pp->totalGemsText = balance(e, "pauseGems", panel, 670, 20, sprite::Gem, kGem);
    // The run's figures on the left half; the settings take the right.
    auto row = [&](const char* name, const char* caption, float y) {
        // Makes one figure row and returns its value text. With 500 units from x 40 it ends at
        // 540, clear of the settings column at 590. The text gets the plain name and the helpers
        // get it with "Row" or "Caption" added, so the names stay distinct.
        SceneObject* r = image(e, std::string(name) + "Row", panel, 40, y, 500, 54, Color{1, 1, 1, 0.08f},
                               sprite::Panel, 16);
        named(e, std::string(name) + "Caption", r, 20, 0, 260, 54, caption, 28, TextAlign::Left,
              Color{1, 1, 1, 0.8f});
        return named(e, name, r, 280, 0, 200, 54, "", 32, TextAlign::Right, colour::Gold);
    };
    pp->distanceText = row("distanceText", "DISTANCE KM", 100);
    pp->driftText = row("driftText", "DRIFT", 160);
    pp->jumpText = row("jumpText", "AIR TIME", 220);
    // The handling list first: open, its rows (as tall as the dropdown, a finger high) reach
    // down over the units without leaving the screen.
    named(e, "handlingCaption", panel, 590, 96, 280, 40, "HANDLING", 24);
    SceneObject* dd = image(e, "m_Dropdown", panel, 590, 136, 280, 72, colour::Blue, sprite::Button, 18);
    named(e, "unitsCaption", panel, 590, 214, 280, 40, "SPEED UNITS", 24);
    // Both unit buttons share one operation and are told apart by the text argument. Their names
    // matter as well: buildHudLook finds "kmsBtn" and "miBtn" to put the check marks on them.
    Button* km = bindTo(button(e, "kmsBtn", panel, 590, 254, 136, 72, "KM/H", colour::Grey, 28), page,
                        "PausePage", "ConvertUnits", std::string("km"));
    Button* mi = bindTo(button(e, "miBtn", panel, 734, 254, 136, 72, "MPH", colour::Blue, 28), page,
                        "PausePage", "ConvertUnits", std::string("mi"));
    pp->kmsBtn = km->object();
    pp->miBtn = mi->object();
    auto* drop = dd->addComponent<Dropdown>();
    // A choice is known by its place in this list, so CarBehaviourSet depends on the order. Adding
    // a handling mode in the middle would shift those after it.
    drop->options = {"FUN", "DRIFT", "RACING", "SIMULATOR", "SEMI-ARCADE", "CUSTOM"};
    drop->onValueChanged.bind(page, "PausePage", "CarBehaviourSet");
    pp->m_Dropdown = drop;
    bindTo(button(e, "pauseCoinsBtn", panel, 40, 300, 250, 72, "+1000 COINS", colour::Accent, 28), page,
           "PausePage", "WatchVideoToEarnCoinsBtn");
    bindTo(button(e, "pauseGemsBtn", panel, 310, 300, 250, 72, "+1 GEM", colour::Accent, 28), page,
           "PausePage", "WatchVideoToEarnGems");
    // The best run's ghost, on or off (the caption says which).
    Button* ghost = bindTo(button(e, "ghostBtn", panel, 40, 392, 520, 72, "GHOST ON", colour::Blue, 28), page,
                           "PausePage", "ToggleGhost");
    // Takes the caption that button() made beneath the ghost button, so that PausePage can rewrite
    // it when the ghost is switched.
    pp->ghostText = ghost->object()->getComponentInChildren<Text>(true);
    bindTo(button(e, "pauseHomeBtn", panel, 40, 500, 250, 90, "HOME", colour::Grey, 36), page, "PausePage",
           "HomeBtnClcked");
    bindTo(button(e, "pauseRetryBtn", panel, 325, 500, 250, 90, "RETRY", colour::Blue, 36), page, "PausePage",
           "RetryBtnClicked");
    // CONTINUE is both the main action and the back button, so confirm and back alike resume the
    // run.
    bindTo(mainAction(backButton(
               button(e, "pauseContinueBtn", panel, 610, 500, 250, 90, "CONTINUE", colour::Green, 36))),
           page, "PausePage", "ContinueBtnclicked");
    // The settings page opens over the paused run (it works in unscaled time).
    Button* settings = button(e, "pauseSettingsBtn", panel, 590, 350, 280, 80, "SETTINGS", colour::Blue, 32);
    // The settings page is built on the popup canvas after the pause page, not inside the pause
    // panel, so it has the whole screen to itself.
    openSettingsFrom(settings->object(), buildSettingsPage(e, top));
    page->setActive(false);
    p.pausePage = page;
}

// The colour-blind-safe palette's colours and marks, and the larger text of the driving HUD.
void buildHudLook(Engine& e, SceneObject* hud) {
    // Works on finished objects found by name, so it has to run after the functions that build
    // them. The helpers use what they find straight away, so a renamed or removed object breaks
    // the scene's start. The `true` in find() takes in inactive objects, which is needed because
    // the announcements were hidden when they were built.
    auto* look = hud->addComponent<HudLook>();
    auto find = [&](const char* name) { return e.find(name, true); };
    auto mark = [&](const char* name, const char* parent, Rect r, const char* spriteName) {
        // The mark is placed in its parent's coordinates and starts hidden. It takes no presses,
        // which matters for the two that lie on the unit buttons.
        SceneObject* m = image(e, name, find(parent), r.x, r.y, r.w, r.h, colour::Text, spriteName, 0);
        m->getComponent<Image>()->raycastTarget = false;
        m->setActive(false);
        return m;
    };
    const Color blue = Color::hex(0x56b4e9), orange = Color::hex(0xe69f00);
    auto tint = [&](const char* name, Color standard, Color safe, SceneObject* m = nullptr) {
        SceneObject* o = find(name);
        // Prefers the object's text and falls back to its image, so one helper serves both the
        // lettering and the full-screen fills. Each entry pairs the standard colour with the safe
        // one and, where given, a mark that adds a shape to the colour.
        Graphic* g = o->getComponent<Text>();
        if (!g) g = o->getComponent<Image>();
        look->Tints.push_back({g, standard, safe, m});
    };
    // The mark is centred on the line of text: the text spans 260 to 400 with its middle at 330,
    // and the mark's is 275 + 55 = 330. The failed mark follows the same sum, 135 + 55 = 190,
    // against text from 120 to 260.
    tint("prelevelcompleteText", colour::Green, blue,
         mark("prelevelcompleteMark", "prelevelcomplete", {230, 275, 110, 110}, sprite::Check));
    // Only the hue changes: the alpha stays at 0.35, so the scene shows through as much as in the
    // standard palette. The failed cover keeps its 0.45 likewise.
    tint("prelevelcomplete", Color{0.05f, 0.25f, 0.1f, 0.35f}, Color{0.05f, 0.15f, 0.35f, 0.35f});
    tint("prelevelfailText", colour::Red, orange,
         mark("prelevelfailMark", "prelevelfail", {250, 135, 110, 110}, sprite::Close));
    tint("prelevelfail", Color{0.35f, 0.02f, 0.02f, 0.45f}, Color{0.35f, 0.2f, 0.0f, 0.45f});
    tint("Bonus_coinsdrift", colour::Green, blue);
    look->KmMark = mark("kmsMark", "kmsBtn", {4, 20, 32, 32}, sprite::Check);
    look->MiMark = mark("miMark", "miBtn", {4, 20, 32, 32}, sprite::Check);
    // Larger text covers the driving HUD alone: the popups live under the other canvas and keep
    // their fixed sizes, which their panels are laid out for.
    look->LargeTextRoot = hud;
}

// Free roam's finder, the clock and the repair video, under the top-left chips.
void buildExtras(Engine& e, SceneObject* hud) {
    // The finder and the clock are neither returned nor stored in Playarea; the object names are
    // the only link this function leaves to them, so keep the names when changing the layout.
    SceneObject* finder = image(e, "EventFinder", hud, 20, 290, 300, 70, kChip, sprite::Panel, 20);
    named(e, "nearestEvent", finder, 12, 4, 280, 32, "", 22, TextAlign::Left, colour::Gold);
    named(e, "nearestTrap", finder, 12, 34, 280, 32, "", 22, TextAlign::Left, colour::Text);
    SceneObject* clock = image(e, "clock", hud, 800, 16, 130, 58, kChip, sprite::Panel, 20);
    named(e, "timeText", clock, 0, 0, 130, 58, "12:00", 30, TextAlign::Center);
    // Takes the next place in the right-hand column, 294 + 94 = 388. The box carries the component
    // and the button sits inside it at 0, 0, so the click is bound to the box.
    SceneObject* repair = box(e, "VehicleCustomizerPanel", hud, 1176, 388, 84, 84);
    repair->addComponent<VehicleCustomizerPanel>();
    Button* fix =
        bindTo(unfocused(iconButton(e, "RepairBtn", repair, 0, 0, 84, sprite::Gear, colour::Accent)), repair,
               "VehicleCustomizerPanel", "RepairCar");
    (void)fix;
    // Beside the repair button and above the gas pedal, which stays armed (and takes
    // presses) even while it is hidden.
    SceneObject* handling = box(e, "BehaviourManager", hud, 1080, 392, 84, 84);
    handling->addComponent<BehaviourManager>();
    bindTo(unfocused(button(e, "behaviourToggleBtn", handling, 0, 0, 84, 84, "DR", colour::Panel, 30)),
           handling, "BehaviourManager", "SelectBehavior");
}

}  // namespace

// Creates the whole HUD and returns its Playarea, which belongs to the HUD canvas. `gameManager`
// needs a GameManager component by the time a play button is pressed, since the event offer calls
// it by name.
Playarea* buildGameplayHud(Engine& e, SceneObject& gameManager) {
    // Under the dashboard (sort order 10): the driving HUD. Above it: popups and panels, whose
    // dim backdrops keep the pedals from being pressed through them.
    SceneObject* hud = canvas(e, "Playarea", 5);
    SceneObject* top = canvas(e, "PlayareaPopups", 20);
    // Playarea is added before the builders run because each of them writes handles into it or
    // binds buttons to its object.
    auto* p = hud->addComponent<Playarea>();
    buildTopLeft(e, hud, *p);
    buildTopRight(e, hud, hud, *p);
    buildCentre(e, hud, &gameManager, *p);
    buildPopups(e, top, hud, *p);
    buildContinueOffer(e, top, *p);
    buildLevelComplete(e, top, *p);
    buildLevelFail(e, top, *p);
    buildPausePage(e, top, *p);
    buildExtras(e, hud);
    buildHudLook(e, hud);
    // The edge handling is applied last, once both canvases have their contents.
    followEdges(hud);
    followEdges(top);
    return p;
}

}  // namespace skid::scenes
