// Probes of the scenery animators, the handling controls and the pause page's figures on
// small fixture scenes.
#include <gtest/gtest.h>

#include "gameplay/BehaviourManager.h"
#include "gameplay/CraneOperator.h"
#include "gameplay/DayNightCycle.h"
#include "gameplay/Disableit.h"
#include "gameplay/DistanceDisplayCheck.h"
#include "gameplay/GameManager.h"
#include "gameplay/RotateObject.h"
#include "platform/core/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/ui/Dropdown.h"
#include "platform/vehicle/VehicleSettings.h"
#include "results/PausePage.h"

namespace skid {
namespace {

// Members are destroyed in reverse order, so the engine goes first, then the scope, then the store
// the scope was built on. Keep the store declared first. VehicleSettings is static and outlives
// the fixture, so TearDown resets it; otherwise the behaviour one test picks would be the next
// one's starting point.
struct SceneFixture : ::testing::Test {
    MemoryPreferenceStore store;
    Prefs::Scope scope{store};
    Engine e;
    void TearDown() override {
        e.clear();
        VehicleSettings::reset();
    }
    // Steps whole frames. Adding 0.5 rounds to the nearest count, so a product that lands just
    // under a whole number does not lose a frame: run(2.9) is 174 frames at 60 a second.
    void run(double seconds, double fps = 60) {
        for (int i = 0, n = int(seconds * fps + 0.5); i < n; ++i) e.frame(1.0 / fps);
    }
};

// Brings an angle read as 0 to 360 into the range above -180 up to 180, so 345 becomes -15.
// Without it a swing through zero would show a lowest angle near 0 and a highest near 360.
float signedAngle(float a) {
    return a > 180 ? a - 360 : a;
}

// The last toggle is the telling one. The three presses end on Drift, so a toggle that had not
// noticed SetBehaviourToCustom would go to Custom next; getting Drift shows that the direct call
// moved the toggle's state too.
TEST_F(SceneFixture, TheToggleAlternatesFromDriftAndTheDirectControlsKeepItInStep) {
    auto* b = e.createObject("BehaviourManager")->addComponent<BehaviourManager>();
    std::vector<BehaviorType> seen;
    for (int i = 0; i < 3; ++i) {
        b->SelectBehavior();
        seen.push_back(VehicleSettings::behaviorType);
    }
    EXPECT_EQ(seen,
              (std::vector<BehaviorType>{BehaviorType::Drift, BehaviorType::Custom, BehaviorType::Drift}));
    b->SetBehaviourToCustom();
    b->SelectBehavior();
    EXPECT_EQ(VehicleSettings::behaviorType, BehaviorType::Drift);
    b->selectedBehaviorIndex = 7;
    b->InitBehavior();
    EXPECT_EQ(VehicleSettings::behaviorType, BehaviorType::Drift) << "another index changes nothing";
}

// The page is switched off before PausePage is added, and CarBehaviourSet is called by hand after
// each setValue, so the mapping is tested without showing the page. The five options give each
// value from 0 to 4 an entry to select.
TEST_F(SceneFixture, ThePauseDropdownMapsItsValuesToPresets) {
    SceneObject* page = e.createObject("pausePage");
    page->setActive(false);
    auto* p = page->addComponent<PausePage>();
    auto* d = e.createObject("m_Dropdown")->addComponent<Dropdown>();
    d->options = {"a", "b", "c", "d", "e"};
    p->m_Dropdown = d;
    const std::pair<int, BehaviorType> table[] = {{0, BehaviorType::Fun},
                                                  {1, BehaviorType::Drift},
                                                  {2, BehaviorType::Racing},
                                                  {3, BehaviorType::Simulator},
                                                  {4, BehaviorType::SemiArcade}};
    for (auto [value, type] : table) {
        d->setValue(value, false);
        p->CarBehaviourSet();
        EXPECT_EQ(VehicleSettings::behaviorType, type) << "value " << value;
    }
    // Two decimals are kept even when they are zeros, so 12.5 reads "12.50".
    EXPECT_EQ(PausePage::distanceF2(12.5f), "12.50");
    EXPECT_EQ(PausePage::distanceF2(0), "0.00");
}

TEST_F(SceneFixture, TheDayNightCycleSwitchesFacadesOnlyStrictlyInsideDayAndNight) {
    SceneObject* town = e.createObject("Town");
    auto* r = town->addComponent<Renderer>();
    r->setSharedMaterial(std::make_shared<Material>("brick"));
    r->sharedMaterial()->setTexture("_MainTex", "facade");
    auto* day = e.createObject("Sun")->addComponent<DayNightCycle>();
    day->allBuildings.push_back(town);
    day->buildingsDayTexture = "facade";
    day->buildingsNightTexture = "facade_night";
    // With no speed the clock stays at the hour that SetHour gives, so each case tests exactly
    // that hour.
    day->speed = 0;
    // The order of the cases matters. Hours 6 and 19 are the boundaries, where the texture already
    // shown must stay, so each follows a case that left the texture a wrong switch would replace:
    // 6 comes after night and 19 after day.
    struct Case {
        float hour;
        const char* texture;  // after the previous case's texture
    } cases[] = {
        {20, "facade_night"}, {6, "facade_night"}, {10, "facade"}, {19, "facade"}, {23, "facade_night"}};
    for (const Case& c : cases) {
        day->SetHour(c.hour);
        e.frame(1.0 / 60);
        EXPECT_EQ(r->sharedMaterial()->texture(), c.texture) << c.hour << ":00";
    }
    // The argument is in seconds since midnight. The 59 left over is cut off, not rounded up to
    // 06:31.
    EXPECT_EQ(DayNightCycle::clockText(6 * 3600 + 30 * 60 + 59), "06:30");
}

// A traffic car's headlights join the street lamps when it is made, whatever the hour: lit at
// once after dark, dark by day, and all of them turned with the day; a car gone leaves no light.
TEST_F(SceneFixture, LightsMadeAfterTheSceneFollowTheDayLikeTheLamps) {
    auto* day = e.createObject("Sun")->addComponent<DayNightCycle>();
    day->speed = 0;
    day->SetHour(23);
    e.frame(1.0 / 60);
    SceneObject* atNight = e.createObject("Beams1");
    // Switched off beforehand, so finding it active afterwards can only be the work of
    // addNightLight. The daytime light below is the reverse: it starts active and must be put out.
    atNight->setActive(false);
    day->addNightLight(*atNight);
    EXPECT_TRUE(atNight->activeSelf()) << "made at night: lit at once";
    day->SetHour(11);
    e.frame(1.0 / 60);
    EXPECT_FALSE(atNight->activeSelf());
    SceneObject* byDay = e.createObject("Beams2");
    day->addNightLight(*byDay);
    EXPECT_FALSE(byDay->activeSelf()) << "made by day: dark";
    e.destroy(atNight);
    e.frame(1.0 / 60);
    day->SetHour(22);
    e.frame(1.0 / 60);
    EXPECT_TRUE(byDay->activeSelf());
    // Three lights have been added by the end and one was destroyed, so a list that kept dead
    // entries would hold 3 instead of 2.
    SceneObject* third = e.createObject("Beams3");
    day->addNightLight(*third);
    EXPECT_EQ(day->nightLights.size(), 2u) << "the gone car's light is dropped";
}

// The fan runs for one second at each of two frame rates to show that its speed counts per frame:
// 30 frames add 60 degrees, then 60 frames add 120 more and bring it to 180.
TEST_F(SceneFixture, ARotatingPropTurnsPerFrameAndAPendulumSwingsBetweenItsBounds) {
    auto* spin = e.createObject("Fan")->addComponent<RotateObject>();
    spin->speed = 2;
    run(1, 30);
    EXPECT_NEAR(signedAngle(spin->transform().localEulerAngles().z), 60, 0.01) << "30 frames of 2 degrees";
    run(1, 60);
    EXPECT_NEAR(signedAngle(spin->transform().localEulerAngles().z), 180, 0.05);

    auto* swing = e.createObject("Sign")->addComponent<RotateObject>();
    swing->r_type = Typee::Pendulum;
    swing->pendulum_dist = 15;
    swing->pendumum_time = 2;
    // Both extremes start far outside any angle, so the first sample replaces them. The 360 frames
    // that follow must bring the swing to both of its bounds.
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 60 * 6; ++i) {
        e.frame(1.0 / 60);
        float a = signedAngle(swing->transform().localEulerAngles().z);
        lo = std::min(lo, a), hi = std::max(hi, a);
    }
    EXPECT_NEAR(lo, -15, 0.1);
    EXPECT_NEAR(hi, 15, 0.1);
}

TEST_F(SceneFixture, TheCraneSwingsAboutItsStartAngle) {
    SceneObject* arm = e.createObject("Arm");
    arm->transform().setLocalEulerAngles({0, 90, 0});
    auto* crane = e.createObject("Crane")->addComponent<CraneOperator>();
    crane->RotObj = arm;
    // One frame already puts the arm at 95, an end of its swing. The bounds below, 85 and 95, are
    // 5 degrees either side of the 90 set above, so the swing is relative to the starting angle.
    e.frame(1.0 / 60);
    EXPECT_NEAR(arm->transform().localEulerAngles().y, 95, 0.1);
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 60 * 3; ++i) {
        e.frame(1.0 / 60);
        float a = arm->transform().localEulerAngles().y;
        lo = std::min(lo, a), hi = std::max(hi, a);
    }
    EXPECT_NEAR(lo, 85, 0.1);
    EXPECT_NEAR(hi, 95, 0.1);
}

