#pragma once
// The game's data tables under assets/data (cars, levels, ads settings, notifications...).
#include <string>

#include "platform/core/JsonFile.h"

namespace skid {

// The folder that holds data/: the install's, SKIDLINE_DATA_DIR's, or a developer build's
// link to the checkout (platform/core/Folders.h has the rules).
std::string assetsDir();
// Parses assets/data/NAME. A missing, malformed or too deeply nested file throws DataError
// naming it: the game's own tables are part of the install, and the game stops on a
// damaged one (exit code 2) rather than run on half its content.
JsonFile loadDataFile(const std::string& name);

}  // namespace skid
