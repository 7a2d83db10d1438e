#include "platform/render/RenderSettings.h"

#include "platform/core/Engine.h"

namespace skid {

RenderSettings& renderSettings(Engine& e) {
    return e.subsystem<RenderSettings>();
}

const RenderSettings* findRenderSettings(const Engine& e) {
    return e.service<RenderSettings>();
}

}  // namespace skid
