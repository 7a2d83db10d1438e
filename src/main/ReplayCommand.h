#pragma once
// `skidline --replay FILE [--verify]`: a recorded run played headless on a saved game of its
// own (the player's is never opened), then one line of how it went. With --verify the
// recorded inputs are driven again from the recorded start, and each recorded snapshot must
// be met: exit 0 when all are, 1 with the first step that drifted, 2 for a file that cannot
// be played.
#include "platform/app/AppOptions.h"

namespace skid {

int runReplay(const AppOptions& options);

}  // namespace skid
