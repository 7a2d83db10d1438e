/*
 * Keeps one RenderSettings per engine in a subsystem and returns it by reference, for editing in
 * place.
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

}  // namespace skid
