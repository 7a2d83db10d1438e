#pragma once
// Builds a car's visible body and its chassis collider from its shape and colours: the
// customisable parts (Car_body, Car_Top, Car_EngineDoor, Car_Window, Car_LED), the details of
// its silhouette family, the four wheel objects and the two sensor mounting points.
#include <memory>
#include <optional>
#include <vector>

namespace skid {

class Material;
class Mesh;
class SceneObject;
class VehicleController;
struct CarEntry;

// The meshes of one car model as its first controller-less build made them, for the builds
// of that model after it (traffic cars of one model are alike and never dent). Kept by
// whoever builds the model again and again.
class CarMeshMemo {
    friend class CarBodyBuilder;
    std::vector<std::shared_ptr<Mesh>> meshes_;
    // The details merged by material (null where a car has none), made by the first car.
    struct Details {
        std::shared_ptr<Mesh> spoiler, stripes, rails, trim, dark, head, tail, chrome;
    };
    std::optional<Details> details_;
    friend class TrafficCars;
    std::vector<std::shared_ptr<const Mesh>> levels_;  // the far levels of detail, made by the first car
};

class CarBodyBuilder {
public:
    // Everything goes under `car` (the car's root, at ground level); the panels that can dent
    // are handed to `controller`, and its four wheel fields are set. Traffic cars pass no
    // controller: they neither dent nor drive through one, and with a memo they share its
    // meshes.
    static void build(SceneObject& car, const CarEntry& entry, VehicleController* controller,
                      CarMeshMemo* memo = nullptr);
    // Gives a body paint (or a layer that replaces it, such as camouflage) the car's finish.
    static void applyFinish(Material& m, const CarEntry& entry);
};

}  // namespace skid
