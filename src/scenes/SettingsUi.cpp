/*
 * Builds a settings popup out of UiKit widgets and connects it to one PlaySettings component. That
 * component sits on a holder stretched over the canvas; the row buttons, the close button and the
 * opener all name the holder as click target, with an operation given as a string. The component
 * gets the value labels and the popup, so it must be added before the fields are filled.
 */
#include "scenes/SettingsUi.h"

#include "scenes/SettingsPageUi.h"
#include "scenes/UiKit.h"
#include "shell/PlaySettings.h"

namespace skid::scenes {

using namespace ui;

void buildPlaySettings(Engine& e, SceneObject* canvas, SceneObject* opener) {
    SceneObject* holder = e.createObject("PlaySettings", canvas);
    holder->addComponent<RectTransform>()->stretch();
    SceneObject* panel = nullptr;
    SceneObject* pop = popup(e, "PlaySettingsPopup", holder, 700, 630, "SETTINGS", &panel);
    // The button's own caption stays empty; the returned label lies over its whole 260 x 90 face
    // and carries the value. Rows start 110 apart, so the last one ends at 520, just above the
    // buttons at 530.
    auto row = [&](const char* name, const char* caption, float y, const char* op) {
        label(e, std::string(name) + "Label", panel, 60, y, 300, 90, caption, 34, TextAlign::Left);
        Button* b = button(e, std::string(name) + "Btn", panel, 380, y, 260, 90, "", colour::Blue, 30);
        b->onClick.bind(holder, "PlaySettings", op);
        return label(e, std::string(name) + "Value", b->object(), 0, 0, 260, 90, "", 30);
    };
    auto* s = holder->addComponent<PlaySettings>();
    s->SoundText = row("Sound", "Sound", 100, "ToggleSound");
    mainAction(panel->findChild("SoundBtn")->getComponent<Button>());
    s->ControlsText = row("TouchControls", "Touch controls", 210, "NextControlsMode");
    s->LayoutText = row("TouchLayout", "Steering", 320, "NextLayout");
    s->QualityText = row("Quality", "Graphics", 430, "NextQuality");
    backButton(button(e, "PlaySettingsCloseBtn", panel, 40, 530, 230, 84, "BACK", colour::Accent, 30))
        ->onClick.bind(holder, "PlaySettings", "Close");
    // Controls, sound levels, camera, HUD and display, over this popup, as from the menu.
    Button* more =
        button(e, "MoreSettingsBtn", panel, 290, 530, 370, 84, "CONTROLS & MORE", colour::Blue, 30);
    openSettingsFrom(more->object(), buildSettingsPage(e, canvas));
    s->SettingsPopup = pop;
    // Without an opener, or with one that has no Button, the popup is still built but nothing here
    // opens it.
    if (opener)
        if (auto* b = opener->getComponent<Button>()) b->onClick.bind(holder, "PlaySettings", "Open");
}

}  // namespace skid::scenes
