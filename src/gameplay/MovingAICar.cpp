/*
 * Runs a traffic car from its placement to its standstill. start records the body's drag and mass,
 * the wheel radius and the pose, keeps the wheels off, and after a delay MoveNow builds the route
 * and switches them on. From then on lateUpdate steers, drives and advances along the route until
 * a trigger or collision clears Ismoving. Resetcar and Resetnow work as a pair that renews the
 * body and puts the car back at the recorded pose, where it waits for another MoveNow. The tallies
 * kept on the way are summed over the cars by the static fields.
 */
#include "gameplay/MovingAICar.h"

#include <cmath>

#include "gameplay/DayNightCycle.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace skid {

SKID_REGISTER_COMPONENT(MovingAICar)

namespace {

// Adds up f over the traffic cars the engine finds at the moment of the call; without a current
// engine the sum is 0.
template <class F>
double sumOver(F f) {
    Engine* e = Engine::current();
    double n = 0;
    if (e)
        for (MovingAICar* c : e->findComponents<MovingAICar>(true)) n += f(*c);
    return n;
}

double countStopped(MovingAICar::Stop why) {
    return sumOver([why](const MovingAICar& c) { return c.stopped == why ? 1 : 0; });
}

}  // namespace

void MovingAICar::describe(TypeBuilder<MovingAICar>& t) {
    t.op("Resetcar", &MovingAICar::Resetcar)
        .op("Resetnow", &MovingAICar::Resetnow)
        .op("Muteallsounds", &MovingAICar::Muteallsounds)
        .op("MoveNow", &MovingAICar::MoveNow);
    t.field("steeringSharpness", &MovingAICar::steeringSharpness)
        .field("Speedofvehicle", &MovingAICar::Speedofvehicle)
        .field("currentWaypoint", &MovingAICar::currentWaypoint)
        .field("inputSteer", &MovingAICar::inputSteer)
        .field("Ismoving", &MovingAICar::Ismoving)
        .field("Istwoway", &MovingAICar::Istwoway)
        .field("IsRedSignal", &MovingAICar::IsRedSignal)
        .field("Started", &MovingAICar::Started)
        .field("Isgrounded", &MovingAICar::Isgrounded)
        .field("waypointCount", std::function<FieldValue(const MovingAICar&)>([](const MovingAICar& c) {
                   return FieldValue::ofNumber(double(c.waypoints.size()));
               }))
        .field("targetChild", std::function<FieldValue(const MovingAICar&)>([](const MovingAICar& c) {
                   return FieldValue::ofNumber(c.targetChild());
               }));
    // Over every traffic car in the open scenes: how many stopped for good, and why.
    t.staticField("stoppedAtVolume", std::function<FieldValue()>(
                                         [] { return FieldValue::ofNumber(countStopped(Stop::Volume)); }));
    t.staticField("stoppedByObstacle", std::function<FieldValue()>([] {
                      return FieldValue::ofNumber(countStopped(Stop::Obstacle));
                  }));
    // Stopped cars still rolling faster than walking pace.
    t.staticField("stoppedStillRolling", std::function<FieldValue()>([] {
                      return FieldValue::ofNumber(sumOver([](const MovingAICar& c) {
                          Rigidbody* rb = c.Myrigidbody.get();
                          return c.stopped != Stop::None && rb && rb->velocity().length() > 1.0f ? 1 : 0;
                      }));
                  }));
    // Passes are summed apart by direction because the expected order differs; a car of the other
    // direction adds 0.
    t.staticField("twoWayPassed", std::function<FieldValue()>([] {
                      return FieldValue::ofNumber(
                          sumOver([](const MovingAICar& c) { return c.Istwoway ? c.passed : 0; }));
                  }));
    t.staticField("twoWayOutOfOrder", std::function<FieldValue()>([] {
                      return FieldValue::ofNumber(
                          sumOver([](const MovingAICar& c) { return c.Istwoway ? c.passedOutOfOrder : 0; }));
                  }));
    t.staticField("oneWayPassed", std::function<FieldValue()>([] {
                      return FieldValue::ofNumber(
                          sumOver([](const MovingAICar& c) { return c.Istwoway ? 0 : c.passed; }));
                  }));
    t.staticField("oneWayOutOfOrder", std::function<FieldValue()>([] {
                      return FieldValue::ofNumber(
                          sumOver([](const MovingAICar& c) { return c.Istwoway ? 0 : c.passedOutOfOrder; }));
                  }));
}

