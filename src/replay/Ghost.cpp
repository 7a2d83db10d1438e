/*
 * Drives a see-through car along the best recorded run of the current level and shows how far the
 * player is ahead or behind at each gate. ensure looks for a recording once per GameManager and
 * passes it to make, which copies the looks of the recorded car's template, finds the wheels in
 * the copy and adds a label to the HUD. From then on update turns the player's run clock into a
 * step of the recording, poseAt blends the snapshots around that step, and place applies the
 * result. The methods read run_ unchecked, so a Ghost has to come from make.
 */
#include "replay/Ghost.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "content/CarTable.h"
#include "gameplay/GameManager.h"
#include "gameplay/Playarea.h"
#include "gameplay/PlayerCar.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/LodGroup.h"
#include "platform/render/Renderer.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/VehicleController.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayRecorder.h"
#include "replay/ReplaySession.h"
#include "replay/ReplayStore.h"
#include "selection/LevelSelectionHandler.h"

namespace skid {

Handle<Ghost> Ghost::instance;

SKID_REGISTER_COMPONENT(Ghost)

namespace {

// Multiplies the material's own alpha, so glass that is already see-through becomes fainter still.
constexpr float kAlpha = 0.38f;
constexpr double kGapSeconds = 3.0;  // how long a gate's gap stays up
const Color kBehind = Color::hex(0xff6b57), kAhead = Color::hex(0x5ee07a);

// The scene whose GameManager was last looked at: the folder is read once a run, not a frame.
Handle<GameManager> checked;

// A see-through copy of a material: the ghost's paint shows the road through it.
std::shared_ptr<Material> ghostly(const std::shared_ptr<Material>& m) {
    // Works on a clone, because the template's materials may be shared and tinting them would
    // change other cars too. An empty slot gets a fresh material.
    std::shared_ptr<Material> g = m ? m->clone() : std::make_shared<Material>("Ghost");
    // Only these three kinds are switched to Transparent; other shaders stay as they are and get
    // just the tint and the queue.
    if (g->shader == ShaderKind::Lit || g->shader == ShaderKind::Unlit || g->shader == ShaderKind::Emissive)
        g->shader = ShaderKind::Transparent;
    g->renderQueue = std::max(g->renderQueue, 3000);
    // Each channel moves halfway to the tint: a red of 0.1 becomes 0.4, and an alpha of 1 becomes
    // 0.38.
    Color c = g->color();
    // Paler, bluish and see-through, so it never passes for a real car.
    g->setColor(Color{lerp(c.r, 0.7f, 0.5f), lerp(c.g, 0.85f, 0.5f), lerp(c.b, 1.0f, 0.5f), c.a * kAlpha});
    return g;
}

// Copies what `from` draws (renderers and levels of detail) into `to`, child by child.
void copyLooks(Engine& e, const SceneObject& from, SceneObject& to,
               std::map<const SceneObject*, SceneObject*>& map) {
    // Remembers which copy belongs to which source object, so that make can find the copied wheels
    // from the controller's handles.
    map[&from] = &to;
    to.transform().localPosition = from.transform().localPosition;
    to.transform().localRotation = from.transform().localRotation;
    to.transform().localScale = from.transform().localScale;
    if (const Renderer* r = from.getComponent<Renderer>()) {
        auto* c = to.addComponent<Renderer>();
        c->mesh = r->mesh;
        c->castShadows = false;
        c->visible = r->visible;
        c->lodLevels = r->lodLevels;
        for (size_t i = 0; i < r->materialCount(); ++i)
            c->setSharedMaterial(ghostly(r->sharedMaterial(i)), i);
    }
    if (const LodGroup* l = from.getComponent<LodGroup>()) {
        auto* c = to.addComponent<LodGroup>();
        c->centre = l->centre;
        c->radius = l->radius;
        c->screenSizes = l->screenSizes;
    }
    for (const auto& child : from.children()) {
        // Skipped children take their whole subtree with them and get no entry in the map. The
        // test is activeSelf, not the state in the hierarchy, because make has already switched
        // the template's root off.
        if (child->destroying() || !child->activeSelf()) continue;
        copyLooks(e, *child, *e.createObject(child->name(), &to), map);
    }
}

// Cubic Hermite curve through both positions with the recorded velocities as tangents. u runs from
// 0 at p0 to 1 at p1, and dt, the span in seconds, scales the velocities to it. At u = 0.5 the
// weights are 0.5, 0.125, 0.5 and -0.125, so equal velocities cancel and leave the midpoint.
Vec3 hermite(Vec3 p0, Vec3 v0, Vec3 p1, Vec3 v1, float dt, float u) {
    float u2 = u * u, u3 = u2 * u;
    float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
    return p0 * h00 + v0 * (h10 * dt) + p1 * h01 + v1 * (h11 * dt);
}

}  // namespace

void Ghost::describe(TypeBuilder<Ghost>& t) {
    // Reads 0 until the first gap is shown, and distanceToPlayer below reads -1 when there is no
    // player car.
    t.field("gap", [](const Ghost& g) { return FieldValue::ofNumber(g.hasGap_ ? g.lastGap_ : 0.0); });
    t.field("shown", [](const Ghost&) { return FieldValue::ofBool(Ghost::shown()); });
    t.field("distanceToPlayer", [](const Ghost& g) {
        VehicleController* car = PlayerCar::controller();
        return FieldValue::ofNumber(car ? (car->transform().position() - g.transform().position()).length()
                                        : -1.0);
    });
    t.instance(&Ghost::instance);
}

bool Ghost::shown() {
    PreferenceStore& s = Prefs::store();
    // A player who has not chosen yet has no key stored, and that counts as on.
    return !s.hasKey(kShownKey) || s.getInt(kShownKey) != 0;
}

void Ghost::setShown(bool on) {
    Prefs::store().setInt(kShownKey, on ? 1 : 0);
}

// Can be called again and again. While the player's car is missing or a replay is pending it
// returns before setting `checked`, so a later call tries again; past that point this GameManager
// gets a single attempt, whatever comes of it.
void Ghost::ensure(Engine& e) {
    GameManager* gm = GameManager::_instance.get();
    if (!gm || checked.get() == gm || instance) return;
    if (!PlayerCar::controller() || ReplaySession::pending()) return;
    checked = gm;
    if (LevelSelectionHandler::leveltype != LevelType::Levels) return;
    ReplayStore& store = ReplayRecorder::store ? *ReplayRecorder::store : e.subsystem<ReplayStore>();
    auto best = store.bestOf(LevelSelectionHandler::levelToLoad);
    if (!best) return;
    auto run = std::make_shared<Recording>();
    std::string error;
    // A recording that cannot be read costs only the ghost: the level goes on with a warning in
    // the log.
    if (!ReplayFile::read(best->path.string(), *run, error)) {
        logWarning("no ghost for this level: " + error);
        return;
    }
    make(e, std::move(run));
}

Ghost* Ghost::make(Engine& e, std::shared_ptr<const Recording> run) {
    const auto& cars = CarTable::all();
    // The car index comes from the recording and the table may not have it, so it is checked
    // before it is used to pick a template.
    if (!run || run->snapshots.empty() || run->car < 0 || size_t(run->car) >= cars.size()) return nullptr;
    SceneObject* root = e.createObject("Ghost");
    auto* g = root->addComponent<Ghost>();
    instance = g;
    // `run` is empty after the move; everything below goes through g->run_.
    g->run_ = std::move(run);
    {
        // The car's template, held asleep (nothing of it wakes, so nothing enters the physics
        // world), lends its looks and goes again at the end of the frame.
        Engine::Batch batch(e);
        SceneObject* model =
            e.scenes().instantiate(cars[size_t(g->run_->car)].templatePath, {0, -1000, 0}, {});
        if (model) {
            model->setActive(false);
            SceneObject* body = e.createObject("GhostBody", root);
            std::map<const SceneObject*, SceneObject*> map;
            copyLooks(e, *model, *body, map);
            body->transform().localPosition = {};  // the template stood out of the way
            body->transform().localRotation = Quat::identity();
            g->body_ = body;
            if (const auto* vc = model->getComponent<VehicleController>()) {
                // The order front left, front right, rear left, rear right has to match the order
                // of wheels in a CarSnapshot, since place pairs them by index. A wheel that was
                // not copied leaves its handle empty, and place passes over it.
                const Handle<SceneObject>* wheels[4] = {&vc->FrontLeftWheel, &vc->FrontRightWheel,
                                                        &vc->RearLeftWheel, &vc->RearRightWheel};
                for (int i = 0; i < 4; ++i)
                    if (auto it = map.find(wheels[i]->get()); it != map.end()) g->wheels_[i] = it->second;
            }
            e.destroy(model);
        }
    }
    // The gap at the top of the HUD's canvas, in the middle, where the road's sky is.
    if (Playarea* hud = Playarea::instance.get())
        if (Text* timer = hud->Timer.get()) {
            // Climbs from the timer to its topmost parent, so the label is placed against the
            // whole canvas and not the timer's own panel.
            SceneObject* canvas = timer->object();
            while (canvas->parent()) canvas = canvas->parent();
            SceneObject* label = e.createObject("ghostGap", canvas);
            auto* rt = label->addComponent<RectTransform>();
            rt->anchorMin = rt->anchorMax = {0.5f, 0};
            rt->pivot = {0.5f, 0};
            rt->anchoredPosition = {0, 24};
            rt->sizeDelta = {320, 72};
            auto* t = label->addComponent<Text>();
            t->fontSize = 52;
            t->outlineColor = Color{0, 0, 0, 0.85f};
            label->setActive(false);
            g->gapLabel_ = t;
        }
    // Puts the ghost on its starting pose at once, so it is not seen at the origin before its
    // first update.
    g->place(double(g->run_->startStep));
    return g;
}

CarSnapshot Ghost::poseAt(double step) const {
    const auto& snaps = run_->snapshots;
    // Clamped at 0 before the cast, because converting a negative double to an unsigned integer is
    // undefined.
    int i = run_->snapshotAtOrBefore(uint32_t(std::max(0.0, std::floor(step))));
    if (i < 0) return snaps.front();
    if (size_t(i) + 1 >= snaps.size()) return snaps.back();
    const CarSnapshot &a = snaps[size_t(i)], &b = snaps[size_t(i) + 1];
    float span = float(b.step - a.step);
    float u = std::clamp(float(step - double(a.step)) / span, 0.0f, 1.0f);
    float dt = span * run_->stepSeconds;
    // Starts as a copy of the earlier snapshot, so fields that are not blended below keep its
    // values.
    CarSnapshot s = a;
    s.position = hermite(a.position, a.velocity, b.position, b.velocity, dt, u);
    s.rotation = slerp(a.rotation, b.rotation, u).normalized();
    for (int w = 0; w < 4; ++w) {
        s.wheels[w].localPosition = lerp(a.wheels[w].localPosition, b.wheels[w].localPosition, u);
        s.wheels[w].localRotation =
            slerp(a.wheels[w].localRotation, b.wheels[w].localRotation, u).normalized();
    }
    return s;
}

void Ghost::place(double step) {
    CarSnapshot s = poseAt(step);
    transform().setPosition(s.position);
    transform().setRotation(s.rotation);
    for (int w = 0; w < 4; ++w)
        if (SceneObject* o = wheels_[w].get()) {
            // Wheel poses are relative to the car, so they are written as local ones; this relies
            // on make having cleared the body's own offset and rotation.
            o->transform().localPosition = s.wheels[w].localPosition;
            o->transform().localRotation = s.wheels[w].localRotation;
        }
}

// Gives "-0.5 s" for -0.5 and "+2.0 s" for 2. Zero takes the plus sign, in step with gapColour,
// which counts it as behind.
std::string Ghost::gapText(float seconds) {
    char buf[32];
    // The sign is always there, so the colour is never the only mark.
    std::snprintf(buf, sizeof buf, "%s%.1f s", seconds < 0 ? "-" : "+", double(std::fabs(seconds)));
    return buf;
}

Color Ghost::gapColour(float seconds) {
    return seconds < 0 ? kAhead : kBehind;
}

void Ghost::showGap(float gap) {
    lastGap_ = gap;
    hasGap_ = true;
    // Restarts the countdown, so a gate passed while an older gap is still up gets its full three
    // seconds.
    gapShownFor_ = kGapSeconds;
    if (Text* t = gapLabel_.get()) {
        t->text = gapText(gap);
        t->color = gapColour(gap);
        t->object()->setActive(true);
    }
}

void Ghost::update() {
    // Switches the body and not the ghost's own object, so this update keeps running and the ghost
    // is in the right place when it is shown again.
    if (SceneObject* b = body_.get()) b->setActive(shown());
    if (VehicleController* car = PlayerCar::controller()) meter_.observe(*car, 0, run_->stepSeconds);
    // The ghost keeps to the run's clock: its START is the player's.
    double step = double(run_->startStep) + double(meter_.clock()) / double(run_->stepSeconds);
    place(step);
    const auto& gates = meter_.gateTimes();
    if (gates.size() > gatesSeen_) {
        // Advanced even while the ghost is hidden or the recording has no such gate, so an old gap
        // does not pop up later. If several gates arrive in one frame, the newest is compared.
        gatesSeen_ = gates.size();
        if (gatesSeen_ <= run_->gateTimes.size() && shown())
            showGap(gates[gatesSeen_ - 1] - run_->gateTimes[gatesSeen_ - 1]);
    }
    if (gapShownFor_ > 0) {
        // Counts in unscaled time, so slow motion or a pause does not stretch how long the gap
        // stays up. Hiding the ghost takes the label away at once.
        gapShownFor_ -= engine().time().unscaledDeltaTime;
        if (gapShownFor_ <= 0 || !shown())
            if (Text* t = gapLabel_.get()) t->object()->setActive(false);
    }
}

void Ghost::onDestroy() {
    // Cleared only if it still points here, so a late destruction does not wipe out a newer ghost.
    if (instance.get() == this) instance.reset();
    // The label hangs under the HUD's canvas, not under the ghost, so it would outlive the ghost
    // if it were not destroyed here.
    if (Text* label = gapLabel_.get()) engine().destroy(label->object());
}

}  // namespace skid
