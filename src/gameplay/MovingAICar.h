#pragma once
// A computer-driven traffic car: drives its own body on four wheel colliders towards the next
// waypoint of its route, holds its speed under a ceiling by raising the body's drag, and stops
// for good in a stop volume named "AI_TRIGGER" or on hitting an object tagged "Obstacle".
// Sits on the first child of a traffic-car template; CreateAIplayers gives it its route.
// Works apart from the player's vehicle controller.
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"

namespace skid {

class Material;
class Renderer;
class Rigidbody;
class WheelCollider;

class MovingAICar : public ComponentOf<MovingAICar> {
    SKID_COMPONENT(MovingAICar)
public:
    // Why a car stopped for good.
    enum class Stop { None, Volume, Obstacle };
    // The layers the cars use: bodies on 8, wheels on 14 (wheel rays then pass other cars),
    // 13 meets 8.
    static constexpr int kBodyLayer = 8, kMeetsBodyLayer = 13, kWheelLayer = 14;
    static constexpr float kSpeedCeiling = 30;   // units per second
    static constexpr float kWaypointReach = 15;  // a waypoint this close counts as passed

    Handle<WheelCollider> FrontLeftWheel, FrontRightWheel, RearLeftWheel, RearRightWheel;
    float vehicleCenterOfMass = 0.5f;
    float steeringSharpness = 12;
    float Speedofvehicle = 10;
    Handle<SceneObject> waypointContainer;
    std::vector<Handle<SceneObject>> waypoints;
    int currentWaypoint = 0;
    float inputSteer = 0;
    Handle<Rigidbody> Myrigidbody;
    bool Ismoving = false;
    bool Istwoway = false;
    float Dragvalue = 0, Initialmass = 0;
    Vec3 Initialpos, Initialrot;
    Handle<SceneObject> CarBody;                 // its renderer takes the paint
    std::vector<Handle<Renderer>> PaintedParts;  // bonnet and roof, painted alike
    std::vector<std::shared_ptr<Material>> CarBodyMaterial;
    std::string Vehiclesound = "engine", Sirensoundclip = "siren";
    Handle<AudioSource> Thisaudio, Siresound;
    // How the engine and siren loops are heard: their volumes, 3D distances and Doppler
    // levels (scene data, from the sound table).
    SoundSetting engineSound, sirenSound;
    bool IsRedSignal = false;
    Handle<SceneObject> Raycastobj;
    Handle<Renderer> Brakelights[2];
    Handle<SceneObject> Headlights;  // their throw on the road, lit with the street lamps
    float initialradiusvalue = 0.5f;
    bool Started = false;
    bool Isgrounded = false;
    // Keeps the car this far right of its route's centre line, so a route driven both ways
    // has a lane for each way (0: on the line).
    float laneOffset = 0;
    Stop stopped = Stop::None;
    // Waypoints passed, and of those how many out of the route's order (child order, or the
    // reverse for a two-way car).
    int passed = 0, passedOutOfOrder = 0;

    void start() override;
    void lateUpdate() override;
    void onTriggerEnter(Collider& other) override;
    void onCollisionEnter(const Collision& c) override;

    void Setwheelstatus(bool status);
    void MoveNow();
    void GetWaypointsAI();
    void Resetcar();
    void Resetnow();
    void Muteallsounds();

    // The child index in the container of the waypoint driven to (-1 without one).
    int targetChild() const;
    static void describe(TypeBuilder<MovingAICar>& t);

private:
    void paint();
    WheelCollider* wheel(int i) const;
    Vec3 targetPoint() const;
    std::vector<int> childIndex_;  // waypoint -> child index in the container
    int lastPassed_ = -1;          // child index of the waypoint passed last
};

}  // namespace skid
