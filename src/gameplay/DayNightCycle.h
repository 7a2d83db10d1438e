#pragma once
// The day-night cycle of the gameplay scene: a clock running `speed` game seconds per real
// second that turns the sun, fades the sun's light, the fog, the sky and the clouds between
// day and night, and switches the buildings' facades to lit windows at night. Nothing is
// saved: each load starts from the scene's time.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Light.h"
#include "platform/ui/Text.h"

namespace skid {

class DayNightCycle : public ComponentOf<DayNightCycle> {
    SKID_COMPONENT(DayNightCycle)
public:
    static constexpr float kDay = 86400;
    float time = 43200;      // seconds of the day, 0..86400
    double currentTime = 0;  // `time` as whole seconds, for the clock
    Handle<SceneObject> SunTransform;
    Handle<Light> Sun;
    Handle<Text> timeText;
    int days = 0;
    float intensity = 1;  // daylight 0..1
    Color fogDay{0.5f, 0.5f, 0.5f, 1}, fogNight{0, 0, 0, 1};
    // The sky follows the fog's curve; without it a black-fogged town sat under a blue sky.
    Color skyDay = Color::hex(0x8fbde8), skyNight = Color::hex(0x0b1226);
    int speed = 60;
    std::vector<Handle<SceneObject>> cloudsObj;
    Color cloudsDayColor = Color::white(), cloudsNightColor{0, 0, 0, 1};
    std::vector<Handle<SceneObject>> allBuildings;
    std::string buildingsDayTexture, buildingsNightTexture;
    // More facades switched with the first, each day texture to its "_night" twin.
    std::vector<std::string> moreFacades;
    // Shown only at night: the street lamps' pools of light.
    std::vector<Handle<SceneObject>> nightLights;

    void start() override;
    void update() override;
    // A light made after the scene, such as a traffic car's: shown from now on as the others.
    void addNightLight(SceneObject& light);
    // For scripts and tests: the clock jumps to an hour of the day.
    void SetHour(float hour) { time = hour * 3600; }

    // "06:30" for a time of day in seconds.
    static std::string clockText(float seconds);
    static void describe(TypeBuilder<DayNightCycle>& t);

private:
    void setFacades(bool night);
    int night_ = -1;           // what the facades and lights show: 0 day, 1 night, -1 not yet set
    size_t facadesCount_ = 0;  // of that many buildings
};

}  // namespace skid
