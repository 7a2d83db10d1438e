#pragma once
// The course lot (`skidline --course-test level:N|parkour:N|freeroam:N`): the whole game world
// with one course running on it, before the gameplay scene has its own rules. The car is put
// at the course's spawn point, the course's gate set is shown with its first gate, and a small
// referee on the car moves the gates on as the car passes them, times the run, counts the
// drift (skid sections laid above 30 km/h with a wheel on the ground, 0.3 a section) and
// notes a fall into a fall-off volume. Tests drive every level through it with the autopilot.
#include <string>

#include "content/world/GameWorld.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/vehicle/SkidmarkListener.h"

namespace skid {

class Text;

enum class CourseKind { Level, Parkour, FreeRoam };

struct CourseChoice {
    CourseKind kind = CourseKind::Level;
    int index = 0;  // 0-based level, parkour course or free-roam spawn
};

// "level:N" and "parkour:N" (1-based), "freeroam:N" (a spawn index from 0). False with
// `error` for anything else.
bool parseCourseChoice(const std::string& text, CourseChoice& out, std::string& error);

// The referee on the car.
class CourseRun : public ComponentOf<CourseRun> {
    SKID_COMPONENT(CourseRun)
public:
    static Handle<CourseRun> instance;

    Handle<SceneObject> gates;  // the running gate set (none in free roam)
    Handle<Text> hud;
    float startTime = 0;  // the course's time limit
    int driftTarget = 0;
    int passed = 0, pickups = 0;
    bool finished = false, failed = false;
    double elapsed = 0, finishTime = 0;
    int finishDrift = 0;

    int gateCount() const;
    void awake() override { instance = this; }
    void update() override;
    void onTriggerEnter(Collider& other) override;
    static void describe(TypeBuilder<CourseRun>& t);
};

// Drift counting on the skid-mark tracker's object.
class CourseDrift : public ComponentOf<CourseDrift>, public SkidmarkListener {
    SKID_COMPONENT(CourseDrift)
public:
    static Handle<CourseDrift> instance;
    int sections = 0;  // qualifying sections of the run
    int total() const;
    void awake() override { instance = this; }
    void skidSectionAdded(SkidmarkTracker& tracker, int index) override;
    static void describe(TypeBuilder<CourseDrift>& t);
};

class CourseTestScene {
public:
    static constexpr const char* kName = "CourseTest";
    // Builds the world and places car `carIndex` on the chosen course. Throws
    // std::runtime_error for bad world data or a course the world does not have.
    static GameWorld build(Engine& e, const CourseChoice& choice, int carIndex = 0);
};

}  // namespace skid
