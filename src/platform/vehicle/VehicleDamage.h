#pragma once
// Dents in a car's body panels: a hard hit pushes the vertices near the contact point in,
// and a repair puts every vertex back. Each panel is a mesh of its own, made for this car.
#include <memory>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace skid {

class Mesh;
class SceneObject;

class VehicleDamage {
public:
    // Hits softer than this change in speed (m/s) leave no mark.
    static constexpr float kThreshold = 2.0f;
    static constexpr float kMaxDent = 0.18f;  // no vertex moves further than this (m)

    void addPanel(SceneObject& part, std::shared_ptr<Mesh> mesh);
    // A hit at `point` pushing along `direction` (into the car), with a change of speed of
    // `deltaV` m/s. Returns true when something dented.
    bool hit(Vec3 point, Vec3 direction, float deltaV);
    void repair();
    // 0 for a car as built, up to 1 for a wreck.
    float amount() const { return amount_; }
    size_t panelCount() const { return panels_.size(); }

private:
    struct Panel {
        Handle<SceneObject> part;
        std::shared_ptr<Mesh> mesh;
        std::vector<Vec3> original;
    };
    static void recomputeNormals(Mesh& m);
    std::vector<Panel> panels_;
    float amount_ = 0;
};

}  // namespace skid
