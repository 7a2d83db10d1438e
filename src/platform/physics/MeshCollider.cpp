/*
 * Builds a collider's Bullet shape from a mesh: a convex hull when the collider is convex or part
 * of a body, otherwise a search tree over its triangles. prepare() can build the tree early, and
 * makeShape() hands it over if the scale still matches. The tree reads its triangles in place from
 * a btTriangleMesh, so the two are built and handed over together.
 */
#include "platform/physics/MeshCollider.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/render/Renderer.h"

namespace skid {

SKID_REGISTER_COMPONENT(MeshCollider)

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::setMesh(std::shared_ptr<const Mesh> mesh) {
    mesh_ = std::move(mesh);
    prepared_.reset();
    changed();
}

void MeshCollider::setConvex(bool convex) {
    convex_ = convex;
    prepared_.reset();
    changed();
}

void MeshCollider::prepare() {
    if (convex_ || prepared_) return;
    const Mesh* m = source();
    if (!m || m->vertices.empty() || m->indices.size() < 3) return;  // makeShape says why
    preparedScale_ = object()->transform().lossyScale();
    prepared_ = staticShape(preparedScale_, preparedTriangles_);
}

const Mesh* MeshCollider::source() const {
    if (mesh_) return mesh_.get();
    if (Renderer* r = object()->getComponent<Renderer>()) return r->mesh.get();
    return nullptr;
}

std::unique_ptr<btCollisionShape> MeshCollider::makeShape(Vec3 scale, bool forBody) {
    const Mesh* m = source();
    if (!m || m->vertices.empty() || m->indices.size() < 3) {
        logError("MeshCollider on " + object()->path() +
                 " has no mesh; give it one or add a Renderer with a mesh");
        return std::make_unique<btSphereShape>(0.005f);
    }
    if (forBody || convex_) {
        if (forBody && !convex_)
            logWarning("MeshCollider on " + object()->path() +
                       " moves with a body, so it collides as its convex hull; set it convex to say so");
        auto hull = std::make_unique<btConvexHullShape>();
        // False puts off the bounds update for each point; recalcLocalAabb() does it once after
        // the loop.
        for (const Vertex& v : m->vertices) hull->addPoint(bt::vec(v.position.scaled(scale)), false);
        hull->recalcLocalAabb();
        hull->optimizeConvexHull();
        return hull;
    }
    // The scale is baked into the triangles, so only an exact match may reuse the prepared tree.
    if (prepared_ && preparedScale_ == scale) {
        // This frees the triangles of the previous static shape, so that shape must be gone
        // already; PhysicsWorld::rebuildStandalone drops it before it calls makeShape().
        triangles_ = std::move(preparedTriangles_);
        return std::move(prepared_);
    }
    prepared_.reset();
    preparedTriangles_.reset();
    return staticShape(scale, triangles_);
}

std::unique_ptr<btCollisionShape> MeshCollider::staticShape(Vec3 scale,
                                                            std::unique_ptr<btTriangleMesh>& triangles) {
    const Mesh* m = source();
    triangles = std::make_unique<btTriangleMesh>();
    // One or two indices left over at the end are dropped: 7 indices give two triangles.
    for (size_t i = 0; i + 2 < m->indices.size(); i += 3) {
        uint32_t a = m->indices[i], b = m->indices[i + 1], c = m->indices[i + 2];
        if (a >= m->vertices.size() || b >= m->vertices.size() || c >= m->vertices.size()) continue;
        triangles->addTriangle(bt::vec(m->vertices[a].position.scaled(scale)),
                               bt::vec(m->vertices[b].position.scaled(scale)),
                               bt::vec(m->vertices[c].position.scaled(scale)));
    }
    // Reached when every triangle had an index out of range; the caller still gets a shape.
    if (triangles->getNumTriangles() == 0) return std::make_unique<btSphereShape>(0.005f);
    return std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
}

void MeshCollider::describe(TypeBuilder<MeshCollider>& t) {
    t.field("convex", [](const MeshCollider& c) { return FieldValue::ofBool(c.convex()); });
}

}  // namespace skid
