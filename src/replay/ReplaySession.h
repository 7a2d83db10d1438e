#pragma once
// Plays a recording in the gameplay scene: once the scene's GameManager and the player car are
// there (the frame hook ensure(), in the same frame phase the recorder starts in), it puts the
// recorded tuning and handling preset on the car and hands the car to a ReplayDriver; at the
// recorded step it presses the mission popup's START, as the player did. The caller loads the
// level with the recording's car (launchOptions()), after play().
//
// API (stable; the replay viewer builds on it):
//   ReplaySession::play(recording, ReplayDriver::Mode::Follow);   before the level loads
//   ReplaySession::launchOptions(recording, options)               --play levels:N --car K
//   engine.addHook(FramePhase::Input, [&] { ReplaySession::ensure(engine); });   once, at set-up
//   ReplaySession::instance -> driver()    null until the car is there
//                            -> meter()     the replayed run's gates, finish and drift
//   ReplaySession::stop()                  nothing more is played; the car is the player's again
#include <memory>

#include "platform/app/AppOptions.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "replay/Recording.h"
#include "replay/ReplayDriver.h"
#include "replay/RunMeter.h"

namespace skid {

class ReplaySession : public ComponentOf<ReplaySession> {
    SKID_COMPONENT(ReplaySession)
public:
    static Handle<ReplaySession> instance;
    static void play(std::shared_ptr<const Recording> recording, ReplayDriver::Mode mode);
    static void stop();
    // True from play() until stop(): what is driven is a replay, not the player.
    static bool pending() { return pending_ != nullptr; }
    static void ensure(Engine& e);
    static void launchOptions(const Recording& r, AppOptions& out);

    ReplayDriver* driver() const { return driver_.get(); }
    const Recording& recording() const { return *recording_; }
    // The replayed run measured as the recorder measured it (compare with recording()).
    const RunMeter& meter() const { return meter_; }

    void update() override;
    void onDestroy() override;
    static void describe(TypeBuilder<ReplaySession>& t);

private:
    static inline std::shared_ptr<const Recording> pending_;
    static inline ReplayDriver::Mode pendingMode_ = ReplayDriver::Mode::Follow;
    std::shared_ptr<const Recording> recording_;
    std::unique_ptr<ReplayDriver> driver_;
    RunMeter meter_;
    int behaviourBefore_ = 0;
    bool pressedStart_ = false;
};

}  // namespace skid
