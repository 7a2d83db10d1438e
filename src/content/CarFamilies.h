#pragma once
// How each silhouette family rounds and trims its bodies, as assets/data/carfamilies.json
// lists them: edge bevels, the corners seen from above, wheel arches and flares, bumpers,
// mirrors, the kind of spoiler it fits where a car has one, and its lamp shapes. A car's
// shape.type names its family; the car's own measures come from its shape.
#include <string>
#include <vector>

#include "platform/core/JsonFile.h"

namespace skid {

enum class SpoilerStyle { Wing, Ducktail, Roof };
enum class LampStyle { Slim, Square, Round };

struct CarFamily {
    std::string name;
    float bevel = 0.1f;         // radius of the body's top edges
    float corner = 0.3f;        // radius of the body's corners seen from above
    float tip = 0.1f;           // how far the nose and tail round off in height
    float tumble = 0.05f;       // the body's sides lean in this much at the top
    float flare = 0.0f;         // the wings bulge out this much over each wheel
    float archGap = 0.05f;      // between tyre and arch
    float glassBevel = 0.08f;   // radius of the glasshouse's edges
    float bumperHeight = 0.2f;  // 0: no bumpers (the body is its own)
    float bumperDepth = 0.3f;   // how far the bumper wraps back along the sides
    bool mirrors = true;
    SpoilerStyle spoiler = SpoilerStyle::Wing;
    LampStyle headlights = LampStyle::Slim, taillights = LampStyle::Slim;
};

class CarFamilies {
public:
    // Reads {"families": {NAME: {...}, ...}}; throws DataError for a bad field, naming it.
    static std::vector<CarFamily> parse(const JsonValue& root);
    // assets/data/carfamilies.json, parsed once (a damaged file throws DataError).
    static const std::vector<CarFamily>& all();
    // The family called `name`, or null.
    static const CarFamily* find(const std::string& name);
    // The family of `name`, or the plain one for a name the table does not hold.
    static const CarFamily& of(const std::string& name);
};

}  // namespace skid
