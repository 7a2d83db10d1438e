/*
 * Holds the settings in an engine subsystem and hands out a reference, so callers edit them in
 * place.
 */
#include "platform/render/DisplaySettings.h"

#include "platform/core/Engine.h"

namespace skid {
namespace {

struct DisplaySettingsService {
    explicit DisplaySettingsService(Engine&) {}
    DisplaySettings settings;
};

}  // namespace

DisplaySettings& displaySettings(Engine& e) {
    return e.subsystem<DisplaySettingsService>().settings;
}

}  // namespace skid
