#pragma once
// A collider in the shape of a mesh: the given one, or else the mesh of the Renderer on the
// same object. Static scenery keeps every triangle; inside a moving body (or when `convex`)
// the mesh is wrapped in its convex hull, since moving bodies must be convex.
#include <memory>

#include "platform/physics/Collider.h"
#include "platform/render/Mesh.h"

class btTriangleMesh;

namespace skid {

class MeshCollider : public ComponentOf<MeshCollider, Collider> {
    SKID_COMPONENT(MeshCollider)
public:
    MeshCollider();
    ~MeshCollider() override;

    const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<const Mesh> mesh);
    bool convex() const { return convex_; }
    void setConvex(bool convex);

    std::unique_ptr<btCollisionShape> makeShape(Vec3 scale, bool forBody) override;
    static void describe(TypeBuilder<MeshCollider>& t);

private:
    const Mesh* source() const;
    std::shared_ptr<const Mesh> mesh_;
    bool convex_ = false;
    std::unique_ptr<btTriangleMesh> triangles_;  // the static shape reads these in place
};

}  // namespace skid
