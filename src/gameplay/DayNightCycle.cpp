/*
 * Advances a game clock every frame and derives the whole look of the day from it: sun angle,
 * light, fog, sky and clouds change continuously, while facades and night lights switch over in
 * one step. update() drives all of it and calls setFacades(), which remembers in night_ what is
 * showing and returns early when nothing has changed. Lights added later through addNightLight()
 * read the same night_, so they agree with the rest.
 */
#include "gameplay/DayNightCycle.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

#include "platform/core/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"

namespace skid {

SKID_REGISTER_COMPONENT(DayNightCycle)

namespace {

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void eachRenderer(const std::vector<Handle<SceneObject>>& objects, const std::function<void(Renderer&)>& fn) {
    for (const Handle<SceneObject>& h : objects)
        if (SceneObject* o = h.get()) {
            std::vector<Renderer*> found;
            o->getComponentsInChildren(found, true);
            for (Renderer* r : found) fn(*r);
        }
}

}  // namespace

void DayNightCycle::describe(TypeBuilder<DayNightCycle>& t) {
    t.op("SetHour", &DayNightCycle::SetHour);
    t.field("time", &DayNightCycle::time)
        .field("days", &DayNightCycle::days)
        .field("intensity", &DayNightCycle::intensity)
        .field("speed", &DayNightCycle::speed)
        .field("sunAngle",
               [](const DayNightCycle& d) {
                   SceneObject* s = d.SunTransform.get();
                   if (!s) return FieldValue::ofNumber(0);
                   // The sun's elevation: 0 at the horizon, 90 overhead, 180 at the other horizon.
                   Vec3 f = s->transform().forward();
                   float a = std::atan2(-f.y, f.z) * kDegreesPerRadian;
                   // atan2 gives -180 to 180; moving values below -90 up by 360 makes the angle
                   // run on past the far horizon. An evening sun at -170 thus reads 190, and
                   // midnight reads about -90 or 270.
                   return FieldValue::ofNumber(a < -90 ? a + 360 : a);
               })
        .field("facade", [](const DayNightCycle& d) {
            // Reads the texture the materials really carry, not night_. The first match with the
            // main day or night texture wins; moreFacades are not looked at.
            std::string tex;
            eachRenderer(d.allBuildings, [&](Renderer& r) {
                for (size_t i = 0; i < r.materialCount() && tex.empty(); ++i)
                    if (const auto& m = r.sharedMaterial(i)) {
                        const std::string& t = m->texture();
                        if (t == d.buildingsDayTexture || t == d.buildingsNightTexture) tex = t;
                    }
            });
            return FieldValue::ofText(tex);
        });
}

std::string DayNightCycle::clockText(float seconds) {
    // A negative, infinite or NaN time reads 00:00, and a full day wraps to 00:00 too. For 23400 s
    // the hour is 23400 / 3600 = 6 and the minute 390 % 60 = 30, giving "06:30".
    long s = std::isfinite(seconds) && seconds > 0 ? long(seconds) % long(kDay) : 0;
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02ld:%02ld", s / 3600, (s / 60) % 60);
    return buf;
}

void DayNightCycle::addNightLight(SceneObject& light) {
    // Cars come and go: the lights of those gone are dropped as new ones come.
    std::erase_if(nightLights, [](const Handle<SceneObject>& h) { return !h.get(); });
    nightLights.emplace_back(&light);
    // Until the first setFacades() night_ is -1, so a light added before then starts hidden and is
    // put right by that call.
    light.setActive(night_ == 1);
}

void DayNightCycle::start() {
    eachRenderer(cloudsObj, [](Renderer& r) { r.material().setColor(Color::white()); });
}

void DayNightCycle::setFacades(bool night) {
    // The whole scenery is walked only when day turns to night or back (or the town is handed
    // a new list of buildings), not every frame.
    if (night_ == int(night) && facadesCount_ == allBuildings.size()) return;
    night_ = int(night);
    facadesCount_ = allBuildings.size();
    // Maps each texture to be replaced to its counterpart, for one direction only. A material
    // shared by several renderers is therefore not switched back when it is met a second time: its
    // new texture is not a key.
    std::map<std::string, std::string> swap{{night ? buildingsDayTexture : buildingsNightTexture,
                                             night ? buildingsNightTexture : buildingsDayTexture}};
    for (const std::string& day : moreFacades)
        swap[night ? day : day + "_night"] = night ? day + "_night" : day;
    eachRenderer(allBuildings, [&](Renderer& r) {
        for (size_t i = 0; i < r.materialCount(); ++i)
            if (const auto& m = r.sharedMaterial(i)) {
                auto it = swap.find(m->texture());
                // A main facade texture left unset makes an empty key, which must not match
                // materials whose texture name is empty as well.
                if (it != swap.end() && !it->first.empty()) m->setTexture("_MainTex", it->second);
            }
    });
    for (const Handle<SceneObject>& h : nightLights)
        if (SceneObject* o = h.get()) o->setActive(night);
}

void DayNightCycle::update() {
    time += float(engine().time().deltaTime) * float(speed);
    // The clock restarts at exactly 0, dropping the part of the frame that ran past midnight.
    if (time > kDay) {
        time = 0;
        ++days;
    }
    currentTime = std::floor(time);
    if (Text* t = timeText.get()) t->text = clockText(time);
    // The sun turns a full circle a day, with 06:00 (21600 s) as angle 0: noon gives 21600 / 86400
    // * 360 = 90, overhead.
    if (SceneObject* s = SunTransform.get())
        s->transform().setEulerAngles({(time - 21600) / kDay * 360, 0, 0});
    // Daylight climbs in a straight line from 0 at midnight to 1 at noon and back. The colours use
    // its square, so they stay dark longer: at 06:00 intensity is 0.5 but k is 0.25.
    intensity = time < 43200 ? time / 43200 : (kDay - time) / 43200;
    float k = intensity * intensity;
    RenderSettings& look = renderSettings(engine());
    look.fogColor = mix(fogNight, fogDay, k);
    look.sky = mix(skyNight, skyDay, k);
    eachRenderer(cloudsObj,
                 [&](Renderer& r) { r.material().setColor(mix(cloudsNightColor, cloudsDayColor, k)); });
    if (Light* l = Sun.get()) l->intensity = intensity;
    // Night runs from 19:00 (68400 s) to 06:00 (21600 s). At exactly either second neither branch
    // runs and the facades stay as they were until the next frame.
    if (time > 68400 || time < 21600)
        setFacades(true);
    else if (time > 21600 && time < 68400)
        setFacades(false);
}

}  // namespace skid
