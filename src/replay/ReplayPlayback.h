#pragma once
// A recording played on a car of its own, for the replay viewer: the recorded car built from
// its template where the run began, with the recorded wheels, camber and ride height and the
// recorded handling preset, driven by a ReplayDriver that puts it back on each snapshot. The
// car belongs to no run (its trigger handling stays off, so it passes no gate and earns
// nothing); it goes when the playback does.
#include <memory>
#include <string>

#include "platform/core/Handle.h"
#include "replay/Recording.h"
#include "replay/ReplayDriver.h"
#include "replay/ReplayTransport.h"

namespace skid {

class Engine;
class SceneObject;

class ReplayPlayback : public ReplayTransport {
public:
    // Null, with a line in `error`, for a recording this game cannot play (an unknown car, no
    // snapshot to start from).
    static std::unique_ptr<ReplayPlayback> create(Engine& engine, std::shared_ptr<const Recording> recording,
                                                  std::string& error);
    ~ReplayPlayback() override;

    double duration() const override { return recording_->duration(); }
    double time() const override;
    void seek(double seconds) override;
    std::vector<double> gateTimes() const override;
    VehicleController* car() const override { return car_.get(); }
    bool settling() const override;

    const Recording& recording() const { return *recording_; }
    const ReplayDriver& driver() const { return *driver_; }

private:
    ReplayPlayback(Engine& engine, std::shared_ptr<const Recording> recording)
        : engine_(engine), recording_(std::move(recording)) {}
    Engine& engine_;
    std::shared_ptr<const Recording> recording_;
    Handle<VehicleController> car_;
    std::unique_ptr<ReplayDriver> driver_;
    int behaviourBefore_ = 0;
};

}  // namespace skid