// Indexes 0 and 1 are the front wheels, which Setwheelstatus relies on when it sets the radii.
WheelCollider* MovingAICar::wheel(int i) const {
    switch (i) {
        case 0:
            return FrontLeftWheel.get();
        case 1:
            return FrontRightWheel.get();
        case 2:
            return RearLeftWheel.get();
        default:
            return RearRightWheel.get();
    }
}

// One random material goes on the body and its parts, so they match. The empty check also keeps
// size() - 1 from wrapping round. Resetnow paints again, so a reset car may change colour.
void MovingAICar::paint() {
    SceneObject* body = CarBody.get();
    if (CarBodyMaterial.empty() || !body) return;
    std::uniform_int_distribution<size_t> pick(0, CarBodyMaterial.size() - 1);
    const std::shared_ptr<Material>& m = CarBodyMaterial[pick(engine().random())];
    if (auto* r = body->getComponent<Renderer>()) r->setSharedMaterial(m);
    for (const Handle<Renderer>& part : PaintedParts)
        if (Renderer* r = part.get()) r->setSharedMaterial(m);
}

void MovingAICar::start() {
    paint();
    if (SceneObject* beams = Headlights.get())
        for (DayNightCycle* cycle : engine().componentsOf<DayNightCycle>()) {
            cycle->addNightLight(*beams);
            break;
        }
    Rigidbody* rb = object()->getComponent<Rigidbody>();
    Myrigidbody = rb;
    if (rb) {
        Vec3 com = rb->centerOfMass();
        rb->setCenterOfMass({com.x, vehicleCenterOfMass, com.z});
        rb->interpolate = true;
        // Taken before lateUpdate starts rewriting the drag, so that Resetnow can restore the
        // body's own value.
        Dragvalue = rb->drag;
        Initialmass = rb->mass();
    }
    Initialpos = transform().localPosition;
    Initialrot = transform().localEulerAngles();
    // Must come before Setwheelstatus(false), which sets the radii to 0: read afterwards, 0 would
    // be kept and the wheels would not get their size back.
    if (WheelCollider* fl = FrontLeftWheel.get()) initialradiusvalue = fl->radius;
    Setwheelstatus(false);
    PhysicsWorld::of(engine()).ignoreLayerCollision(kBodyLayer, kMeetsBodyLayer, false);
    if (AudioSource* a = Thisaudio.get()) {
        engineSound.applyTo(*a);
        a->clip = Vehiclesound;
        a->loop = true;
        a->play();
    }
    if (AudioSource* s = Siresound.get()) {
        sirenSound.applyTo(*s);
        s->clip = Sirensoundclip;
        s->loop = true;
        s->play();
    }
    for (const Handle<Renderer>& b : Brakelights)
        if (Renderer* r = b.get()) r->setEnabled(false);
    invoke("MoveNow", 2.0);
}

// Switches the wheels on at their recorded size, or off with radius 0. Does nothing without a
// Rigidbody, so callers must run it while the body exists.
void MovingAICar::Setwheelstatus(bool status) {
    if (!object()->getComponent<Rigidbody>()) return;
    Isgrounded = true;
    for (int i = 0; i < 4; ++i) {
        WheelCollider* w = wheel(i);
        if (!w) continue;
        w->setEnabled(status);
        float r = status ? initialradiusvalue : 0;
        // Rear wheels are 0.15 smaller than the front ones: a recorded 0.5 gives 0.5 in front and
        // 0.35 behind. The floor keeps the radius at 0, not -0.15, when switching off.
        w->radius = i < 2 ? r : std::max(0.0f, r - 0.15f);
        w->object()->layer = kWheelLayer;
    }
    PhysicsWorld::of(engine()).ignoreLayerCollision(kBodyLayer, kWheelLayer, true);
}

