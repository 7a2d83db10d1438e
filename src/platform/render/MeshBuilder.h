#pragma once
// Gathers many pieces of static geometry into one mesh: quads, boxes, prisms and copies of
// other meshes, each at its own placement. Large scenery is drawn in few buffers this way,
// and the same builder makes the triangle soup for a static collider.
#include <memory>

#include "platform/core/Math.h"
#include "platform/render/Mat4.h"
#include "platform/render/Mesh.h"

namespace skid {

class MeshBuilder {
public:
    bool empty() const { return mesh_->indices.empty(); }
    // The colour of the vertices added from now on (the mesh carries vertex colours once this
    // has been called).
    void setColor(Color c);
    // Darkens the vertex colours of boxes and prisms added from now on towards their base, by
    // up to `depth` (0..1), over the lowest `reach` metres: cheap contact shadow for static
    // props standing on the ground. Tall pieces get a gentler gradient, as their colour only
    // changes between their corners.
    void setContactShade(float depth, float reach);
    size_t triangleCount() const { return mesh_->indices.size() / 3; }

    // A flat quad a-b-c-d (in order round its edge) that faces `normal`; the winding is
    // chosen from the normal. UVs run 0..uvScale across the quad.
    void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal, Vec2 uvScale = {1, 1});
    // Same with the UV of each corner given.
    void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal, Vec2 ua, Vec2 ub, Vec2 uc, Vec2 ud);
    void triangle(Vec3 a, Vec3 b, Vec3 c, Vec2 ua = {}, Vec2 ub = {}, Vec2 uc = {});
    // A box of `size` centred on `centre`, turned by `rotation`. With `worldUv` the texture
    // repeats once per `uvTile` metres on every face instead of once per face.
    void box(Vec3 centre, Vec3 size, Quat rotation = {}, bool worldUv = false, float uvTile = 1,
             bool bottom = true);
    // An upright prism of `sides` sides, radius `radius`, from `base` up by `height`.
    void prism(Vec3 base, float radius, float height, int sides, bool caps = true);
    // Every triangle of `src`, moved by `placement`.
    void append(const Mesh& src, const Mat4& placement);

    // The mesh so far (bounds computed); the builder starts empty again.
    std::shared_ptr<Mesh> finish(std::string name = "built");

private:
    void vertex(Vec3 p, Vec3 n, Vec2 uv);
    void shadeBase(size_t firstVertex);
    std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>();
    Color color_ = Color::white();
    bool colored_ = false;
    float shadeDepth_ = 0, shadeReach_ = 1;
};

}  // namespace skid
