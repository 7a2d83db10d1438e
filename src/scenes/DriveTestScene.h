#pragma once
// The drive-test lot (`skidline --drive-test N`): a flat car park with a jump ramp and a
// cone slalom, where any of the garage's cars can be driven with the keyboard, a controller
// or the touch controls.
namespace skid {

class Engine;

class DriveTestScene {
public:
    static constexpr const char* kName = "DriveTest";
    // Builds the lot with car `carIndex` of the car table at the start line.
    static void build(Engine& e, int carIndex);
};

}  // namespace skid
