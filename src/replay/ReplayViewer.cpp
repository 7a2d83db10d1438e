/*
 * Puts a replay on the screen and turns the bar's buttons into seeks and time scales. open() takes
 * over the playback, hides the other panels and saves the time scale; Leave() undoes this and
 * calls the caller's callback. The speed shown is the engine's own time scale, so the whole scene
 * slows, stops or hurries with the car. The controls change a little state, then call
 * applyTimeScale() and showState(), and update() repeats both each frame because the playback
 * moves on and settles by itself.
 */
#include "replay/ReplayViewer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/VehicleController.h"

namespace skid {

SKID_REGISTER_COMPONENT(ReplayViewer)

Handle<ReplayViewer> ReplayViewer::instance;

namespace {
// showState() indexes this with the camera's mode, so the order must match ReplayCameraMode.
const char* const kCameraNames[] = {"CHASE", "TRACKSIDE", "ORBIT"};
}

// Rounds to hundredths first and splits afterwards, so the seconds never show as 60: 83.456 s
// gives 8346 hundredths, shown as 1:23.46, and 59.999 s gives 1:00.00.
std::string ReplayViewer::clockText(double seconds) {
    // Written as a negated test so that NaN, which fails every comparison, also shows as "--".
    if (!(seconds >= 0) || seconds > 5999.99) return "--";
    long hundredths = std::lround(seconds * 100);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%ld:%02ld.%02ld", hundredths / 6000, hundredths / 100 % 60,
                  hundredths % 100);
    return buf;
}

void ReplayViewer::open(std::unique_ptr<ReplayTransport> playback, std::vector<Vec3> trackside,
                        std::function<void()> leave, SceneObject* hideToo) {
    if (!playback) return;
    // Closes the replay that is on before anything is saved below; otherwise its time scale and
    // hidden panels would be taken for the normal state.
    if (watching()) Leave();
    playback_ = std::move(playback);
    gates_ = playback_->gateTimes();
    leave_ = std::move(leave);
    hidden_.clear();
    hiddenCanvases_.clear();
    // A canvas is only taken off the screen: the panels on it keep their state and are not
    // opened a second time (a results panel asks for an advert each time it is shown).
    auto hide = [&](SceneObject* o) {
        // Only what is showing is hidden and remembered, so Leave() does not turn on something
        // that was off before. An object listed twice is skipped the second time.
        if (!o || !o->activeSelf()) return;
        if (auto* c = o->getComponent<Canvas>()) {
            if (!c->enabled()) return;
            c->setEnabled(false);
            hiddenCanvases_.emplace_back(c);
            return;
        }
        o->setActive(false);
        hidden_.emplace_back(o);
    };
    for (const auto& h : hideWhileWatching) hide(h.get());
    hide(hideToo);
    // Must come before applyTimeScale(), which overwrites the value Leave() has to put back.
    timeScaleBefore_ = engine().time().timeScale;
    if (ReplayCamera* cam = camera.get()) {
        cam->target = playback_->car();
        cam->points = std::move(trackside);
        cam->setEnabled(true);
        cam->setMode(ReplayCameraMode::Chase);
    }
    if (SceneObject* bar = replayBar.get()) bar->setActive(true);
    // An index into the speeds, not a factor; Slower() and Faster() keep it within 0..kSpeedCount
    // - 1.
    speed_ = 2;
    playing_ = true;
    placeGateMarks();
    applyTimeScale();
    showState();
}

// Counts the gates passed at the time shown. The small margin counts a gate as passed when a seek
// has landed right on it, despite rounding.
int ReplayViewer::gate() const {
    if (!playback_) return 0;
    double t = playback_->time();
    return int(std::count_if(gates_.begin(), gates_.end(), [t](double g) { return g <= t + 1e-6; }));
}

// The one place that chooses the scale during a replay. Settling comes before pause: a seek made
// while paused still needs physics steps to reach its target, and the scale drops to 0 at the
// first call after it arrives.
void ReplayViewer::applyTimeScale() {
    if (!watching()) return;
    // After a seek the car drives on from the snapshot before it as fast as the frame allows.
    if (playback_->settling()) return engine().setTimeScale(catchUpScale);
    engine().setTimeScale(playing_ ? speed() : 0);
}

void ReplayViewer::PlayPause() {
    if (!playback_) return;
    // At the end, play starts the run again.
    if (!playing_ && playback_->time() >= playback_->duration() - 1e-3) playback_->seek(0);
    playing_ = !playing_;
    applyTimeScale();
    showState();
}

