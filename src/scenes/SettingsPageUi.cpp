/*
 * Builds the full settings page: a popup with a column of tabs and, beside it, five sections laid
 * over the same area. The SettingsPage component sits on a holder object around the popup, and
 * buttons and sliders reach it by method name, often with an index. While building, the code
 * stores the tabs, sections, value texts and sliders in the component's fields, so those indexes
 * and the order of the rows have to agree. Value texts start empty, to be filled by the component.
 * openSettingsFrom joins a button elsewhere to the finished page.
 */
#include "scenes/SettingsPageUi.h"

#include "platform/core/ActionMap.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "scenes/UiKit.h"
#include "shell/PlaySettings.h"
#include "shell/SettingsPage.h"

namespace skid::scenes {

using namespace ui;

namespace {

// Narrow enough for the 4:3 canvas (960), so that nothing shrinks under a finger's 72 units.
constexpr float kPanelW = 940, kPanelH = 690;
// The tabs end at 220, so the section starts 16 units after them; 236 + 684 = 920 leaves 20 to the
// right edge of the 940 panel.
constexpr float kAreaX = 236, kAreaW = 684;  // the section's side of the panel
constexpr float kRowH = 84;

// Returns the button so that calls can be nested. Method names are text the compiler does not
// check, so rename them here and in SettingsPage together.
Button* bindPage(Button* b, SceneObject* holder, const char* op, Value arg = {}) {
    b->onClick.bind(holder, "SettingsPage", op, std::move(arg));
    return b;
}

// A caption on the left and a wide button on the right whose text shows the choice.
Text* choiceRow(Engine& e, SceneObject* section, SceneObject* holder, const std::string& name,
                const std::string& caption, float y, const char* op) {
    label(e, name + "Label", section, 10, y, 300, kRowH, caption, 30, TextAlign::Left);
    Button* b =
        bindPage(button(e, name + "Btn", section, 320, y + 4, 364, 76, "", colour::Blue, 28), holder, op);
    // The returned label lies on the button, whose own caption is empty; the caller stores it so
    // that the page can write the current choice there.
    return label(e, name + "Value", b->object(), 0, 0, 364, 76, "", 28);
}

void buildControls(Engine& e, SceneObject* section, SceneObject* holder, SettingsPage& page) {
    const auto& actions = e.input().actions().actions();
    SceneObject* view =
        image(e, "ControlsView", section, 0, 0, kAreaW, 470, Color{0, 0, 0, 0.2f}, sprite::Panel, 18);
    view->addComponent<RectMask>();
    // The actions, then a controller axis's tuning under its heading.
    constexpr float kHeadingH = 70;
    // The tuning rows start below the actions and the heading: with 10 actions, 4 + 84 * 10 + 70 =
    // 914.
    const float tuneY = 4 + kRowH * float(actions.size()) + kHeadingH;
    // The four extra rows are the axis button and the three sliders; another slider needs another
    // row here, or it falls outside the content.
    SceneObject* content = box(e, "ControlsContent", view, 0, 0, kAreaW, tuneY + kRowH * 4 + 8);
    for (size_t i = 0; i < actions.size(); ++i) {
        const ActionBinding& a = actions[i];
        const float y = 4 + kRowH * float(i);
        SceneObject* warn = image(e, "Conflict_" + a.name, content, 8, y + 24, 36, 36, Color::hex(0xffb000),
                                  sprite::Warning, 0);
        warn->getComponent<Image>()->raycastTarget = false;
        label(e, "Action_" + a.name, content, 50, y, 236, kRowH, a.label, 26, TextAlign::Left);
        // Rebind gets the action's place in the input's action list, and ActionRows is filled in
        // that same order, so one index serves both. The rows are made once, from the list as it
        // stands now.
        Button* b = bindPage(button(e, "Bind_" + a.name, content, 290, y + 4, 384, 76, "", colour::Blue, 22),
                             holder, "Rebind", int(i));
        Text* value = label(e, "Bind_" + a.name + "Value", b->object(), 8, 0, 368, 76, "", 22);
        // The warning image goes into the row as well, so that the page can show or hide it for
        // this action alone.
        page.ActionRows.push_back({a.name, b, value, warn->getComponent<Image>()});
    }
    label(e, "TuneHeading", content, 10, tuneY - kHeadingH + 10, 664, kHeadingH - 10,
          "Controller sticks and triggers", 26, TextAlign::Left, colour::Gold);
    label(e, "TuneAxisLabel", content, 50, tuneY, 236, kRowH, "Axis", 26, TextAlign::Left);
    Button* axis = bindPage(button(e, "TuneAxisBtn", content, 290, tuneY + 4, 384, 76, "", colour::Blue, 26),
                            holder, "NextAxis");
    page.AxisText = label(e, "TuneAxisValue", axis->object(), 0, 0, 384, 76, "", 26);
    // What the sliders reach: enough for any stick a player may own, fine enough to set by keys.
    struct Tune {
        const char* name;
        const char* caption;
        float low, high;
    } tunes[] = {{"TuneDeadZone", "Dead zone", 0.0f, 0.6f},
                 {"TuneGain", "Gain", 0.5f, 2.5f},
                 {"TuneCurve", "Curve", 0.5f, 2.5f}};
    // The loop runs to TuneCount but reads the table above: the two must have the same length and
    // order, since i also picks the slot in TuneRows and is what SetTuning receives.
    for (int i = 0; i < SettingsPage::TuneCount; ++i) {
        const float y = tuneY + kRowH * float(i + 1);
        label(e, std::string(tunes[i].name) + "Label", content, 50, y, 236, kRowH, tunes[i].caption, 26,
              TextAlign::Left);
        auto* s =
            image(e, tunes[i].name, content, 290, y + 6, 290, 72, Color{1, 1, 1, 0.16f}, sprite::Panel, 36)
                ->addComponent<Slider>();
        s->minValue = tunes[i].low;
        s->maxValue = tunes[i].high;
        // Bound to the release and not to each change, so SetTuning runs once a drag is over
        // instead of all along it.
        s->onRelease.bind(holder, "SettingsPage", "SetTuning", i);
        page.TuneRows[i] = {s, label(e, std::string(tunes[i].name) + "Value", content, 584, y, 96, kRowH, "",
                                     26, TextAlign::Right, colour::Gold)};
    }
    auto* scroll = view->addComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    // The hint and the reset button belong to the section, not to the scrolled content, and lie
    // below the 470 units of the view, so they stay in sight while the list moves.
    page.ControlsHint = label(e, "ControlsHint", section, 0, 478, 440, 96, "", 22, TextAlign::Left);
    bindPage(button(e, "ResetControlsBtn", section, 452, 484, 232, 80, "RESET ALL", colour::Grey, 28), holder,
             "ResetControls");
}

// Takes no holder, unlike the other builders: page.object() is that same object.
void buildSound(Engine& e, SceneObject* section, SettingsPage& page) {
    struct Level {
        const char* key;
        const char* name;
        const char* caption;
    } levels[] = {
        {PlaySettings::kMasterLevelKey, "Master", "Master"},
        {PlaySettings::kMusicLevelKey, "Music", "Music"},
        {PlaySettings::kEffectsLevelKey, "Effects", "Effects"},
        {PlaySettings::kEnginesLevelKey, "Engines", "Engines"},
        {PlaySettings::kUiLevelKey, "UiSound", "Menu sounds"},
    };
    // The 5 is the length of the table above and has to grow with it. SetLevel receives i, which
    // is also the row's place in LevelRows, so the table's order counts.
    for (int i = 0; i < 5; ++i) {
        const float y = 10 + 100 * float(i);
        label(e, std::string(levels[i].name) + "Label", section, 10, y, 200, kRowH, levels[i].caption, 30,
              TextAlign::Left);
        auto* s = image(e, std::string(levels[i].name) + "Level", section, 210, y + 6, 370, 72,
                        Color{1, 1, 1, 0.16f}, sprite::Panel, 36)
                      ->addComponent<Slider>();
        s->onRelease.bind(page.object(), "SettingsPage", "SetLevel", i);
        Text* value = label(e, std::string(levels[i].name) + "Percent", section, 584, y, 100, kRowH, "", 30,
                            TextAlign::Right, colour::Gold);
        page.LevelRows.push_back({levels[i].key, s, value});
    }
}

void buildCamera(Engine& e, SceneObject* section, SceneObject* holder, SettingsPage& page) {
    label(e, "CameraCaption", section, 10, 10, 674, 70,
          "The driving camera (the camera key steps through them)", 24, TextAlign::Left);
    for (int v = 0; v < 4; ++v) {
        // Two columns, filled row by row: v = 3 gives x = 10 + 344 = 354 and y = 100 + 130 = 230,
        // and the button ends at 684, the section's width.
        const float x = 10 + 344 * float(v % 2), y = 100 + 130 * float(v / 2);
        page.CameraButtons[v] = bindPage(
            button(e, "CameraView" + std::to_string(v), section, x, y, 330, 110, "", colour::Grey, 32),
            holder, "SetCamera", v);
        label(e, "CameraView" + std::to_string(v) + "Text", page.CameraButtons[v]->object(), 0, 0, 330, 110,
              "", 32);
    }
}

}  // namespace

SettingsPage* buildSettingsPage(Engine& e, SceneObject* canvas) {
    SceneObject* holder = e.createObject("SettingsPage", canvas);
    holder->addComponent<RectTransform>()->stretch();
    auto* page = holder->addComponent<SettingsPage>();
    SceneObject* panel = nullptr;
    SceneObject* pop = popup(e, "SettingsPagePopup", holder, kPanelW, kPanelH, "SETTINGS", &panel);
    // The component stays on the holder and just points at the popup, so the popup can be hidden
    // without switching off the object that Open is bound to.
    page->Page = pop;

    const char* tabs[] = {"CONTROLS", "SOUND", "CAMERA", "HUD", "DISPLAY"};
    const char* names[] = {"ControlsTab", "SoundTab", "CameraTab", "HudTab", "DisplayTab"};
    const char* sections[] = {"ControlsSection", "SoundSection", "CameraSection", "HudSection",
                              "DisplaySection"};
    // The three name tables follow the order of the SettingsPage section values, because i is both
    // the array slot and the argument of ShowSection. A sixth tab would end at 96 + 92 * 5 + 80 =
    // 636 and run into the back button at 586.
    for (int i = 0; i < SettingsPage::SectionCount; ++i) {
        page->Tabs[i] =
            bindPage(button(e, names[i], panel, 20, 96 + 92 * float(i), 200, 80, tabs[i], colour::Grey, 28),
                     holder, "ShowSection", i);
        page->Sections[i] = box(e, sections[i], panel, kAreaX, 96, kAreaW, 580);
    }
    backButton(bindPage(button(e, "SettingsPageBackBtn", panel, 20, 586, 200, 84, "BACK", colour::Accent, 32),
                        holder, "Close"));

    // The sections have to exist before this point: the loop above makes them, and the builders
    // fill them by their named index.
    buildControls(e, page->Sections[SettingsPage::Controls].get(), holder, *page);
    buildSound(e, page->Sections[SettingsPage::Sound].get(), *page);
    buildCamera(e, page->Sections[SettingsPage::Camera].get(), holder, *page);

    SceneObject* hud = page->Sections[SettingsPage::Hud].get();
    page->PaletteText = choiceRow(e, hud, holder, "HudPalette", "Colours", 10, "TogglePalette");
    label(e, "HudPaletteNote", hud, 10, 96, 674, 96,
          "Colour-blind safe: blue and orange in place of green and red, with a mark beside every colour "
          "that means "
          "something",
          24, TextAlign::Left, Color{1, 1, 1, 0.75f});
    page->LargeTextText = choiceRow(e, hud, holder, "HudLargeText", "Larger text", 200, "ToggleLargeText");

    SceneObject* display = page->Sections[SettingsPage::Display].get();
    page->QualityText = choiceRow(e, display, holder, "Quality", "Graphics", 10, "NextQuality");
    page->FullscreenText =
        choiceRow(e, display, holder, "Fullscreen", "Full screen", 110, "ToggleFullscreen");
    page->VsyncText = choiceRow(e, display, holder, "Vsync", "Vsync", 210, "ToggleVsync");
    page->CapText = choiceRow(e, display, holder, "FrameCap", "Frame-rate cap", 310, "NextFrameCap");
    return page;
}

// Does nothing when either pointer is null or the opener has no Button. It is apart from the
// building so that the opener can be made before the page, as the main menu does.
void openSettingsFrom(SceneObject* opener, SettingsPage* page) {
    if (!opener || !page) return;
    if (auto* b = opener->getComponent<Button>()) b->onClick.bind(page->object(), "SettingsPage", "Open");
}

}  // namespace skid::scenes
