#pragma once
// The heads-up display of the gameplay scene. Holds every panel, popup and text of
// the driving screen, which the other gameplay and results components show, hide and write;
// of its own it picks the mission text and the first-visit description at the start, scores
// jumps, closes the mission and help popups, continues after a speed-trap result, returns the
// car to its save point for a gem, offers the righting video and opens the pause page. Made
// by the gameplay scene builder on the HUD canvas; every object a field refers to is named
// like the field.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace skid {

class Playarea : public ComponentOf<Playarea> {
    SKID_COMPONENT(Playarea)
public:
    static Handle<Playarea> instance;
    Handle<SceneObject> missiondesc_obj;
    Handle<SceneObject> blackbg;
    Handle<SceneObject> freeroamdesc_obj;
    Handle<Text> freeroam_descr1;
    Handle<Text> freeroam_descr;
    Handle<SceneObject> help1, help2;
    Handle<Text> missiondesc;
    Handle<SceneObject> Drift_canvas;
    Handle<Text> DriftLabel;
    Handle<Text> TotalDrift_reached;
    Handle<Text> totaldrift_valve;
    Handle<Text> Bonus_coinsdrift;
    Handle<Text> totalBonus_coinsdrift;
    Handle<SceneObject> RaMP_elements, RaMPcanvas_elements;
    Handle<Text> JUmpinair;
    Handle<Text> totaljumpinair;
    bool isinair = false;
    int jumpinair_score = 0;
    int totaljumpinair_score = 0;
    Handle<SceneObject> Diamond_elements;
    Handle<SceneObject> diamondpop;
    Handle<Text> diamondcount;
    Handle<SceneObject> speedcapture_elements;
    Handle<SceneObject> speedcapture_obj;
    Handle<Text> speedKMPH;
    Handle<Text> reward_speedcapture;
    Handle<SceneObject> capture_fade, resetbtn;
    Handle<SceneObject> reset_pos;
    Handle<Text> Timer;
    Handle<SceneObject> time_main;
    Handle<SceneObject> prelevelcomplete;
    Handle<SceneObject> levelcomplete;
    Handle<SceneObject> prelevelfail;
    Handle<SceneObject> prelevelfail_canvas;
    Handle<SceneObject> levelfail;
    Handle<SceneObject> event_canvas;
    Handle<Text> eventname;
    Handle<Text> eventScore;
    Handle<SceneObject> driftplay, timetrailplay, parkourplay, boxbreakplay;
    Handle<Text> box_target;
    Handle<SceneObject> checkpoint_canvas;
    bool landed = false;
    Handle<Text> nogemsText;
    Handle<SceneObject> pausePage;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void Closemissionpop();
    // A course's placement shows the mission popup over a car held at the handbrake: the clock
    // stands still under the popup, so the car does too until START.
    void holdCarUnderMission();
    bool carHeldUnderMission() const { return missionHold_; }
    void Continue_speedcapture();
    void Tosavepoint();
    void resetcarbtn();
    void videoresetreward();
    void close_help();
    void PauseBtnClicked();
    void forceflipclose();
    void closejumpdisplay();
    // Scene data ("what shows the help pages"): the help button.
    void show_help();
    // Closes the pause page; a stand-in for the PausePage, which is not built yet.
    void ClosePausePage();

    static void describe(TypeBuilder<Playarea>& t);
    // Frames counted in the air for the current jump (for tests and the overlay).
    int airFrames() const { return temp; }

private:
    int jumpScore() const;

    bool missionHold_ = false;
    int temp = 0;            // frames in the air of the current jump
    int totalgemscount = 0;  // gem balance after the last save-point return
};

}  // namespace skid
