#pragma once
// The settings page (controls, sound, camera, HUD, display), hidden, over `canvas`.
#include "platform/core/Engine.h"

namespace skid {
class SettingsPage;
}

namespace skid::scenes {

SettingsPage* buildSettingsPage(Engine& e, SceneObject* canvas);
// Binds the button on `opener` to open the page.
void openSettingsFrom(SceneObject* opener, SettingsPage* page);

}  // namespace skid::scenes
