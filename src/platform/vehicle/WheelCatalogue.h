#pragma once
// The interchangeable wheel models, by catalogue index. Index 0 is the wheel every car wears
// until one is bought for it. Filled from assets/data/wheels.json at start; until then it
// holds the one standard model, so it is never empty.
#include <string>
#include <vector>

#include "platform/vehicle/WheelModel.h"

namespace skid {

class SceneObject;

class WheelCatalogue {
public:
    static int count() { return int(models().size()); }
    static bool valid(int index) { return index >= 0 && index < count(); }
    // The model at `index`; an index outside the catalogue gives model 0 (and a logged error).
    static const WheelModel& model(int index);

    // Reads {"wheels": [ {...}, ... ]}; a malformed table throws DataError and leaves the
    // catalogue unchanged.
    static void load(const JsonValue& table);

    // Builds the visible wheel under `parent` (the wheel object at the hub; its x axis is the
    // axle): tyre, rim, spokes and cap, with the decorated face outwards. `left`: the car's
    // left side, whose outside is -x. Returns the model's root object, named "Model".
    static SceneObject* build(SceneObject& parent, const WheelModel& model, float radius, float width,
                              bool left);

private:
    static std::vector<WheelModel>& models();
};

}  // namespace skid
