/*
 * Turns skid mark sections into drift points and bonus coins. Each section laid fast enough on the
 * ground raises the counters, refreshes the HUD and cancels the pending close; the end of a skid
 * frame schedules that close again, so a drift lasts as long as new sections keep coming.
 * CloseDrift() banks the bonus, clears the per-drift counters and sends the bonus label away, and
 * resetbonus_pos() puts the label back afterwards.
 */
#include "gameplay/DriftScoring.h"

#include <cmath>

#include "gameplay/GameManager.h"
#include "gameplay/Playarea.h"
#include "gameplay/PlayerCar.h"
#include "platform/core/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "platform/tween/Tween.h"
#include "platform/vehicle/SkidmarkTracker.h"

namespace skid {

SKID_REGISTER_COMPONENT(DriftScoring)

Handle<DriftScoring> DriftScoring::instance;

namespace {
constexpr Vec3 kBonusHome{0, 119, 0};  // the bonus label's resting local position
}

void DriftScoring::describe(TypeBuilder<DriftScoring>& t) {
    t.op("CloseDrift", &DriftScoring::CloseDrift).op("resetbonus_pos", &DriftScoring::resetbonus_pos);
    t.field("driftstarted", &DriftScoring::driftstarted)
        .field("totalcardrift", &DriftScoring::totalcardrift)
        .field("totaldrift", &DriftScoring::totaldrift)
        .field("totaldrift_break", &DriftScoring::totaldrift_break)
        .field("totalbonusdrift", &DriftScoring::totalbonusdrift)
        .field("totalbonus", &DriftScoring::totalbonus);
    t.instance(&DriftScoring::instance);
}

std::string DriftScoring::driftKey(int levelNum) {
    return "GameEnums.cardrift" + std::to_string(levelNum);
}

int DriftScoring::nearest(float x) {
    return int(std::nearbyint(x));  // the default rounding mode sends halves to even
}

// The returned reference holds until a call with another level index rewrites key_.
const std::string& DriftScoring::keyFor(int levelNum) {
    if (levelNum != keyLevel_) {
        keyLevel_ = levelNum;
        key_ = driftKey(levelNum);
    }
    return key_;
}

void DriftScoring::awake() {
    totalcardrift = 0;
}

void DriftScoring::start() {
    instance = this;
}

void DriftScoring::onDestroy() {
    // Cleared only while it still points here, so a scorer that started later keeps its place.
    if (instance.get() == this) instance.reset();
}

SkidmarkTracker* DriftScoring::tracker() const {
    return object()->getComponent<SkidmarkTracker>();
}

void DriftScoring::skidSectionAdded(SkidmarkTracker& marks, int) {
    GameManager* gm = GameManager::_instance.get();
    Playarea* hud = Playarea::instance.get();
    const float v = PlayerCar::speedKmh();
    const int driftstart = gm ? gm->driftstart : 30;
    // The speed must exceed the limit, not just reach it; without a GameManager the limit is 30. A
    // rejected section leaves the pending close running.
    if (v <= float(driftstart) || (hud && hud->isinair)) return;
    totaldrift += 1;
    totaldrift_break += 1;
    // The started flag is kept on the registered instance, or on this component before any has
    // registered, while the counters stay on this one.
    DriftScoring* live = instance.get() ? instance.get() : this;
    live->driftstarted = true;
    Text* label = hud ? hud->DriftLabel.get() : nullptr;
    // The label appears with the fourth section: 3 * 0.13 = 0.39 rounds to 0, 4 * 0.13 = 0.52
    // rounds to 1.
    if (label && nearest(float(totaldrift_break) * 0.13f) >= 1) label->object()->setActive(true);
    if (label) label->text = "DRIFT " + std::to_string(nearest(float(totaldrift_break) * 0.3f));
    const int bonusStart = gm ? gm->driftbonusstart : 45;
    // With a threshold of 45 the bonus begins at section 223: 222 * 0.2 = 44.4 rounds to 44, 223 *
    // 0.2 = 44.6 rounds to 45.
    if (nearest(float(totaldrift_break) * 0.2f) >= bonusStart) {
        const int S = marks.sectionCount();
        Text* bonus = hud ? hud->Bonus_coinsdrift.get() : nullptr;
        if (bonus) {
            SceneObject* o = bonus->object();
            // It comes in once a drift; the sections after only change its figure.
            if (!bonusShown_) {
                bonusShown_ = true;
                o->setActive(true);
                o->transform().localPosition = kBonusHome;
                Tween::alphaTo(o, 1, 0.1).ignoreTimeScale();
            }
            if (S - 50 >= 1) bonus->text = "Bonus $ " + std::to_string(nearest(float(S - 50) * 0.05f));
        }
        // Assigned, not added: this is the bonus of the current drift so far, worked out from the
        // tracker's own count. With S at 223 it is 173 * 0.05 = 8.65, so 9.
        totalbonus = nearest(float(S - 50) * 0.05f);
    }
    // The run's figure is 0.3 per section over all drifts, so 100 sections store 30. It replaces
    // the stored value each time.
    totalcardrift = nearest(float(totaldrift) * 0.3f);
    const std::string& key = keyFor(gm ? gm->levelNum : 0);
    Prefs::store().setInt(key, totalcardrift);
    if (hud)
        if (Text* t = hud->TotalDrift_reached.get()) t->text = std::to_string(Prefs::store().getInt(key));
    cancelInvoke("CloseDrift");
}

void DriftScoring::skidFrameEnded(SkidmarkTracker&) {
    DriftScoring* live = instance.get() ? instance.get() : this;
    if (live->driftstarted) invoke("CloseDrift", 1.0);
    // In the air the close comes after 0.15 s instead of a full second, whether or not a drift has
    // started.
    if (Playarea* hud = Playarea::instance.get())
        if (hud->isinair) invoke("CloseDrift", 0.15);
}

void DriftScoring::CloseDrift() {
    DriftScoring* live = instance.get() ? instance.get() : this;
    live->driftstarted = false;
    bonusShown_ = false;
    Playarea* hud = Playarea::instance.get();
    if (hud)
        if (Text* label = hud->DriftLabel.get()) label->object()->setActive(false);
    if (Text* bonus = hud ? hud->Bonus_coinsdrift.get() : nullptr) {
        SceneObject* o = bonus->object();
        Vec3 to = o->transform().localPosition;
        to.x = 500;
        Tween::moveTo(o, to, 1.1).local().ease(Ease::Linear).ignoreTimeScale();
        Tween::alphaTo(o, 0, 1.2).ignoreTimeScale();
    }
    // Later than the 1.1 s slide and the 1.2 s fade, so that at normal time scale the label is
    // hidden and sent home only once both are done.
    invoke("resetbonus_pos", 1.6);
    // The next drift's bonus is worked out from this count, so it has to start from zero again.
    if (SkidmarkTracker* marks = tracker()) marks->setSectionCount(0);
    totalbonusdrift += totalbonus;
    // Cleared right after banking, so a second close without new sections pays nothing more.
    totalbonus = 0;
    totaldrift_break = 0;
}

void DriftScoring::resetbonus_pos() {
    if (Playarea* hud = Playarea::instance.get())
        if (Text* bonus = hud->Bonus_coinsdrift.get()) {
            bonus->object()->setActive(false);
            bonus->object()->transform().localPosition = kBonusHome;
        }
}

}  // namespace skid
