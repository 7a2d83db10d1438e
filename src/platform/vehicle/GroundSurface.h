#pragma once
// A ground whose surface changes from place to place: one big collider for land that is
// paved in some places (roads, lots) and grass or dirt in the others. It sits on the
// collider's object; a wheel standing on that collider reads its surface here instead of
// the object's tag. Whoever builds the ground says where it is paved.
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace skid {

class GroundSurface : public ComponentOf<GroundSurface> {
    SKID_COMPONENT(GroundSurface)
public:
    std::string paved;                        // the surface where `isPaved` says so ("" plain)
    std::string unpaved;                      // the surface elsewhere ("Grass", "Dirt")
    std::function<bool(Vec3 point)> isPaved;  // none: paved nowhere

    std::string_view at(Vec3 point) const {
        return isPaved && isPaved(point) ? std::string_view(paved) : std::string_view(unpaved);
    }
    // The same as a surface number (VehicleSettings::surfaceId), for a wheel's every step.
    int idAt(Vec3 point) const;
    static void describe(TypeBuilder<GroundSurface>& t);

private:
    // The numbers of `paved` and `unpaved`, looked up at the first wheel's step on this
    // ground: the builder names them after adding the component, and not again.
    mutable int pavedId_ = -1, unpavedId_ = -1;
};

// The surface under a wheel that stands on `ground` at `point`: the ground's GroundSurface
// if it has one, else its tag; empty for no ground.
std::string_view surfaceAt(const SceneObject* ground, Vec3 point);

// What a wheel keeps of the ground under it, resolved when that ground changes: the number of
// its tag, or its GroundSurface when the surface changes from place to place.
struct WheelGround {
    int plain = 0;
    Handle<GroundSurface> varying;

    void resolve(const SceneObject* ground);
    int idAt(Vec3 point) const {
        const GroundSurface* g = varying.get();
        return g ? g->idAt(point) : plain;
    }
};

}  // namespace skid
