/*
 * Keeps the layer matrix symmetric by writing each change into the masks of both layers, so a
 * lookup reads one row.
 */
#include "platform/physics/LayerMatrix.h"

#include <string>

#include "platform/core/Log.h"

namespace skid {

void LayerMatrix::setIgnore(int a, int b, bool ignore) {
    if (!valid(a) || !valid(b)) {
        logError("collision layers are 0 to 31; cannot set layers " + std::to_string(a) + " and " +
                 std::to_string(b) + " to " + (ignore ? "ignore" : "collide with") + " each other");
        return;
    }
    uint32_t bitA = 1u << a, bitB = 1u << b;
    if (ignore) {
        masks_[size_t(a)] &= ~bitB;
        masks_[size_t(b)] &= ~bitA;
    } else {
        masks_[size_t(a)] |= bitB;
        masks_[size_t(b)] |= bitA;
    }
    ++version_;
}

// An invalid layer ignores everything, which agrees with maskOf() giving it no bits.
bool LayerMatrix::ignores(int a, int b) const {
    if (!valid(a) || !valid(b)) return true;
    return (masks_[size_t(a)] & (1u << b)) == 0;
}

}  // namespace skid
