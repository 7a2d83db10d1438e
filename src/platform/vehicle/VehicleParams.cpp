#include "platform/vehicle/VehicleParams.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace skid {
namespace {

struct Reader {
    const nlohmann::json& table;
    std::string& error;

    bool number(const char* key, float& out, float lo, float hi) {
        auto it = table.find(key);
        if (it == table.end()) return true;
        if (!it->is_number()) return fail(key, "a number");
        float v = it->get<float>();
        if (!std::isfinite(v) || v < lo || v > hi)
            return fail(key, "from " + std::to_string(lo) + " to " + std::to_string(hi));
        out = v;
        return true;
    }
    bool vec(const char* key, Vec3& out) {
        auto it = table.find(key);
        if (it == table.end()) return true;
        if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
            !(*it)[2].is_number())
            return fail(key, "three numbers [x, y, z]");
        out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
        return true;
    }
    bool list(const char* key, std::vector<float>& out, float lo, float hi) {
        auto it = table.find(key);
        if (it == table.end()) return true;
        if (!it->is_array() || it->empty()) return fail(key, "a list of numbers");
        std::vector<float> v;
        for (const auto& x : *it) {
            if (!x.is_number() || x.get<float>() < lo || x.get<float>() > hi)
                return fail(key, "numbers from " + std::to_string(lo) + " to " + std::to_string(hi));
            v.push_back(x.get<float>());
        }
        out = std::move(v);
        return true;
    }
    bool fail(const char* key, const std::string& want) {
        error = std::string("\"") + key + "\" must be " + want;
        return false;
    }
};

}  // namespace

bool VehicleParams::fromJson(const nlohmann::json& table, VehicleParams& out, std::string& error) {
    if (!table.is_object()) {
        error = "the handling table must be an object";
        return false;
    }
    VehicleParams s = out;
    Reader r{table, error};
    bool ok =
        r.number("mass", s.mass, 100, 20000) && r.vec("centerOfMass", s.centerOfMass) &&
        r.number("aeroDrag", s.aeroDrag, 0, 5) && r.number("downforce", s.downforce, 0, 10) &&
        r.number("rollingResistance", s.rollingResistance, 0, 0.2f) &&
        r.number("maxTorque", s.maxTorque, 10, 5000) && r.number("idleRpm", s.idleRpm, 300, 3000) &&
        r.number("peakRpm", s.peakRpm, 1000, 20000) && r.number("maxRpm", s.maxRpm, 1500, 20000) &&
        r.list("gears", s.gears, 0.2f, 10) && r.number("reverseGear", s.reverseGear, 0.2f, 10) &&
        r.number("finalDrive", s.finalDrive, 0.5f, 10) && r.number("shiftTime", s.shiftTime, 0, 2) &&
        r.number("maxSpeed", s.maxSpeed, 10, 500) && r.number("brakeForce", s.brakeForce, 0, 100000) &&
        r.number("brakeBias", s.brakeBias, 0, 1) && r.number("handbrakeForce", s.handbrakeForce, 0, 100000) &&
        r.number("maxSteer", s.maxSteer, 1, 60) && r.number("highSpeedSteer", s.highSpeedSteer, 0.5f, 60) &&
        r.number("steerFadeSpeed", s.steerFadeSpeed, 10, 500) &&
        r.number("steerSpeed", s.steerSpeed, 10, 2000) && r.number("frontGrip", s.frontGrip, 0.05f, 20) &&
        r.number("rearGrip", s.rearGrip, 0.05f, 20) && r.number("handbrakeGrip", s.handbrakeGrip, 0, 1) &&
        r.number("wheelRadius", s.wheelRadius, 0.1f, 1.5f) &&
        r.number("wheelWidth", s.wheelWidth, 0.05f, 1) &&
        r.number("suspensionDistance", s.suspensionDistance, 0.02f, 1) &&
        r.number("suspensionStiffness", s.suspensionStiffness, 1, 1000) &&
        r.number("dampingCompression", s.dampingCompression, 0, 100) &&
        r.number("dampingRelaxation", s.dampingRelaxation, 0, 100) &&
        r.number("rollInfluence", s.rollInfluence, 0, 1);
    if (!ok) return false;
    if (auto it = table.find("drive"); it != table.end()) {
        std::string d = it->is_string() ? it->get<std::string>() : "";
        if (d == "front")
            s.drive = DriveType::Front;
        else if (d == "rear")
            s.drive = DriveType::Rear;
        else if (d == "all")
            s.drive = DriveType::All;
        else
            return r.fail("drive", "\"front\", \"rear\" or \"all\"");
    }
    if (!(s.idleRpm < s.peakRpm && s.peakRpm < s.maxRpm)) {
        error = "idleRpm, peakRpm and maxRpm must rise in that order";
        return false;
    }
    out = s;
    return true;
}

}  // namespace skid
