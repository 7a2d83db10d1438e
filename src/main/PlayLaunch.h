#pragma once
// `skidline --play levels:N|freeroam|traffic [--car K]`: straight into the gameplay scene the
// way the garage's Drive gets there. A small launch scene makes the process-wide managers,
// sets the mode and level as the selection scene would, builds the car from its template as
// the garage does and keeps it across the load as "Player", then asks for "Gameplay".
#include "platform/app/AppOptions.h"

namespace skid {

class Engine;

class PlayLaunch {
public:
    static constexpr const char* kName = "PlayLaunch";
    // Adds the launch scene to the build list (after the game's scenes) and loads it now.
    // False, with a message on stderr, for a car index outside the car table.
    static bool start(Engine& engine, const AppOptions& options);
};

}  // namespace skid