void ReplayViewer::Slower() {
    speed_ = std::max(0, speed_ - 1);
    applyTimeScale();
    showState();
}

// A change made while paused shows on the bar at once but leaves the scale at 0 until play.
void ReplayViewer::Faster() {
    speed_ = std::min(kSpeedCount - 1, speed_ + 1);
    applyTimeScale();
    showState();
}

void ReplayViewer::PrevGate() {
    if (!playback_) return;
    // Just past a gate, pressing again goes on back to the one before it.
    double t = playback_->time() - gateBack, to = 0;
    // Keeps the last gate before t, which relies on gates_ being in rising order. With gates at 10
    // and 20 s and gateBack at 1, a press at 22 s goes to 20, but one at 20.5 s goes to 10. Before
    // the first gate it goes to the start.
    for (double g : gates_)
        if (g < t) to = g;
    SeekTo(float(to));
}

void ReplayViewer::NextGate() {
    if (!playback_) return;
    // The 0.05 s step past the present time keeps a press made on a gate from finding that same
    // gate again. After the last gate it goes to the end of the run.
    double t = playback_->time() + 0.05, to = playback_->duration();
    for (double g : gates_)
        if (g > t) {
            to = g;
            break;
        }
    SeekTo(float(to));
}

void ReplayViewer::NextCamera() {
    if (ReplayCamera* cam = camera.get()) cam->NextMode();
    showState();
}

void ReplayViewer::SeekTo(float seconds) {
    if (!playback_) return;
    playback_->seek(std::clamp(double(seconds), 0.0, playback_->duration()));
    applyTimeScale();
    showState();
}

void ReplayViewer::Scrub() {
    // showState() moves the slider to follow the run; settingScrub_ keeps that from coming back
    // here as a seek by the player.
    if (settingScrub_ || !playback_) return;
    if (Slider* s = scrub.get())
        if (std::fabs(s->value() - playback_->time()) > 1e-3) SeekTo(s->value());
}

void ReplayViewer::Leave() {
    // A second call stops here, so the callback runs once for each replay.
    if (!playback_) return;
    playback_.reset();  // the playback takes its car away with it
    engine().setTimeScale(timeScaleBefore_);
    if (ReplayCamera* cam = camera.get()) cam->setEnabled(false);
    if (SceneObject* bar = replayBar.get()) bar->setActive(false);
    for (const auto& h : hidden_)
        if (SceneObject* o = h.get()) o->setActive(true);
    for (const auto& h : hiddenCanvases_)
        if (Canvas* c = h.get()) c->setEnabled(true);
    hidden_.clear();
    hiddenCanvases_.clear();
    // Moved to a local and called last, when all is restored: the callback may open another
    // replay, which sets leave_ and the hidden lists anew.
    if (auto leave = std::move(leave_)) leave();
}

void ReplayViewer::update() {
    if (!playback_) return;
    // The car can go without the viewer being asked, since the playback holds it only by a handle;
    // the replay then closes as if the player had left.
    if (!playback_->car()) return Leave();
    const Input& in = engine().input();
    // The window lost the player: the replay waits, as a run would.
    if (in.lostFocus() && playing_) PlayPause();
    if (in.actionPressed(action::Camera)) NextCamera();
    // Nothing reports the end of settling, so the scale is worked out again each frame.
    applyTimeScale();
    // A seek to the end gets here while the car is still settling, because time() already gives
    // the target. Playing stops, but the catch-up scale stays until the car arrives.
    if (playing_ && playback_->time() >= playback_->duration() - 1e-3) {
        playing_ = false;
        applyTimeScale();
    }
    showState();
}

// Unlike Leave(), this neither shows the hidden panels again nor calls the callback.
void ReplayViewer::onDestroy() {
    // The scene went with a replay on: the next scene runs at normal speed.
    if (playback_) engine().setTimeScale(1);
    playback_.reset();
}

void ReplayViewer::placeGateMarks() {
    SceneObject* holder = gateMarks.get();
    if (!holder || !playback_) return;
    for (const auto& c : holder->children()) engine().destroy(c.get());
    // Keeps the division below finite for a run of no length. A gate at 30 s of a 120 s run gets
    // its mark at 0.25 of the bar's width.
    const double d = std::max(1e-3, playback_->duration());
    for (size_t i = 0; i < gates_.size(); ++i) {
        SceneObject* m = engine().createObject("GateMark" + std::to_string(i + 1), holder);
        m->addComponent<RectTransform>()->anchored({float(std::clamp(gates_[i] / d, 0.0, 1.0)), 0.5f}, 0, 0,
                                                   6, 30);
        auto* img = m->addComponent<Image>();
        img->color = Color{1, 0.81f, 0.25f, 0.9f};
        img->raycastTarget = false;  // a press on a mark is the bar's
    }
}

