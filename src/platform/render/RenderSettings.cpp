#include "platform/render/RenderSettings.h"

#include "platform/core/Engine.h"

namespace skid {

RenderSettings& renderSettings(Engine& e) {
    return e.subsystem<RenderSettings>();
}

const RenderSettings* findRenderSettings(const Engine& e) {
    const auto* s = e.service<RenderSettingsService>();
    return s ? &s->settings : nullptr;
}

}  // namespace skid
