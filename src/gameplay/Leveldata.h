#pragma once
// One course's rules, on each level object and each parkour course: the countdown
// (held while the mission popup is up), the drift target bar, and the two fail paths of a
// course, time running out (to the continue offer) and a drift target missed at the finish
// (straight to the fail panel). The gameplay scene builder adds it, disabled, to every course
// object with the course's time and target; GameManager enables the one in use.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Slider.h"

namespace skid {

class Leveldata : public ComponentOf<Leveldata> {
    SKID_COMPONENT(Leveldata)
public:
    static Handle<Leveldata> instance;  // the course that started last
    Handle<Slider> driftslider;
    Handle<SceneObject> fillRect;
    float TimeRemaining = 60;     // scene data per course
    int driftslide_maxvalve = 0;  // scene data per course; 0: no drift goal
    bool levelcomplete = false;
    bool levelfail = false;
    bool timerend = false;
    bool callPLFCanvas = false;

    void start() override;
    void update() override;
    void onDestroy() override;

    void callevelfailpre();
    void callplfcanvas();
    void calllvlfail();

    // " MM:SS" for a time left.
    static std::string timerText(float seconds);

    static void describe(TypeBuilder<Leveldata>& t);
};

}  // namespace skid
