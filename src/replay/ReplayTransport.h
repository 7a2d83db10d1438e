#pragma once
// What the replay viewer drives: a recorded run being played back on a car of the scene. The
// playback moves the car itself, a physics step at a time, in scaled time (so the viewer's
// speeds are the time scale); the viewer asks where it is, seeks and closes it.
#include <vector>

namespace skid {

class VehicleController;

class ReplayTransport {
public:
    virtual ~ReplayTransport() = default;
    virtual double duration() const = 0;  // s, the run's length
    virtual double time() const = 0;      // s from the start, 0..duration
    virtual void seek(double seconds) = 0;
    // When each gate was passed, s from the start, in order.
    virtual std::vector<double> gateTimes() const = 0;
    // The car the run plays on (null once gone).
    virtual VehicleController* car() const = 0;
    // After a seek, the car still drives from the snapshot before the time asked to it: the
    // viewer runs the steps quickly meanwhile.
    virtual bool settling() const { return false; }
};

}  // namespace skid
