#pragma once
// How much the renderer spends on looks. Low is the software renderer's level: blob shadows,
// no post-processing, textures read from one mip level, and the world (its own data says how)
// with a nearer fog and a plainer dressing; medium adds a shadow map, the glow round lights and edge
// smoothing; high a sharper, softer-edged shadow map. One per engine; the window face sets it at start and
// reads it every frame, so a settings page can change it on the fly.
#include <optional>
#include <string>
#include <string_view>

namespace skid {

class Engine;

enum class RenderQuality { Low, Medium, High };

// What each level turns on.
struct QualityFeatures {
    int shadowMapSize = 0;   // 0: blob shadows instead
    int shadowTaps = 1;      // filtered samples per shadowed pixel
    bool glow = false;       // halos round emissive surfaces
    bool postAa = false;     // edge smoothing after the frame, where there is no multisampling
    bool trilinear = false;  // textures blend between their mip levels
};

QualityFeatures qualityFeatures(RenderQuality q);
const char* qualityName(RenderQuality q);
std::optional<RenderQuality> parseQuality(std::string_view name);
// The level that keeps 60 frames a second: software renderers draw on the processor.
RenderQuality defaultQuality(bool softwareRenderer);

// The level of the engine's window (High until the window sets it).
RenderQuality& renderQuality(Engine& e);

}  // namespace skid
