/*
 * Keeps one look per engine: one accessor hands out a reference to change, while the other looks
 * it up and answers null if none exists.
 */
#include "platform/render/RenderSettings.h"

#include "platform/core/Engine.h"

namespace skid {
namespace {

struct RenderSettingsService {
    explicit RenderSettingsService(Engine&) {}
    RenderSettings settings;
};

}  // namespace

RenderSettings& renderSettings(Engine& e) {
    return e.subsystem<RenderSettingsService>().settings;
}

const RenderSettings* findRenderSettings(const Engine& e) {
    const auto* s = e.service<RenderSettingsService>();
    return s ? &s->settings : nullptr;
}

}  // namespace skid
