#pragma once
// Watching a recorded run: hides what the scene shows a driver (the HUD, the dashboard, the
// results panel it was opened from), shows the replay bar, and runs the playback with play,
// pause, five speeds, a jump to the previous or next gate, a scrub bar with a mark at each
// gate, and the replay cameras (chase, trackside, orbit). Leaving gives back what it hid and
// hands over to whoever opened it. Built hidden with its bar by the scene builders of the
// gameplay and replay scenes; the bar's buttons call its operations.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/ReplayCamera.h"
#include "replay/ReplayTransport.h"

namespace skid {

class Canvas;

class ReplayViewer : public ComponentOf<ReplayViewer> {
    SKID_COMPONENT(ReplayViewer)
public:
    static Handle<ReplayViewer> instance;
    static constexpr float kSpeeds[] = {0.25f, 0.5f, 1, 2, 4};
    static constexpr int kSpeedCount = 5;

    // Scene data.
    Handle<SceneObject> replayBar;
    Handle<Text> timeText, speedText, cameraText, gateText, playText;
    Handle<Slider> scrub;
    Handle<SceneObject> gateMarks;  // the marks along the scrub bar go under it
    Handle<ReplayCamera> camera;
    std::vector<Handle<SceneObject>> hideWhileWatching;  // the HUD, the dashboard
    float gateBack = 1.0f;   // s: within this of a gate, the previous gate is the one before it
    float catchUpScale = 8;  // the time scale while the car drives on from a snapshot after a seek

    // Starts watching: `leave` runs once the player leaves (or the playback's car is gone).
    // `trackside` are the trackside cameras' places along the course.
    void open(std::unique_ptr<ReplayTransport> playback, std::vector<Vec3> trackside,
              std::function<void()> leave, SceneObject* hideToo = nullptr);
    bool watching() const { return bool(playback_); }
    bool playing() const { return playing_; }
    float speed() const { return kSpeeds[speed_]; }
    int gate() const;  // gates passed by now
    ReplayTransport* playback() const { return playback_.get(); }

    void PlayPause();
    void Slower();
    void Faster();
    void PrevGate();
    void NextGate();
    void NextCamera();
    void SeekTo(float seconds);
    void Scrub();  // the scrub bar moved
    void Leave();

    // 1:05.32 (minutes, seconds and hundredths), or "--" for no time.
    static std::string clockText(double seconds);
    // The trackside cameras for a course whose gates are `gates`: beside each gate, clear of
    // its width and alternating sides, at a camera operator's height.
    static std::vector<Vec3> tracksidePoints(const std::vector<SceneObject*>& gates);

    void awake() override { instance = this; }
    void update() override;
    void onDestroy() override;
    static void describe(TypeBuilder<ReplayViewer>& t);

private:
    void applyTimeScale();
    void showState();
    void placeGateMarks();
    std::unique_ptr<ReplayTransport> playback_;
    std::vector<double> gates_;
    std::function<void()> leave_;
    std::vector<Handle<SceneObject>> hidden_;  // what opening hid, to show again
    std::vector<Handle<Canvas>> hiddenCanvases_;
    bool playing_ = false;
    int speed_ = 2;  // 1x
    double timeScaleBefore_ = 1;
    bool settingScrub_ = false;
};

}  // namespace skid
