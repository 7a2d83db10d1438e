#pragma once
// The gameplay scene's world: roads, town, highway, lot, hills, quay, props, and every
// course (levels, parkour) with its spawn points and checkpoint gates. Built from
// assets/data by buildGameWorld; the gameplay scene builder wires the result into
// GameManager, Checkpoints and the Leveldata components it adds to the course objects.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace skid {

class Engine;
class SceneObject;

// One course's rules, as the data gives them.
struct CourseData {
    float startTime = 60;  // Leveldata.TimeRemaining at the start
    int driftTarget = 0;   // Leveldata.driftslide_maxvalve; 0 = no drift goal
    std::string mission;   // mission text shown before the start
};

// A speed trap as the data places it: the trigger object and its rules.
struct SpeedTrapSite {
    SceneObject* object = nullptr;  // tagged "speeddetector"; its sign labels are "speed" and "speed1"
    int speed = 80;                 // km/h to beat
    int reward = 500;               // coins for beating it
};

// A yard crane as built: the parts that the scene's behaviour drives.
struct CraneParts {
    SceneObject* crane = nullptr;    // the site's root
    SceneObject* arm = nullptr;      // swings about its vertical axis
    SceneObject* rope = nullptr;     // holds the load
    SceneObject* load = nullptr;     // falls when the figure passes under it
    SceneObject* trigger = nullptr;  // the volume under the load
    SceneObject* figure = nullptr;   // "char_anim", a kinematic walker
    float swing = 5, swingTime = 1;
    Vec3 walkFrom, walkTo;
    float walkTime = 10;
};

// Where the world's named parts are once built. Every pointer is owned by the engine;
// the objects live as long as the gameplay scene.
struct GameWorld {
    SceneObject* root = nullptr;                // "World"
    SceneObject* freeroam = nullptr;            // free-roam only content (pickups, speed traps), inactive
    SceneObject* trafficMode = nullptr;         // holder for the traffic system, inactive
    SceneObject* allevents_freeroam = nullptr;  // the event trigger volumes, inactive
    SceneObject* woodenboxevent = nullptr;      // the box-destruction event's boxes, inactive

    std::vector<SceneObject*> levelsObj;   // one per level index (25), inactive
    std::vector<SceneObject*> spawnpoint;  // one per level index; position and rotation
    std::vector<SceneObject*> checkpoint;  // one set per level; children are the gates in order
    std::vector<CourseData> levels;        // one per level index

    std::vector<SceneObject*> spawnpoint_freeroam;  // at least 10

    std::vector<SceneObject*> ParkourlvlObj;       // parkour courses, inactive
    std::vector<SceneObject*> spawnpoint_parkour;  // one per parkour course
    std::vector<SceneObject*> parkourcheckpoint;   // one gate set per parkour course
    std::vector<CourseData> parkour;

    std::vector<int> driftlevels;  // level indices the drift event borrows
    std::vector<int> tt_levels;    // level indices the time-trial event borrows

    std::vector<SpeedTrapSite> speedTraps;  // under `freeroam`
    std::vector<CraneParts> cranes;
    std::vector<SceneObject*> clouds;
    SceneObject* scenery = nullptr;           // the merged cells: the buildings' facades are among them
    std::vector<SceneObject*> nightLights;    // the lamps' pools of light, shown only at night
    std::vector<SceneObject*> water;          // the sea's surface, one part a cell
    Vec2 headlights;                          // the headlights' throw at night: width, length (0: none)
    std::vector<std::string> facadeTextures;  // the buildings' day textures; each has a "_night" twin
    float dayStart = 43200;
    int daySpeed = 60;
    std::vector<SceneObject*> events;  // the event volumes, under `allevents_freeroam`
};

// Builds the world under a new root object "World" in the open scene. Throws
// std::runtime_error naming the file and field when the data is malformed.
GameWorld buildGameWorld(Engine& e, const std::string& dataDir);
// The same build as parts of the scene being built (SceneManager::buildStep), filling `out`
// as they run; `out` must outlive them. Malformed data ends the world's parts there and
// calls `failed` with the error.
void addGameWorldSteps(Engine& e, const std::string& dataDir, GameWorld& out,
                       std::function<void(const std::string&)> failed);

}  // namespace skid
