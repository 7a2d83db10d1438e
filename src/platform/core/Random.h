#pragma once
// Small seeded random sources whose sequences are the same on every machine and standard
// library (the standard distributions are not), for content and effects that must come out
// the same at every start.
#include <cstdint>

namespace skid {

// Marsaglia's xorshift: 32 bits of state, which must not be 0.
class Xorshift32 {
public:
    explicit constexpr Xorshift32(uint32_t state) : s_(state) {}
    constexpr uint32_t next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    // 0 <= x < 1, in steps of 2^-24.
    constexpr float unit() { return float(next() & 0xffffff) / float(0x1000000); }

private:
    uint32_t s_;
};

// The linear congruential generator of Numerical Recipes.
class Lcg32 {
public:
    explicit constexpr Lcg32(uint32_t state) : s_(state) {}
    constexpr uint32_t next() { return s_ = s_ * 1664525u + 1013904223u; }
    // -1 <= x < 1, in steps of 2^-23.
    constexpr double signedUnit() { return double(next() >> 8) / double(1u << 23) - 1.0; }

private:
    uint32_t s_;
};

}  // namespace skid
