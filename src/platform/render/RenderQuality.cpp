/*
 * Maps each quality level to the features it turns on and to its lower-case name, and keeps one
 * level per engine as a subsystem, which callers change through the reference they are handed.
 * Parsing compares against the naming function, so a renamed level is parsed under its new name at
 * once.
 */
#include "platform/render/RenderQuality.h"

#include "platform/core/Engine.h"

namespace skid {
namespace {

struct RenderQualityService {
    explicit RenderQualityService(Engine&) {}
    RenderQuality level = RenderQuality::High;
};

}  // namespace

QualityFeatures qualityFeatures(RenderQuality q) {
    switch (q) {
        case RenderQuality::Low:
            // Low is the struct's own defaults: no shadow map, one tap, the rest off.
            return {};
        case RenderQuality::Medium:
            return {1024, 1, true, true, true};
        case RenderQuality::High:
            return {2048, 4, true, true, true};
    }
    return {};
}

const char* qualityName(RenderQuality q) {
    switch (q) {
        case RenderQuality::Low:
            return "low";
        case RenderQuality::Medium:
            return "medium";
        case RenderQuality::High:
            return "high";
    }
    return "high";
}

std::optional<RenderQuality> parseQuality(std::string_view name) {
    // The match is exact, so "High" gives nothing.
    for (RenderQuality q : {RenderQuality::Low, RenderQuality::Medium, RenderQuality::High})
        if (name == qualityName(q)) return q;
    return std::nullopt;
}

RenderQuality defaultQuality(bool softwareRenderer) {
    return softwareRenderer ? RenderQuality::Low : RenderQuality::High;
}

RenderQuality& renderQuality(Engine& e) {
    return e.subsystem<RenderQualityService>().level;
}

}  // namespace skid
