#pragma once
// Meshes for car bodies, made per car so that dents stay on one car: a panel (a box whose top
// slopes down at the nose and tail, finely divided so it can dent) and a cabin (a frustum:
// the glasshouse, narrower and shorter at the roof).
#include <memory>

#include "platform/render/Mesh.h"

namespace skid {

class CarMeshes {
public:
    // Length along z, width along x, height along y from y = 0; centred in x and z.
    static std::shared_ptr<Mesh> panel(float length, float width, float height, float noseDrop,
                                       float noseLength, float tailDrop, float tailLength);
    // Bottom `length` x `width` at y = 0, top `topLength` x `topWidth` at `height`, the top's
    // centre `topOffset` along z from the bottom's.
    static std::shared_ptr<Mesh> cabin(float length, float width, float topLength, float topWidth,
                                       float topOffset, float height);
    // A cone for the traffic cones of the drive-test lot: radius 0.5 at y = 0, point at y = 1.
    static std::shared_ptr<const Mesh> cone();
};

}  // namespace skid
