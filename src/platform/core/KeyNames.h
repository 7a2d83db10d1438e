#pragma once
// The key names the faces put into Input: SDL's key names in lower case ("up", "space", "a",
// "f1", "left shift"). Scripts may use only these, so a typo fails loudly instead of holding
// a key nothing reads.
#include <array>
#include <string>
#include <string_view>

namespace skid {

bool isKeyName(std::string_view key);
// A short list of the accepted names, for error messages.
std::string keyNameExamples();

}  // namespace skid

namespace skid {

// Game-controller buttons and axes by the names SDL's controller mapping gives them ("a",
// "start", "dpup"; "leftx", "righttrigger").
bool isPadButtonName(std::string_view button);
bool isPadAxisName(std::string_view axis);
// Every controller axis, sticks first, then the triggers.
const std::array<std::string_view, 6>& padAxes();
std::string padButtonNames();
std::string padAxisNames();

}  // namespace skid