TEST_F(SceneFixture, ASelfHidingMarkerHidesItsMeshesAtOnceAndItselfAfterItsTime) {
    SceneObject* marker = e.createObject("Marker");
    SceneObject* part = e.createObject("Part", marker);
    auto* mesh = part->addComponent<Renderer>();
    marker->addComponent<Disableit>();
    // The mesh belongs to a child of the object that carries Disableit, so this one frame shows
    // that hiding reaches down the hierarchy. The frame also counts towards the timer: 175 frames
    // in, the marker is still up, and by 187 it is gone.
    e.frame(1.0 / 60);
    EXPECT_FALSE(mesh->enabled());
    run(2.9);
    EXPECT_TRUE(marker->activeSelf());
    run(0.2);
    EXPECT_FALSE(marker->activeSelf());
    marker->setActive(true);
    run(2.9);
    EXPECT_TRUE(marker->activeSelf()) << "each activation starts the timer again";
    run(0.2);
    EXPECT_FALSE(marker->activeSelf());
}

// The marker is never handed the car; the test sets it only as myPlayer on the GameManager. At 40
// units the text shows 40 with no conversion, and the label's height is 40 * 0.25 = 10, with three
// seconds allowed for it to settle.
TEST_F(SceneFixture, ADistanceMarkerCountsYardsAndItsLabelSettlesAQuarterUnitPerYard) {
    auto* gm = e.createObject("GameManager")->addComponent<GameManager>();
    SceneObject* car = e.createObject("Player");
    car->transform().setPosition({40, 0, 0});
    gm->myPlayer = car;
    SceneObject* marker = e.createObject("Marker");
    SceneObject* label = e.createObject("Label", marker);
    auto* d = marker->addComponent<DistanceDisplayCheck>();
    d->DistanceObj = label;
    d->DistanceTxt = label->addComponent<TextLabel>();
    run(3);
    EXPECT_EQ(d->distance, 40);
    EXPECT_EQ(d->DistanceTxt->text, "40 YD");
    EXPECT_NEAR(label->transform().localPosition.y, 10, 0.05);
}

}  // namespace
}  // namespace skid
