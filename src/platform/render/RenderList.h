#pragma once
// What the active camera sees this frame, ready to draw: every visible renderer slot as a draw
// item with its world matrix and material values, culled by the view, by per-layer cull
// distances and by the fog's end (whole groups under CullBounds at once, unvisited), in draw order (opaque
// grouped by mesh and shader, then overlays, then transparent back to front), cut into batches that one
// instanced draw can take. Built on the CPU by both the renderer and the debug overlay's picking; knows
// nothing of OpenGL.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Mat4.h"
#include "platform/render/Material.h"

namespace skid {

class Engine;
class Camera;
class Component;
class CullBounds;
class LodGroup;
class Light;
class Mesh;
class ParticleSystem;
class Renderer;
class BlobShadow;
class SceneObject;
class TextLabel;
class TypeInfo;

enum class RenderPass { Opaque, Overlay, Transparent };

struct DrawItem {
    const Mesh* mesh = nullptr;
    const Renderer* renderer = nullptr;
    RenderPass pass = RenderPass::Opaque;
    ShaderKind shader = ShaderKind::Lit;
    const std::string* texture = nullptr;  // "_MainTex" name; empty for none
    int textureId = 0;                     // the same name as a number (0: none), for sorting
    float metallic = 0, clearCoat = 0;     // paint: an overlay takes its base's, so a vinyl is lacquered too
    float glow = 0;                        // emissive halo strength
    bool paint = false;                    // metallic or clear-coated: drawn with the paint shader
    bool paintMask = false;                // the mesh's colour alpha marks where `color` paints
    float radius = 0;                      // of the bounds, in the world
    Mat4 model;
    Color color;    // "_Color"
    Color reflect;  // "_ReflectColor" (glass)
    Vec2 texOffset, texScale{1, 1};
    float distance = 0;  // from the camera to the bounds' centre
    int queue = 2000;
    int slot = 0;
};

// Items [first, first + count) share mesh, shader, paint, texture and pass.
struct DrawBatch {
    size_t first = 0, count = 0;
};

struct LabelItem {
    const TextLabel* label = nullptr;
    Vec3 position;
    float distance = 0;
};

struct PointLightItem {
    Vec3 position;
    Color color;  // times intensity
    float range = 10;
    float distance = 0;  // from the camera
};

// A blob shadow's ellipse: the unit square (-0.5..0.5 on x and z) placed by `model`.
struct BlobItem {
    Mat4 model;
    float opacity = 0;
};

struct RenderView {
    Mat4 view, projection, viewProjection;
    Vec3 eye, forward;
    Vec3 focus;  // what the camera looks at: where shadows are sharpest
    float nearClip = 0.1f, farClip = 1000, fieldOfView = 60, aspect = 16.0f / 9.0f;
};

class RenderList {
public:
    // Collects the scene as the highest-depth active camera sees it at the given aspect ratio.
    void build(const Engine& engine, float aspect);

    bool hasCamera() const { return camera_ != nullptr; }
    const RenderView& view() const { return view_; }
    const std::vector<DrawItem>& items() const { return items_; }
    const std::vector<DrawBatch>& batches() const { return batches_; }
    const std::vector<LabelItem>& labels() const { return labels_; }
    // The sun: the direction its light travels and its colour times intensity (black: none).
    Vec3 sunDirection() const { return sunDirection_; }
    Color sunColor() const { return sunColor_; }
    // The point lights nearest the camera, nearest first; at most kMaxPointLights.
    static constexpr size_t kMaxPointLights = 4;
    const std::vector<PointLightItem>& pointLights() const { return points_; }
    const std::vector<BlobItem>& blobs() const { return blobs_; }
    // What was left out: objects one by one, and whole groups under CullBounds unvisited.
    int culledCount() const { return culled_; }
    int culledGroups() const { return culledGroups_; }
    // How far the camera draws: its far clip, or the fog's end when there is fog.
    float drawDistance() const { return drawDistance_; }

    // The nearest drawn object under a point of the view (-1..1 both ways, y up), or null.
    SceneObject* pick(Vec2 ndc) const;

private:
    // What one walk of the scene found, before the camera is known: everything is culled once
    // the camera is, in the order of the walk.
    enum class Found : uint8_t { Renderer, Blob, Label, Particles, Camera, Light, Bounds, Lod, Other };
    struct Pending {
        const void* component = nullptr;
        Found kind = Found::Renderer;
        int layer = 0;
        int lod = -1;  // the nearest LodGroup above, in lods_
        Mat4 world;
    };
    // A subtree under CullBounds waits in bounded_ until the camera is known, unless `open`.
    void collect(const SceneObject& o, const Mat4& parent, bool open = false, int lod = -1);
    // The level of detail group `lod` draws at, from its size on screen.
    int lodLevel(int lod);
    bool boxInView(const CullBounds& b, const Mat4& world) const;
    void addPointLights();
    Found kindOf(const Component& c);
    void addRenderer(const Renderer& r, const Mat4& world, int layer);
    void addParticles(const ParticleSystem& ps, int layer);
    void addBlob(const BlobShadow& b, const Mat4& world, int layer);
    void order();

    const Camera* camera_ = nullptr;
    RenderView view_;
    float layerCull_[32] = {};
    float drawDistance_ = 0;
    float frustum_[6][4] = {};  // planes a x + b y + c z + d >= 0 inside
    std::vector<const Camera*> cameras_;
    std::vector<const Light*> lights_;
    std::vector<Pending> pending_;
    struct Bounded {
        const SceneObject* object;
        const CullBounds* bounds;
        Mat4 parent;
    };
    std::vector<Bounded> bounded_;
    struct Lod {
        const LodGroup* group;
        Mat4 world;
        int level;  // -1 until asked
    };
    std::vector<Lod> lods_;
    // What each component type is to the list, found once by casting: most components are
    // none of these, and asking every one each frame costs several casts.
    std::unordered_map<const TypeInfo*, Found> kinds_;
    std::vector<DrawItem> items_, sorted_;
    std::vector<uint32_t> order_;
    std::vector<DrawBatch> batches_, sortedBatches_;
    std::vector<float> nearest_;
    std::vector<LabelItem> labels_;
    std::vector<PointLightItem> points_;
    std::vector<BlobItem> blobs_;
    Vec3 sunDirection_{0, -1, 0};
    Color sunColor_ = Color::black();
    int culled_ = 0, culledGroups_ = 0;
};

}  // namespace skid
