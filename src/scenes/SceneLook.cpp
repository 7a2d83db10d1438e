/*
 * Sets up outdoor light: lightScene replaces the engine's whole RenderSettings, then has addSun
 * create the light. Each addSun call makes a new object, so a second call adds a second sun.
 */
#include "scenes/SceneLook.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Light.h"

namespace skid::scenes {

SceneObject* addSun(Engine& e, Vec3 eulerAngles, float intensity) {
    SceneObject* sun = e.createObject("Sun");
    sun->transform().setEulerAngles(eulerAngles);
    sun->addComponent<Light>()->intensity = intensity;
    return sun;
}

SceneObject* lightScene(Engine& e, const RenderSettings& look, Vec3 sunAngles, float sunIntensity) {
    renderSettings(e) = look;
    return addSun(e, sunAngles, sunIntensity);
}

}  // namespace skid::scenes