void MovingAICar::MoveNow() {
    GetWaypointsAI();
    Ismoving = true;
    Setwheelstatus(true);
    Started = true;
}

// Rebuilds the route in driving order. For four children a two-way car gets 3, 2, 1, 0, and
// childIndex_ keeps those numbers in step with waypoints. Clearing lastPassed_ leaves the first
// pass unjudged for order.
void MovingAICar::GetWaypointsAI() {
    lastPassed_ = -1;
    waypoints.clear();
    childIndex_.clear();
    if (SceneObject* c = waypointContainer.get()) {
        const auto& kids = c->children();
        int n = int(kids.size());
        for (int i = 0; i < n; ++i) {
            int k = Istwoway ? n - 1 - i : i;
            waypoints.emplace_back(kids[size_t(k)].get());
            childIndex_.push_back(k);
        }
    }
    // The car starts at the waypoint its ray meets within 50 units, matched by name, so the first
    // of several equal names wins. Without a match currentWaypoint keeps its value.
    SceneObject* from = Raycastobj.get();
    if (!from) return;
    RaycastHit hit;
    if (!PhysicsWorld::of(engine()).raycast(from->transform().position(), from->transform().forward(), hit,
                                            50))
        return;
    if (!hit.object || hit.object->tag != "Waypoint") return;
    for (size_t i = 0; i < waypoints.size(); ++i)
        if (waypoints[i] && waypoints[i]->name() == hit.object->name()) {
            currentWaypoint = int(i);
            return;
        }
}

int MovingAICar::targetChild() const {
    if (currentWaypoint < 0 || size_t(currentWaypoint) >= childIndex_.size()) return -1;
    return childIndex_[size_t(currentWaypoint)];
}

// Needs a non-empty route and currentWaypoint within it, which lateUpdate ensures first. If the
// target is gone and there is no lane offset, the car's own position is returned: the distance is
// 0 and the route moves on.
Vec3 MovingAICar::targetPoint() const {
    const size_t n = waypoints.size();
    SceneObject* target = waypoints[size_t(currentWaypoint)].get();
    Vec3 p = target ? target->transform().position() : transform().position();
    if (laneOffset == 0 || n < 2) return p;
    // The lane lies to the right of the leg that leads to the target.
    size_t prev = currentWaypoint > 0 ? size_t(currentWaypoint) - 1 : n - 1;
    SceneObject* before = waypoints[prev].get();
    Vec3 d = before ? p - before->transform().position() : Vec3{};
    d.y = 0;
    // With the previous waypoint gone or on the same spot there is no leg to measure, so the line
    // from the car to the target stands in. If that is too short as well, the offset is dropped
    // rather than divided by almost nothing.
    if (d.length() < 0.01f) {
        d = p - transform().position();
        d.y = 0;
    }
    float len = d.length();
    if (len < 0.01f) return p;
    // Turns the leg a quarter turn in the ground plane: a leg along +z with an offset of 3 moves
    // the target 3 along +x.
    return p + Vec3{d.z / len, 0, -d.x / len} * laneOffset;
}

