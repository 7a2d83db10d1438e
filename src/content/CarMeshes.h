#pragma once
// Meshes for car bodies, made per car so that dents stay on one car: rounded lofts (the body,
// bonnet, roof and glasshouse, bumpers and lamps), and the body's profile that places them.
#include <memory>
#include <vector>

#include "platform/render/Mesh.h"

namespace skid {

struct CarShape;
struct CarFamily;

// One outline of a loft, across x and up y at `z`: a box `halfWidth` to either side from
// `bottom` to `top`, its top edges rounded by `bevel` and its sides leaning in by `tumble`.
struct LoftSection {
    float z, halfWidth, bottom, top, bevel, tumble = 0;
};

// A car's lower body as its family shapes it, in the body's frame (y = 0 at its underside,
// z = 0 mid-length): the top sloping to the nose and tail, the corners rounded from above,
// the wings flared and the arches cut round the wheels.
class BodyProfile {
public:
    BodyProfile(const CarShape& shape, const CarFamily& family, float wheelRadius);
    float front() const { return length_ * 0.5f; }
    float back() const { return -length_ * 0.5f; }
    float halfWidth(float z) const;
    float top(float z) const;
    float bottom(float z) const;
    LoftSection at(float z) const;
    // Where the body's skin is along z at `x` from the middle, at the nose (+1) or tail (-1),
    // and the yaw in degrees of its outward normal there.
    float endZ(float x, float end) const;
    float endYaw(float x, float end) const;
    // The stations a loft along this body samples from `from` to `to`: `spacing` apart, and
    // denser round the corners and arches.
    std::vector<float> stations(float from, float to, float spacing) const;
    std::shared_ptr<Mesh> mesh() const;

private:
    float length_, width_, height_, noseDrop_, noseLength_, tailDrop_, tailLength_;
    float bevel_, corner_, tip_, tumble_, flare_;
    struct Arch {
        float z, hubY, radius;
    } arches_[2];
};

class CarMeshes {
public:
    // A closed tube through the outlines (sorted along z), capped at both ends; u runs along
    // z, v round the outline from the middle of the underside, so vinyls span the panel.
    // `arcSegments` steps round each rounded edge.
    static std::shared_ptr<Mesh> loft(std::vector<LoftSection> sections, const char* name, int arcSegments);
    // A rounded slab `size` centred on the origin, the length along z.
    static std::shared_ptr<Mesh> slab(Vec3 size, float bevel);
    // The glasshouse: `length` x `width` at y = 0, the roof `topLength` x `topWidth` at
    // `height` with its centre `topOffset` along z, the edges rounded by `bevel`.
    static std::shared_ptr<Mesh> cabin(float length, float width, float topLength, float topWidth,
                                       float topOffset, float height, float bevel);
    // A cone for the traffic cones of the drive-test lot: radius 0.5 at y = 0, point at y = 1.
    static std::shared_ptr<const Mesh> cone();
};

}  // namespace skid
