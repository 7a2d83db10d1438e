#pragma once
// The gameplay scene's central component: reads the chosen mode when the scene
// starts and builds the run (free roam, traffic mode or one numbered level), places the car
// named "Player" at the mode's spawn point and hands it to the driving camera and dashboard,
// starts the free-roam events (`callmodes`), owns the immediate fail path of the fall-off
// volumes and free roam's repeating interstitial. Made by the gameplay scene builder, which
// fills its scene data from the world; it must be created before Checkpoints and the HUD so
// that its start (which sets `levelNum`) runs first.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace skid {

class VehicleController;

class GameManager : public ComponentOf<GameManager> {
    SKID_COMPONENT(GameManager)
public:
    Handle<SceneObject> myPlayer;                          // found by name when placed
    std::vector<Handle<SceneObject>> spawnpoint;           // per level index
    std::vector<Handle<SceneObject>> spawnpoint_freeroam;  // at least 10
    Handle<VehicleController> playerRef;
    static Handle<GameManager> _instance;
    int levelNum = 0;
    std::vector<Handle<SceneObject>> levelsObj;  // each with a Leveldata
    Handle<SceneObject> freeroam, trafficMode, allevents_freeroam;
    int p_levelNum = 0;
    std::vector<Handle<SceneObject>> ParkourlvlObj;
    std::vector<Handle<SceneObject>> spawnpoint_parkour;
    bool isTesting = false;
    bool isroaming = false;
    int driftstart = 30;
    int driftbonusstart = 45;
    Handle<SceneObject> woodenboxevent;
    bool showMissiontext = false;
    std::vector<int> driftlevels;
    std::vector<int> tt_levels;
    bool timetrailplay = false;
    bool driftplay = false;
    bool parkourplay = false;
    bool boxbreakplay = false;
    int breakbox_num = 0;
    std::vector<int> destructionTargetAry{15, 18, 20, 25, 30};
    double interstitialInterval = 30.0;  // scene data: free roam's interstitial timer

    void awake() override;
    void start() override;
    void onDestroy() override;

    void callmodes(int mode);
    void resetspawn();
    bool courseFinished() const;
    void callevelfailpre();
    void calllvlfail();
    void SetPlayerVehicle_freeroam();
    void SetPlayerVehicle();
    void SetPlayerVehicle_parkour();
    void SetTimerForDestructionLevelsInEvents();

    // The spawn point in use, for tests and the autopilot: by mode, as the placements pick it.
    SceneObject* currentSpawn() const;
    // Not a game operation: for scripts and tests: the player car jumps to a point (or to
    // 0.6 above a named object), keeping its heading, at rest.
    void MovePlayerTo(Vec3 position);
    void MovePlayerToObject(const std::string& nameOrPath);
    // The same, turned the way the object faces (a run-up marker, a spawn point).
    void MovePlayerToPlacement(const std::string& nameOrPath);
    // By role rather than by name, so scripts hold whatever the world calls its objects: into
    // the next gate of the course in use; into the nearest shown volume with a trigger tag of the car
    // ("dollar", "diamond", "Destroyer", "speeddetector", "driftevent", "woodenbox"...); and
    // through every gate left, one every 0.6 s (as long as a gate takes to grow in).
    void MovePlayerToNextGate();
    void MovePlayerToTagged(const std::string& tag);
    void PassAllGates();
    // Back onto the spawn point in use (free roam: the run's spawn), at rest, as placed.
    void MovePlayerToSpawn();

    static void describe(TypeBuilder<GameManager>& t);

private:
    Sequence callmainad();
    Sequence passGates();
    // Steps 1 to 5 of every placement; the car or null.
    SceneObject* placeCar(SceneObject* spawn);
    void showLevel(int index);
    int randomIndex(size_t size);

    bool callPLFCanvas = false;  // the immediate fail has been raised
};

}  // namespace skid
