#pragma once
// The game's data tables under assets/data (cars, levels, ads settings, notifications...).
#include <nlohmann/json.hpp>
#include <string>

namespace skid {

// The assets folder: beside the executable when installed, else the source tree's.
std::string assetsDir();
// Parses assets/data/NAME. A missing or malformed file is logged with its path and what is
// wrong, and reads as an empty object, so the game goes on with what it can.
nlohmann::json loadDataFile(const std::string& name);

}  // namespace skid
