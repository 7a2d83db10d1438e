/*
 * Fills a preset from a JSON table through one list of keys, targets and ranges, so a new setting
 * needs only a new row here.
 */
#include "platform/vehicle/HandlingPreset.h"

namespace skid {

void HandlingPreset::fromJson(const JsonValue& table, HandlingPreset& out) {
    if (!table.isObject()) table.expected("object");
    // The copy starts from the caller's values, so a key that the table leaves out keeps what
    // `out` already held.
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
    for (const Field& f : fields) *f.value = table.optionalField(f.key, *f.value, f.lo, f.hi);
    out = p;
}

}  // namespace skid
