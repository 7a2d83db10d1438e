#pragma once
// The small vocabulary of tweens: what they drive, how they repeat, in which space.
#include <cstdint>

namespace skid {

using TweenId = uint64_t;  // 0 is no tween

// What a tween drives. A new tween of a kind on an object replaces the running one of that
// kind (for the transform kinds: when the axes they drive overlap).
enum class TweenKind { Move, Rotate, Scale, Alpha, Value };

enum class LoopType {
    None,      // one pass
    Loop,      // restart from the start after each pass
    PingPong,  // there, then back, then there again
};

enum class Space { World, Local };

// The axes of a position, rotation or scale that a tween drives; the others are left alone.
enum class Axes : uint8_t { None = 0, X = 1, Y = 2, Z = 4, XY = 3, XZ = 5, YZ = 6, All = 7 };

constexpr Axes operator|(Axes a, Axes b) {
    return Axes(uint8_t(a) | uint8_t(b));
}
constexpr bool overlaps(Axes a, Axes b) {
    return (uint8_t(a) & uint8_t(b)) != 0;
}
// Axis 0, 1 or 2 (x, y, z) is in the set.
constexpr bool hasAxis(Axes a, int axis) {
    return (uint8_t(a) >> axis) & 1u;
}

}  // namespace skid
