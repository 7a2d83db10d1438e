#pragma once
// The garage camera: drags on the 3D view turn the orbit pivot (with smoothing and a faint
// idle sway), touches that begin on a widget are ignored until lifted, and the customisation
// pages glide the camera between anchor objects.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

namespace skid {

class CameraControllesAssaults : public ComponentOf<CameraControllesAssaults> {
    SKID_COMPONENT(CameraControllesAssaults)
public:
    static Handle<CameraControllesAssaults> myScript;
    float _minYAngle = -10, _maxYAngle = 30;  // scene data
    float sensitivityX = 1;                   // scene data
    Handle<Camera> _targetCamera;
    static inline float _targetFieldOfView = 60;
    static inline float speed = 20;
    float rotationY = 0, rotationX = 0;
    Vec3 FinalRotWithLerp;
    float extraXVal = 0, extraYVal = 0;
    bool Ignorenow = false;
    Handle<SceneObject> Wheel_camPos, FullbodyPaint_camPos, bodyPaint_camPos, engineDooePaint_camPos,
        topPaint_camPos, drive_camPos, originalCamPos, led_camPos;
    Handle<SceneObject> myCamera;
    int Ignorevalue = -1;
    float tweenSpeed = 1.0f;  // scene data

    void awake() override;
    void start() override;
    void update() override;

    void CameraMoveToWheelPos() { moveTo(Wheel_camPos); }
    void FullBodyPaint_CameraMovePos() { moveTo(FullbodyPaint_camPos); }
    void BodyPaint_CameraMovePos() { moveTo(bodyPaint_camPos); }
    void TopPaint_CameraMovePos() { moveTo(topPaint_camPos); }
    void EngineDoorPaint_CameraMovePos() { moveTo(engineDooePaint_camPos); }
    void CameraMoveToOriginalPos() { moveTo(originalCamPos); }
    void LED_CameraMovePos() { moveTo(led_camPos); }
    void Drive_CameraMovePos() { moveTo(drive_camPos); }

    static void describe(TypeBuilder<CameraControllesAssaults>& t);

private:
    void moveTo(const Handle<SceneObject>& anchor);
};

}  // namespace skid
