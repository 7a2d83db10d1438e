#pragma once
// The skid-mark gate is process-wide, and the game's scene list sets it once per process: a
// test that lays marks outside the game's scenes holds one of these to run ungated, and puts
// back whatever gate was there when it ends.
#include <functional>
#include <utility>

#include "platform/vehicle/SkidmarkTracker.h"

namespace skid::test {

class UngatedSkidmarks {
public:
    UngatedSkidmarks() : saved_(std::exchange(SkidmarkTracker::linkAllowed, nullptr)) {}
    ~UngatedSkidmarks() { SkidmarkTracker::linkAllowed = std::move(saved_); }
    UngatedSkidmarks(const UngatedSkidmarks&) = delete;
    UngatedSkidmarks& operator=(const UngatedSkidmarks&) = delete;

private:
    std::function<bool()> saved_;
};

}  // namespace skid::test
