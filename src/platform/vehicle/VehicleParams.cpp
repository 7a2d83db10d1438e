/*
 * Lays a car's handling table over the values the caller passes in. fromJson() works on a copy,
 * reads each key through Reader, checks the order of the revs and only then writes the copy back,
 * so a failure part-way leaves the caller's values whole. The ranges also protect later
 * arithmetic: the engine divides by wheelRadius and maxRpm, which cannot be read as zero here.
 */
#include "platform/vehicle/VehicleParams.h"

namespace skid {
namespace {

struct Reader {
    const JsonValue& table;

    void number(const char* key, float& out, float lo, float hi) {
        // The current value doubles as the default, so a missing key changes nothing.
        out = table.optionalField(key, out, lo, hi);
    }
    void vec(const char* key, Vec3& out) {
        if (!table.has(key)) return;
        std::vector<JsonValue> v = table.array(key);
        // The count has to be checked before the three elements are indexed. The components
        // themselves have no range limit.
        if (v.size() != 3) table.at(key).fail("expected three numbers [x, y, z]");
        out = {v[0].as<float>(), v[1].as<float>(), v[2].as<float>()};
    }
    // A list replaces the old one whole instead of merging with it: three gears in the table make
    // a three-speed car, whatever was there before.
    void list(const char* key, std::vector<float>& out, float lo, float hi) {
        if (!table.has(key)) return;
        std::vector<JsonValue> items = table.array(key);
        if (items.empty()) table.at(key).fail("expected a list of numbers");
        std::vector<float> v;
        for (const JsonValue& x : items) {
            float f = x.as<float>();
            // The test is negated so that NaN, which fails both comparisons, is refused too.
            if (!(f >= lo && f <= hi))
                x.fail("expected a number from " + std::to_string(lo) + " to " + std::to_string(hi));
            v.push_back(f);
        }
        out = std::move(v);
    }
};

}  // namespace

void VehicleParams::fromJson(const JsonValue& table, VehicleParams& out) {
    if (!table.isObject()) table.expected("object");
    VehicleParams s = out;
    Reader r{table};
    r.number("mass", s.mass, 100, 20000);
    r.vec("centerOfMass", s.centerOfMass);
    r.number("aeroDrag", s.aeroDrag, 0, 5);
    r.number("downforce", s.downforce, 0, 10);
    r.number("rollingResistance", s.rollingResistance, 0, 0.2f);
    r.number("maxTorque", s.maxTorque, 10, 5000);
    r.number("idleRpm", s.idleRpm, 300, 3000);
    r.number("peakRpm", s.peakRpm, 1000, 20000);
    r.number("maxRpm", s.maxRpm, 1500, 20000);
    r.list("gears", s.gears, 0.2f, 10);
    r.number("reverseGear", s.reverseGear, 0.2f, 10);
    r.number("finalDrive", s.finalDrive, 0.5f, 10);
    r.number("shiftTime", s.shiftTime, 0, 2);
    r.number("maxSpeed", s.maxSpeed, 10, 500);
    r.number("brakeForce", s.brakeForce, 0, 100000);
    r.number("brakeBias", s.brakeBias, 0, 1);
    r.number("handbrakeForce", s.handbrakeForce, 0, 100000);
    r.number("maxSteer", s.maxSteer, 1, 60);
    r.number("highSpeedSteer", s.highSpeedSteer, 0.5f, 60);
    r.number("steerFadeSpeed", s.steerFadeSpeed, 10, 500);
    r.number("steerSpeed", s.steerSpeed, 10, 2000);
    r.number("frontGrip", s.frontGrip, 0.05f, 20);
    r.number("rearGrip", s.rearGrip, 0.05f, 20);
    r.number("handbrakeGrip", s.handbrakeGrip, 0, 1);
    r.number("wheelRadius", s.wheelRadius, 0.1f, 1.5f);
    r.number("wheelWidth", s.wheelWidth, 0.05f, 1);
    r.number("suspensionDistance", s.suspensionDistance, 0.02f, 1);
    r.number("suspensionStiffness", s.suspensionStiffness, 1, 1000);
    r.number("dampingCompression", s.dampingCompression, 0, 100);
    r.number("dampingRelaxation", s.dampingRelaxation, 0, 100);
    r.number("rollInfluence", s.rollInfluence, 0, 1);
    s.drive = table.optionalChoice(
        "drive", s.drive, {{"front", DriveType::Front}, {"rear", DriveType::Rear}, {"all", DriveType::All}});
    // Checked on the merged values, since a table may name just one of the three: maxRpm 4000
    // alone is within its range but fails against the default peakRpm of 4500.
    if (!(s.idleRpm < s.peakRpm && s.peakRpm < s.maxRpm))
        table.fail("idleRpm, peakRpm and maxRpm must rise in that order");
    out = s;
}

}  // namespace skid
