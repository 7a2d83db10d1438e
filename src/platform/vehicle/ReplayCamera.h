#pragma once
// The cameras a replay is watched through, on the object with the scene's Camera and its
// VehicleCamera: the chase (the VehicleCamera, held on the near chase view), a trackside
// camera that stands at the nearest of a list of points along the course and turns to follow
// the car, and a free orbit round the car that a drag, the look actions or the right stick
// turn. The replay viewer creates it and sets its target and points.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace skid {

class VehicleController;

enum class ReplayCameraMode { Chase = 0, Trackside = 1, Orbit = 2 };
inline constexpr int kReplayCameraModeCount = 3;

class ReplayCamera : public ComponentOf<ReplayCamera> {
    SKID_COMPONENT(ReplayCamera)
public:
    Handle<VehicleController> target;
    ReplayCameraMode mode = ReplayCameraMode::Chase;
    std::vector<Vec3> points;  // where trackside cameras stand
    // A nearer point takes over only when it is this much nearer (m), so two points about
    // as far from the car do not flick the view between them.
    float switchMargin = 4;
    float tracksideSpan = 9;  // m of the scene the trackside view keeps across, round the car
    float orbitDistance = 7, orbitPitch = 18, orbitYaw = 0;  // m, degrees up, degrees round
    float orbitSpeed = 120;   // degrees a second from the look actions and the stick
    float dragSpeed = 0.35f;  // degrees per canvas unit of a drag

    void setMode(ReplayCameraMode m);
    void NextMode() { setMode(ReplayCameraMode((int(mode) + 1) % kReplayCameraModeCount)); }
    // The trackside point in use (-1 before one is picked).
    int tracksidePoint() const { return point_; }
    // The nearest point to `at`, keeping `current` unless another is `margin` nearer.
    static int pickPoint(const std::vector<Vec3>& points, Vec3 at, int current, float margin);

    void onEnable() override { setMode(mode); }
    void onDisable() override;
    void lateUpdate() override;
    static void describe(TypeBuilder<ReplayCamera>& t);

private:
    void placeTrackside(const VehicleController& car);
    bool sees(Vec3 from, const VehicleController& car) const;
    void placeOrbit(const VehicleController& car);
    int point_ = -1;
    std::vector<int> dragFingers_;  // fingers whose press began off the widgets: they turn the orbit
};

}  // namespace skid
