/*
 * Turns one-finger and multi-finger drags into two target angles, rotationX and rotationY, then
 * eases the pivot's own rotation toward them on each update. The page operations are separate:
 * they tween myCamera to an anchor and leave the pivot's angles alone. Both paths are reachable by
 * name through describe, and myScript gives other classes the instance set in awake, as Drive
 * does.
 */
#include "garage/CameraControllesAssaults.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiSystem.h"

namespace skid {

SKID_REGISTER_COMPONENT(CameraControllesAssaults)

Handle<CameraControllesAssaults> CameraControllesAssaults::myScript;

void CameraControllesAssaults::describe(TypeBuilder<CameraControllesAssaults>& t) {
    t.op("CameraMoveToWheelPos", &CameraControllesAssaults::CameraMoveToWheelPos)
        .op("FullBodyPaint_CameraMovePos", &CameraControllesAssaults::FullBodyPaint_CameraMovePos)
        .op("BodyPaint_CameraMovePos", &CameraControllesAssaults::BodyPaint_CameraMovePos)
        .op("TopPaint_CameraMovePos", &CameraControllesAssaults::TopPaint_CameraMovePos)
        .op("EngineDoorPaint_CameraMovePos", &CameraControllesAssaults::EngineDoorPaint_CameraMovePos)
        .op("CameraMoveToOriginalPos", &CameraControllesAssaults::CameraMoveToOriginalPos)
        .op("Drive_CameraMovePos", &CameraControllesAssaults::Drive_CameraMovePos)
        .op("LED_CameraMovePos", &CameraControllesAssaults::LED_CameraMovePos);
    t.field("rotationX", &CameraControllesAssaults::rotationX)
        .field("rotationY", &CameraControllesAssaults::rotationY)
        .field("Ignorevalue", &CameraControllesAssaults::Ignorevalue)
        .field("FinalRotWithLerp", &CameraControllesAssaults::FinalRotWithLerp)
        .field("pivotYaw", [](const CameraControllesAssaults& c) {
            return FieldValue::ofNumber(c.transform().localEulerAngles().y);
        });
    t.instance(&CameraControllesAssaults::myScript);
}

void CameraControllesAssaults::awake() {
    myScript = this;
}

void CameraControllesAssaults::start() {
    transform().setLocalEulerAngles({extraXVal - rotationY, rotationX + extraYVal, 0});
    _targetFieldOfView = 60;
    speed = 20;
    _targetCamera = object()->getComponent<Camera>();
}

void CameraControllesAssaults::update() {
    const GameTime& time = engine().time();
    // A paused game or Ignorenow freezes the sway and easing as well as the drags.
    if (time.timeScale == 0 || Ignorenow) return;
    const auto& touches = engine().input().touches();
    const float f = _targetFieldOfView;
    for (int i = 0; i < int(touches.size()); ++i) {
        // Widgets are tested while the finger is held too, so a drag that slides onto one stops
        // turning the pivot.
        const Touch& t = touches[size_t(i)];
        if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Stationary || t.phase == TouchPhase::Moved)
            if (UiSystem::takesPress(engine(), t.position)) Ignorevalue = i;
        if (i != Ignorevalue) {
            float n = float(touches.size());
            // The angles take screen movement with y growing upward; canvas y grows downward.
            rotationX += t.deltaPosition.x * (f / 40) * (n * 0.5f);
            // At field of view 60, one finger moving 10 units turns 10 * 1.5 * 0.5 = 7.5 degrees.
            rotationY += -t.deltaPosition.y * (f / 40) * (n * 0.5f);
        }
        // Released only after the turning step, so the ignored touch's last movement is still
        // dropped.
        if (i == Ignorevalue && Ignorevalue >= 0 &&
            (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled))
            Ignorevalue = -1;
        // At field of view 60 and the default limits, this allows -10 + 1.5 = -8.5 to 30 + 3 = 33.
        // Yaw has no limit.
        rotationY = std::clamp(rotationY, _minYAngle + f / 40, _maxYAngle + f / 20);
    }
    extraXVal = float(std::sin(time.time) / 100.0);
    extraYVal = float(std::cos(time.time) / 100.0);
    // The share of the remaining angle covered this frame: about 0.033 at 60 frames a second. The
    // upper limit keeps a frame longer than half a second from overshooting.
    float k = std::clamp(float(2 * time.deltaTime), 0.0f, 1.0f);
    // sensitivityX divides, so a larger value turns less, and it must not be zero.
    FinalRotWithLerp.x = lerp(FinalRotWithLerp.x, rotationX / sensitivityX, k);
    FinalRotWithLerp.y = lerp(FinalRotWithLerp.y, rotationY, k);
    FinalRotWithLerp.z = 0;
    transform().setLocalEulerAngles({extraXVal - FinalRotWithLerp.y, FinalRotWithLerp.x + extraYVal, 0});
}

// Position and rotation run as two tweens of the same length setting, aimed at where the anchor
// stands when called. Without a camera or an anchor nothing moves.
void CameraControllesAssaults::moveTo(const Handle<SceneObject>& anchor) {
    SceneObject* cam = myCamera.get();
    SceneObject* a = anchor.get();
    if (!cam || !a) return;
    Tween::moveTo(*cam, a->transform().position(), tweenSpeed);
    Tween::rotateTo(*cam, a->transform().eulerAngles(), tweenSpeed);
}

}  // namespace skid
