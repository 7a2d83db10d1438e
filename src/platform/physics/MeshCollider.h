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

    // Makes the static shape now, at the object's present scale, rather than when the
    // collider first joins the physics world: the search tree over a large mesh is costly,
    // and a scene build can spread that over its parts. A later change of mesh drops it.
    void prepare();
    std::unique_ptr<btCollisionShape> makeShape(Vec3 scale, bool forBody) override;
    static void describe(TypeBuilder<MeshCollider>& t);

private:
    const Mesh* source() const;
    std::shared_ptr<const Mesh> mesh_;
    bool convex_ = false;
    // The static shape over `triangles`, which it reads in place.
    std::unique_ptr<btCollisionShape> staticShape(Vec3 scale, std::unique_ptr<btTriangleMesh>& triangles);
    std::unique_ptr<btTriangleMesh> triangles_;  // the static shape's
    // Made by prepare(), for this scale, until the physics world asks for the shape.
    std::unique_ptr<btCollisionShape> prepared_;
    std::unique_ptr<btTriangleMesh> preparedTriangles_;
    Vec3 preparedScale_;
};

}  // namespace skid
