#pragma once
// The scene's surfaces, lit: the main shader per kind of surface, shadow filter, texture or
// none and number of point lights, built on first use, and the batches of a range of the
// frame's draw list, one instanced draw each. A software rasteriser runs both sides of a
// branch and at least one turn of a loop, so what a surface skips is compiled out, not
// branched round.
// Owned by GlSceneRenderer, which runs it for the opaque batches, then for the rest after the
// sky and the ground marks.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GlMeshCache.h"
#include "platform/render/gl/GlProgram.h"

namespace skid {

class GlShadowPass;
class GlTextures;
class RenderList;
struct DrawItem;
struct RenderSettings;

class GlForwardPass {
public:
    // The main shader's variants (VARIANT in main.frag.glsl).
    enum Variant { kPlain, kPaint, kUnlit, kGlass, kEmissive, kHalo, kVariants };
    // Shadow filters: none, one filtered tap, four.
    static constexpr int kShadowModes = 3;
    // Point lights a shader adds up: none to the list's most.
    static constexpr int kLightCounts = 5;
    // The draw states a main shader is drawn with: opaque, blended, blended and drawn over
    // (decals), added (the glow halo).
    enum DrawState { kOpaqueState, kBlendState, kOverlayState, kAddState, kDrawStates };

    GlForwardPass(GlTextures& textures, const GlShadowPass& shadows)
        : textures_(textures), shadows_(shadows) {}
    ~GlForwardPass();
    GlForwardPass(const GlForwardPass&) = delete;
    GlForwardPass& operator=(const GlForwardPass&) = delete;

    // Builds the plain surface's shader and the sky's; false with a reason.
    bool init(std::string& error);

    static Variant variantOf(const DrawItem& it);

    // The frame's list, settings and shadow filter, until endFrame: the shaders take the
    // frame's uniforms the first time each is used in it.
    void beginFrame(const RenderList& list, const RenderSettings& settings, int shadowMode, uint64_t frame);
    void endFrame();
    // The batches [first, last) of the list, from the frame's instance buffer.
    void draw(size_t first, size_t last, GLuint instances, GlMeshCache& meshes, GlDrawCounts& counts);
    // The sky gradient and the sun, on the far plane: only the pixels nothing else covers.
    void drawSky(GlDrawCounts& counts);
    // The view, eye and fog: what every shader that draws in the world takes.
    static void commonUniforms(GlProgram& p, const RenderList& list, const RenderSettings& settings);
    // The variant's program for the frame's shadow filter and point lights, textured or not,
    // bound; null when it does not build.
    GlProgram* program(int variant, bool textured = false);
    int shadowMode() const { return shadowMode_; }
    void setShadowMode(int mode) { shadowMode_ = mode; }
    int lightCount() const { return lights_; }
    void setLightCount(int lights) { lights_ = lights; }
    void markDrawn(int variant, bool textured, DrawState state) {
        drawn_[variant][shadowMode_][textured][lightsOf(variant)][state] = true;
    }

    // What a warm-up draw compiles: a variant, texture or none and draw state not drawn yet
    // with a shadow filter in `modes` and the frame's point lights, or false.
    struct Undrawn {
        int variant = 0, mode = 0;
        bool textured = false;
        DrawState state = kOpaqueState;
    };
    bool undrawn(const int (&modes)[2], bool glow, Undrawn& out) const;

private:
    void frameUniforms(GlProgram& p);
    // The lights a variant's shader adds: the unlit kinds take none, so share one program.
    int lightsOf(int variant) const { return variant == kUnlit || variant >= kEmissive ? 0 : lights_; }

    GlTextures& textures_;
    const GlShadowPass& shadows_;
    std::unique_ptr<GlProgram> main_[kVariants][kShadowModes][2][kLightCounts];
    uint64_t stamped_[kVariants][kShadowModes][2][kLightCounts] = {};
    bool drawn_[kVariants][kShadowModes][2][kLightCounts][kDrawStates] = {};
    int shadowMode_ = 0;
    int lights_ = 0;
    uint64_t frame_ = 0;
    const RenderList* list_ = nullptr;
    const RenderSettings* settings_ = nullptr;
    GlProgram sky_;
    GLuint skyVao_ = 0;
};

}  // namespace skid
