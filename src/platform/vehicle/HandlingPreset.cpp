#include "platform/vehicle/HandlingPreset.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace skid {

bool HandlingPreset::fromJson(const nlohmann::json& table, HandlingPreset& out, std::string& error) {
    if (!table.is_object()) {
        error = "a preset must be an object";
        return false;
    }
    HandlingPreset p = out;
    struct Field {
        const char* key;
        float* value;
        float lo, hi;
    } fields[] = {
        {"frontGrip", &p.frontGrip, 0.05f, 5},
        {"rearGrip", &p.rearGrip, 0.05f, 5},
        {"handbrakeGrip", &p.handbrakeGrip, 0, 5},
        {"steer", &p.steer, 0.1f, 3},
        {"highSpeedSteer", &p.highSpeedSteer, 0.1f, 3},
        {"torque", &p.torque, 0.1f, 5},
        {"tractionControl", &p.tractionControl, 0, 1},
        {"antiLock", &p.antiLock, 0, 1},
        {"stability", &p.stability, 0, 1},
        {"counterSteer", &p.counterSteer, 0, 1},
        {"driftPower", &p.driftPower, 0, 5},
        {"downforce", &p.downforce, 0, 10},
        {"angularDrag", &p.angularDrag, 0, 10},
    };
    for (const Field& f : fields) {
        auto it = table.find(f.key);
        if (it == table.end()) continue;
        float v = it->is_number() ? it->get<float>() : NAN;
        if (!std::isfinite(v) || v < f.lo || v > f.hi) {
            error = std::string("\"") + f.key + "\" must be a number from " + std::to_string(f.lo) + " to " +
                    std::to_string(f.hi);
            return false;
        }
        *f.value = v;
    }
    out = p;
    return true;
}

}  // namespace skid
