#pragma once
// Scene-wide look: sky, ambient light and fog. One per engine, as an engine service made on
// first use; each scene builder that wants something else resets it.
#include "platform/core/Math.h"

namespace skid {

class Engine;

struct RenderSettings {
    Color sky = Color::hex(0x87b5e0);
    Color ambient = Color{0.35f, 0.37f, 0.42f, 1};
    bool fog = false;
    Color fogColor = Color::hex(0xc8d6e5);
    float fogStart = 60.0f;
    float fogEnd = 400.0f;
};

// The look of the engine's open scene.
RenderSettings& renderSettings(Engine& e);
// The engine's look when one has been made, else null (for readers that must not make it).
const RenderSettings* findRenderSettings(const Engine& e);

}  // namespace skid