void MovingAICar::lateUpdate() {
    Rigidbody* rb = Myrigidbody.get();
    // While time is stopped or slowed, torque, drag and steering keep their last values.
    if (IsRedSignal || !Started || !Ismoving || !Isgrounded || !rb || engine().time().timeScale < 1) return;
    if (waypoints.empty()) return;
    if (currentWaypoint < 0 || size_t(currentWaypoint) >= waypoints.size()) currentWaypoint = 0;

    float v = rb->velocity().length();
    // Below the ceiling drag grows gently with speed, 0.2 at 20. At or above it drag gains 1 every
    // frame until the car is slower, then drops back to v / 100.
    if (v < kSpeedCeiling) {
        rb->drag = v / 100;
        for (int i = 0; i < 4; ++i)
            if (WheelCollider* w = wheel(i)) w->motorTorque = Speedofvehicle * 5;
    } else {
        rb->drag += 1;
    }

    Vec3 target = targetPoint();
    // Levelled to the car's height, so hills between car and waypoint add nothing to the distance.
    // A local target of (12, 0, 16) is 20 away, steers 0.6, and turns the wheels 7.2 at sharpness
    // 12.
    target.y = transform().position().y;
    Vec3 p = transform().inverseTransformPoint(target);
    float dist = p.length();
    inputSteer = dist > 0 ? p.x / dist : 0;
    if (dist < kWaypointReach) {
        int child = targetChild(), n = int(childIndex_.size());
        if (lastPassed_ >= 0) {
            // Mirrors the wrap of currentWaypoint below in child numbers. With 10 children a
            // one-way car goes from 8 to 0, and a two-way car from 1 to 9.
            int next = Istwoway ? (lastPassed_ - 1 == 0 ? n - 1 : lastPassed_ - 1)
                                : (lastPassed_ + 1 == n - 1 ? 0 : lastPassed_ + 1);
            passedOutOfOrder += child != next;
        }
        lastPassed_ = child;
        ++passed;
        currentWaypoint += 1;
        // The lap closes one short of the list's end: with 10 waypoints, index 8 is followed by 0.
        if (currentWaypoint >= int(waypoints.size()) - 1) currentWaypoint = 0;
    }
    for (WheelCollider* w : {FrontLeftWheel.get(), FrontRightWheel.get()})
        if (w) w->steerAngle = inputSteer * steeringSharpness;
}

void MovingAICar::onTriggerEnter(Collider& other) {
    if (other.object()->name() != "AI_TRIGGER") return;
    Ismoving = false;
    // Clearing Ismoving keeps lateUpdate from overwriting this drag, so it goes on braking the
    // car.
    if (Rigidbody* rb = Myrigidbody.get()) rb->drag = 10;
    if (stopped == Stop::None) stopped = Stop::Volume;
    for (const Handle<Renderer>& b : Brakelights)
        if (Renderer* r = b.get()) r->setEnabled(true);
}

// Unlike the stop volume, this switches the wheels off. The first reason to stop is kept, so a car
// already halted by a volume still counts there.
void MovingAICar::onCollisionEnter(const Collision& c) {
    if (!c.object || c.object->tag != "Obstacle") return;
    Ismoving = false;
    Setwheelstatus(false);
    if (stopped == Stop::None) stopped = Stop::Obstacle;
    for (const Handle<Renderer>& b : Brakelights)
        if (Renderer* r = b.get()) r->setEnabled(true);
}

// The wheels go off first because Setwheelstatus needs the body destroyed on the next line.
// Resetnow follows after a short delay and adds a new one.
void MovingAICar::Resetcar() {
    Setwheelstatus(false);
    if (Rigidbody* rb = object()->getComponent<Rigidbody>()) engine().destroy(rb);
    Myrigidbody = nullptr;
    invoke("Resetnow", 0.05);
}

// Reuses a body if one is still there, so it also works when called without Resetcar. Ismoving
// stays false and the wheels off until MoveNow; the speed becomes 30, whatever it was before.
void MovingAICar::Resetnow() {
    Rigidbody* rb = object()->getComponent<Rigidbody>();
    if (!rb) rb = object()->addComponent<Rigidbody>();
    Myrigidbody = rb;
    rb->setVelocity({});
    rb->setAngularVelocity({});
    Ismoving = false;
    transform().localPosition = Initialpos;
    transform().setLocalEulerAngles(Initialrot);
    rb->drag = Dragvalue;
    rb->setMass(Initialmass);
    Speedofvehicle = 30;
    Setwheelstatus(false);
    paint();
}

// A missing source is skipped, so a car without a siren can be muted too.
void MovingAICar::Muteallsounds() {
    if (AudioSource* a = Thisaudio.get()) a->pause();
    if (AudioSource* s = Siresound.get()) s->pause();
}

}  // namespace skid
