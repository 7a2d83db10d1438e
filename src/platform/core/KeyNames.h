#pragma once
// The key names the faces put into Input: SDL's key names in lower case ("up", "space", "a",
// "f1", "left shift"). Scripts may use only these, so a typo fails loudly instead of holding
// a key nothing reads.
#include <string>
#include <string_view>

namespace skid {

bool isKeyName(std::string_view key);
// A short list of the accepted names, for error messages.
std::string keyNameExamples();

}  // namespace skid
