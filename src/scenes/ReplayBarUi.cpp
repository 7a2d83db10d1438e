/*
 * Puts a replay viewer, its camera and its control bar into a scene. The viewer sits on an object
 * of its own outside the canvas, so hiding the bar does not switch it off. The buttons and the
 * scrub slider call its methods by name, and it keeps pointers to the texts, slider and marks of
 * the bar. The caller then hands the returned viewer a playback through open.
 */
#include "scenes/ReplayBarUi.h"

#include "platform/ui/Slider.h"
#include "platform/vehicle/ReplayCamera.h"
#include "replay/ReplayViewer.h"
#include "scenes/UiKit.h"

namespace skid::scenes {

using namespace ui;

ReplayViewer* buildReplayViewer(Engine& e, SceneObject* camera) {
    SceneObject* holder = e.createObject("ReplayViewer");
    auto* viewer = holder->addComponent<ReplayViewer>();
    auto* cam = camera->addComponent<ReplayCamera>();
    // Starts switched off, so adding it does not take the scene's camera over before a replay
    // opens.
    cam->setEnabled(false);
    viewer->camera = cam;
    auto bind = [&](Button* b, const char* op) {
        b->onClick.bind(holder, "ReplayViewer", op);
        return b;
    };

    SceneObject* c = canvas(e, "ReplayCanvas", 30);
    SceneObject* bar = box(e, "replayBar", c, 0, 0, 1280, 720);
    // The strip takes its presses, so a miss between buttons does not turn the orbit.
    SceneObject* strip = image(e, "ReplayStrip", bar, 12, 520, 1256, 192, Color{0.05f, 0.07f, 0.12f, 0.78f},
                               sprite::Panel, 22);
    label(e, "ReplayTitle", bar, 0, 16, 1280, 56, "REPLAY", 40, TextAlign::Center, colour::Gold);
    viewer->timeText = label(e, "replayTime", bar, 40, 526, 400, 44, "", 30, TextAlign::Left);
    viewer->gateText = label(e, "replayGate", bar, 840, 526, 400, 44, "", 30, TextAlign::Right, colour::Gold);

    SceneObject* track =
        image(e, "replayScrub", bar, 40, 574, 1200, 40, Color{1, 1, 1, 0.16f}, sprite::Panel, 20);
    reach(e, track, 16, 16);  // a finger's height
    auto* scrub = track->addComponent<Slider>();
    // Scrub is bound to both events: it follows the drag and runs once more on letting go, so it
    // must accept the same position twice.
    scrub->onValueChanged.bind(holder, "ReplayViewer", "Scrub");
    scrub->onRelease.bind(holder, "ReplayViewer", "Scrub");
    viewer->scrub = scrub;
    SceneObject* marks = box(e, "replayGateMarks", track, 0, 0, 1200, 40);
    marks->getComponent<RectTransform>()->stretch();
    viewer->gateMarks = marks;

    // The buttons, in a row that fits the narrowest canvas (960) and stays centred.
    SceneObject* row = box(e, "ReplayButtons", bar, 196, 630, 888, 76);
    // Positions count from the row's left edge; the last button ends at 716 + 172 = 888, the row's
    // width. A wider button means moving those after it and widening the row.
    bind(backButton(button(e, "replayLeaveBtn", row, 0, 0, 110, 76, "BACK", colour::Grey, 28)), "Leave");
    bind(button(e, "replayPrevGateBtn", row, 120, 0, 110, 76, "< GATE", colour::Blue, 26), "PrevGate");
    Button* play = bind(mainAction(button(e, "replayPlayBtn", row, 240, 0, 120, 76, "", colour::Green, 28)),
                        "PlayPause");
    // The button's own caption is empty; this label on top of it is the one the viewer can change,
    // as with the camera button.
    viewer->playText = label(e, "replayPlayText", play->object(), 0, 0, 120, 76, "PAUSE", 28);
    bind(button(e, "replayNextGateBtn", row, 370, 0, 110, 76, "GATE >", colour::Blue, 26), "NextGate");
    bind(button(e, "replaySlowerBtn", row, 490, 0, 72, 76, "-", colour::Panel, 40), "Slower");
    viewer->speedText =
        label(e, "replaySpeed", row, 566, 0, 64, 76, "1x", 30, TextAlign::Center, colour::Gold);
    bind(button(e, "replayFasterBtn", row, 634, 0, 72, 76, "+", colour::Panel, 40), "Faster");
    Button* camBtn =
        bind(button(e, "replayCameraBtn", row, 716, 0, 172, 76, "", colour::Accent, 26), "NextCamera");
    viewer->cameraText = label(e, "replayCamera", camBtn->object(), 0, 0, 172, 76, "CHASE", 26);

    bar->setActive(false);
    viewer->replayBar = bar;
    followEdges(c);
    spanX(strip);
    spanX(track);
    return viewer;
}

}  // namespace skid::scenes
