#pragma once
// Small helpers the scene builders use to lay out widgets, with the game's colours and sprite
// names in one place. Layouts are written on the 16:9 canvas (1280x720, kReference); the
// canvas is as wide as the window's shape, and followEdges spreads a layout to that width.
#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace skid::ui {

// Sprite names the graphical face draws (procedurally, no image files needed).
namespace sprite {
inline constexpr const char* Panel = "panel";    // rounded panel
inline constexpr const char* Button = "button";  // rounded button face
inline constexpr const char* Coin = "coin";
inline constexpr const char* Gem = "gem";
inline constexpr const char* Lock = "lock";
inline constexpr const char* Gear = "gear";
inline constexpr const char* Trophy = "trophy";
inline constexpr const char* Star = "star";
inline constexpr const char* Close = "close";
inline constexpr const char* Video = "video";
inline constexpr const char* SoundOn = "sound_on";
inline constexpr const char* SoundOff = "sound_off";
inline constexpr const char* Back = "back";
inline constexpr const char* Warning = "warning";  // a triangle with "!"
inline constexpr const char* Check = "check";
inline constexpr const char* Splash = "splash";      // the title backdrop
inline constexpr const char* Backdrop = "backdrop";  // the menu backdrop
inline constexpr const char* Road = "road";          // the mode cards' art
inline constexpr const char* Traffic = "traffic";
inline constexpr const char* Flag = "flag";
}  // namespace sprite

namespace colour {
inline constexpr Color Night = Color::hex(0x141a2e);
inline constexpr Color Panel = Color::hex(0x1f2a48);
inline constexpr Color Accent = Color::hex(0xff8a1f);
inline constexpr Color Green = Color::hex(0x2fbf5b);
inline constexpr Color Blue = Color::hex(0x2d7ff9);
inline constexpr Color Red = Color::hex(0xe5484d);
inline constexpr Color Grey = Color::hex(0x5b6478);
inline constexpr Color Gold = Color::hex(0xffcf3f);
inline constexpr Color Text = Color::hex(0xffffff);
inline constexpr Color Dim = Color{0, 0, 0, 0.65f};
inline constexpr Color Picture = Color::hex(0xffffff);  // full-screen pictures show in their own colours
}  // namespace colour

inline constexpr float kReference = 1280;  // the canvas width layouts are written for

SceneObject* canvas(Engine& e, const std::string& name, int sortOrder = 0);
// Re-anchors what lies under `root` (a box as wide as the canvas, kReference wide when the
// layout was written) so that it follows the canvas's width. Each child placed at a fixed x:
// one spanning the whole width stretches with it (and its children are looked at in turn),
// one in the left third keeps its distance to the left edge, one in the right third to the
// right edge, one between stays centred (a text by the side it is aligned to). Children already anchored
// otherwise (and what lies inside a fixed-size box: a panel moves as one) keep their place. At 16:9 nothing
// moves.
void followEdges(SceneObject* root, float referenceWidth = kReference);
// Anchors a box at one point of its parent's width (0 left edge, 0.5 centre, 1 right edge)
// without moving it on the 16:9 canvas; after followEdges, where its position chose otherwise.
void pinX(SceneObject* o, float anchor, float referenceWidth = kReference);
// Makes a box anchored at one point of its parent's width stretch with it, keeping its margins
// (after followEdges too).
void spanX(SceneObject* o, float referenceWidth = kReference);
// A box at (x, y) of its parent, w x h.
SceneObject* box(Engine& e, const std::string& name, SceneObject* parent, float x, float y, float w, float h);
SceneObject* image(Engine& e, const std::string& name, SceneObject* parent, float x, float y, float w,
                   float h, Color color, const std::string& spriteName = sprite::Panel, float radius = 18);
// A full-size overlay of its parent.
SceneObject* fill(Engine& e, const std::string& name, SceneObject* parent, Color color,
                  const std::string& spriteName = "");
Text* label(Engine& e, const std::string& name, SceneObject* parent, float x, float y, float w, float h,
            const std::string& text, float size = 28, TextAlign align = TextAlign::Center,
            Color color = colour::Text);
// A rounded button with a centred caption; bind its click afterwards.
Button* button(Engine& e, const std::string& name, SceneObject* parent, float x, float y, float w, float h,
               const std::string& caption, Color color = colour::Accent, float textSize = 34);
// An icon-only round button.
Button* iconButton(Engine& e, const std::string& name, SceneObject* parent, float x, float y, float size,
                   const std::string& spriteName, Color color = colour::Panel);
// Keyboard and controller navigation: the screen's main action (the focus starts there), a
// button that the back action presses, a button the focus never stops on (the driving HUD's).
template <class W>
W* mainAction(W* w) {
    w->focusFirst = true;
    return w;
}
template <class W>
W* backButton(W* w) {
    w->backAction = true;
    return w;
}
template <class W>
W* unfocused(W* w) {
    w->focusable = false;
    return w;
}
// An invisible band around a thin widget (a scroll bar) that takes its presses, `above` and
// `below` it, so a finger finds it without the widget being drawn thicker.
SceneObject* reach(Engine& e, SceneObject* widget, float above, float below);
// A centred popup panel with a dim backdrop that blocks the screen behind it; returns the
// backdrop (the popup object, named `name`) and sets `panelOut` to the panel inside.
SceneObject* popup(Engine& e, const std::string& name, SceneObject* parent, float w, float h,
                   const std::string& title, SceneObject** panelOut);
// The share of a loading bar that the wait before a scene build fills; the build fills the rest.
constexpr float kLoadingWaitShare = 0.3f;

// A full-screen loading screen, hidden.
SceneObject* loadingScreen(Engine& e, const std::string& name, SceneObject* parent);
// A coin or gem counter (icon and number) whose number label is named `textName`.
Text* balance(Engine& e, const std::string& textName, SceneObject* parent, float x, float y,
              const std::string& iconSprite, Color iconColor);

}  // namespace skid::ui
