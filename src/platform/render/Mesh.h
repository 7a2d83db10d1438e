#pragma once
// Geometry both faces hold; only the graphical face uploads and draws it. Built-in shapes are
// shared; generated meshes (skid-mark strips) are owned by whoever builds them and bump
// `version` when their vertices change so the renderer re-uploads them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace skid {

struct Vertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

enum class MeshShape { Custom, Box, Cylinder, Plane, Ring, Sphere };

class Mesh {
public:
    std::string name;
    MeshShape shape = MeshShape::Custom;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;  // triangles
    // Optional colour per vertex (empty, or one per vertex); it multiplies the material's
    // colour, so that one mesh can carry many colours in one draw.
    std::vector<Color> colors;
    uint64_t version = 0;  // bumped on every change of the data
    // The colours' alpha marks where the drawing material's colour paints the vertex colour (1)
    // and where the vertex colour stands alone (0): a merged model keeps its one paint.
    bool paintMask = false;
    Vec3 boundsMin, boundsMax;

    void touch();  // recomputes the bounds and bumps the version

    // Unit shapes centred on the origin: box 1x1x1, cylinder of radius 0.5 and height 1 along
    // Y, plane 1x1 in XZ facing up, ring (a flat annulus, outer radius 0.5) in XZ, sphere of radius 0.5.
    static std::shared_ptr<const Mesh> box();
    static std::shared_ptr<const Mesh> cylinder();
    static std::shared_ptr<const Mesh> plane();
    static std::shared_ptr<const Mesh> ring();
    static std::shared_ptr<const Mesh> sphere();
};

}  // namespace skid
