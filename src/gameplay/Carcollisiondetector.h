#pragma once
// The player car's trigger handling, on the car's root. Tells the volumes apart by
// tag: gems, cash, speed traps, checkpoints (and the finish of a course), boxes of the
// destruction event and fall-off volumes on entering; the free-roam event offers while
// staying; their withdrawal on leaving. Keeps the save point the car is returned to and
// re-arms a speed trap passed too slowly. Every car template carries one, disabled, so that
// its start runs when GameManager places the car in the gameplay scene.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace skid {

class Carcollisiondetector : public ComponentOf<Carcollisiondetector> {
    SKID_COMPONENT(Carcollisiondetector)
public:
    static Handle<Carcollisiondetector> instance;
    // Slower than this the car stands in an event's volume: its offer takes keys and buttons.
    static constexpr float kOfferStandingKmh = 4;
    Handle<SceneObject> car_camera;
    Handle<SceneObject> savepoint;
    static inline int32_t totalcash = 0;
    int woodenboxcount = 0;
    int cashplus = 0;
    int diamondplus = 0;
    int diamondcount_lvl = 0;
    int totaldiamonds = 0;
    int count_checkpoint = 0;
    bool tooslow = false;
    Handle<SceneObject> lastspeed_trig;
    Handle<SceneObject> myObj;

    void start() override;
    void onDestroy() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    void Resetspeedcollider();
    void Carrestpos();
    void calllvlcomplete();
    void afterdelay();

    static void describe(TypeBuilder<Carcollisiondetector>& t);

private:
    Sequence Startactive_diamond();
    void speedTrap(SceneObject& trap);
    void checkpointPassed(SceneObject& gate);
    // Hides the gate just passed, shows the next and the count; n is the count of gates passed.
    void advanceCourse(SceneObject* course, int n);
    // False when the drift goal failed and the contact's other tags are to be skipped.
    bool completionTest(SceneObject* course, int n, bool timeTrialOrder);
    void box(SceneObject& box);

    // A trigger the car touches with several of its colliders reports once per step.
    const Collider* lastEntered_ = nullptr;
    uint64_t lastEnteredStep_ = 0;
};

}  // namespace skid
