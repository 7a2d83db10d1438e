// What the garage asks of the shown car's vehicle: its body's physics state, its wheels and
// its stance.
#include "garage/CarSelectionHandler.h"

namespace skid {

void CarSelectionHandler::setCarKinematic(bool kinematic) { (void)kinematic; }

void CarSelectionHandler::SetWheels() {}

void CarSelectionHandler::SetWheelCamberAndHeightValues() {}

}  // namespace skid