void ReplayViewer::showState() {
    if (!playback_) return;
    const double t = playback_->time(), d = playback_->duration();
    if (Text* x = timeText.get()) x->text = clockText(t) + " / " + clockText(d);
    if (Text* x = speedText.get()) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%gx", double(speed()));
        x->text = buf;
    }
    if (Text* x = playText.get()) x->text = playing_ ? "PAUSE" : "PLAY";
    if (Text* x = cameraText.get())
        if (ReplayCamera* cam = camera.get()) x->text = kCameraNames[int(cam->mode)];
    if (Text* x = gateText.get())
        x->text = "GATE " + std::to_string(gate()) + "/" + std::to_string(gates_.size());
    // While the player holds the slider it is left alone, so that the running time does not pull
    // the handle away.
    if (Slider* s = scrub.get(); s && !s->pressed()) {
        settingScrub_ = true;
        s->maxValue = float(std::max(1e-3, d));
        s->setValue(float(t), false);
        settingScrub_ = false;
    }
}

// Gives one camera point for each mark on the course, in driving order, so the gates must be
// passed in that order. Null gates are skipped, and no gates give no points.
std::vector<Vec3> ReplayViewer::tracksidePoints(const std::vector<SceneObject*>& gates) {
    // The course as driven: each gate's racing-line hints, then the gate.
    struct Mark {
        Vec3 at;
        float half;  // m from the line to the road's edge where the camera may stand
    };
    std::vector<Mark> path;
    for (SceneObject* g : gates) {
        if (!g) continue;
        for (const auto& c : g->children())
            if (c->tag == "RacingLine" || c->tag == "DriftTurn")
                path.push_back({c->transform().position(), 6});
        float half = 6;
        if (auto* box = g->getComponent<BoxCollider>())
            half = box->size().x * 0.5f * g->transform().lossyScale().x;
        path.push_back({g->transform().position(), std::max(2.0f, half - 1.5f)});
    }
    // Beside the line, on alternate sides, at a camera operator's height on a stand.
    std::vector<Vec3> points;
    float side = 1;
    for (size_t i = 0; i < path.size(); ++i) {
        // The direction runs from the mark before to the mark after, which evens out bends; the
        // first and last marks stand in for their missing neighbour.
        Vec3 from = path[i > 0 ? i - 1 : i].at, to = path[i + 1 < path.size() ? i + 1 : i].at;
        Vec3 dir = to - from;
        dir.y = 0;
        // A quarter turn of the level direction: driving along +z gives +x. Marks that lie almost
        // on one spot, or a single mark, give no direction to normalize, so the x axis is used.
        Vec3 across = dir.length() > 0.1f ? Vec3{dir.z, 0, -dir.x}.normalized() : Vec3{1, 0, 0};
        points.push_back(path[i].at + across * (side * path[i].half) + Vec3{0, 4, 0});
        side = -side;
    }
    return points;
}

void ReplayViewer::describe(TypeBuilder<ReplayViewer>& t) {
    t.op("PlayPause", &ReplayViewer::PlayPause)
        .op("Slower", &ReplayViewer::Slower)
        .op("Faster", &ReplayViewer::Faster)
        .op("PrevGate", &ReplayViewer::PrevGate)
        .op("NextGate", &ReplayViewer::NextGate)
        .op("NextCamera", &ReplayViewer::NextCamera)
        .op("SeekTo", &ReplayViewer::SeekTo)
        .op("Scrub", &ReplayViewer::Scrub)
        .op("Leave", &ReplayViewer::Leave);
    t.field("watching", [](const ReplayViewer& v) { return FieldValue::ofBool(v.watching()); });
    t.field("playing", [](const ReplayViewer& v) { return FieldValue::ofBool(v.playing()); });
    t.field("speed", [](const ReplayViewer& v) { return FieldValue::ofNumber(v.speed()); });
    t.field("gate", [](const ReplayViewer& v) { return FieldValue::ofNumber(v.gate()); });
    t.field("time", [](const ReplayViewer& v) {
        return FieldValue::ofNumber(v.playback() ? v.playback()->time() : 0);
    });
    t.instance(&ReplayViewer::instance);
}

}  // namespace skid
