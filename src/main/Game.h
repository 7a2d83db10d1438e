#pragma once
// Wires the game into the engine: the store, the build list, and the chosen face.
#include "platform/app/AppOptions.h"

namespace skid {

// Runs the game with parsed options; returns the process exit code.
int runGame(const AppOptions& options);

}  // namespace skid
