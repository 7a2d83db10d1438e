#pragma once
// Straight into a run, the way the garage's Drive gets there: the car built from its template
// and kept across the load as "Player", the mode and level set as the selection scene sets
// them, then the gameplay scene. The command line's --play and the records page's ghost race
// use it.
#include <string>

namespace skid {

class Engine;
class SceneObject;

// Builds car `car` (an index of the car table, checked by the caller) and keeps it for the
// gameplay scene; null when its template is missing.
SceneObject* keepCarForDrive(Engine& engine, int car);
// Level `level` (1-based) of Levels mode with car `car`, in the gameplay scene `scene`: false,
// and nothing changed, for a level or car out of range.
bool driveLevel(Engine& engine, int level, int car, const std::string& scene);

}  // namespace skid
