#pragma once
// Which of the 32 collision layers ignore each other. Symmetric; every pair collides until
// told otherwise. Ray casts take their own mask of layers instead.
#include <array>
#include <cstddef>
#include <cstdint>

namespace skid {

class LayerMatrix {
public:
    static constexpr int kLayers = 32;

    LayerMatrix() { masks_.fill(0xffffffffu); }

    // Out-of-range layers are ignored with a logged error (a scene data mistake).
    void setIgnore(int a, int b, bool ignore);
    bool ignores(int a, int b) const;
    bool collides(int a, int b) const { return !ignores(a, b); }
    // The layers that layer `a` collides with, one bit each.
    uint32_t maskOf(int a) const { return valid(a) ? masks_[size_t(a)] : 0u; }
    // Bumped on every change, so the world knows to re-check existing pairs.
    uint64_t version() const { return version_; }

    static bool valid(int layer) { return layer >= 0 && layer < kLayers; }

private:
    std::array<uint32_t, kLayers> masks_{};
    uint64_t version_ = 0;
};

}  // namespace skid
