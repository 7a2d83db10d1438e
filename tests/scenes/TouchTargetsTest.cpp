// Every touch target of every screen is at least kMinSide canvas units on its short side, at
// the narrowest (4:3), the reference (16:9) and the widest (21:9) canvas. Each scene is opened
// as a player reaches it; then every widget that takes presses is measured, the panels and
// pages that are hidden as well (popups, the store, the customisation pages, the results and
// the pause page, the event offer, the ad screens), by the rectangle the press routing uses:
// the shown rectangles of the graphics that route to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include "main/PlayLaunch.h"
#include "platform/ui/CanvasSize.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/FitWidth.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/NarrowLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"
#include "scenes/DriveTestScene.h"
#include "shell/GameFixture.h"

namespace skid::test {
namespace {

constexpr float kMinSide = 72;

Rect unite(const Rect& a, const Rect& b) {
    if (a.w <= 0 && a.h <= 0) return b;
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

Selectable* selectableOn(SceneObject& o) {
    for (const auto& c : o.components())
        if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->enabled()) return s;
    return nullptr;
}

// The graphics under `o` whose presses reach the selectable on `o` (a nested widget keeps its own).
Rect hitArea(SceneObject& o, bool top = true) {
    if (!top && selectableOn(o)) return {};
    Rect r{};
    for (const auto& c : o.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && g->raycastTarget) {
            r = UiSystem::shownRect(o);
            break;
        }
    for (size_t i = 0; i < o.childCount(); ++i) {
        Rect child = hitArea(*o.child(i), false);
        if (child.w > 0 || child.h > 0) r = unite(r, child);
    }
    return r;
}

// Shown or hidden, every widget under `o` that a player could press, with what is too small.
void measure(SceneObject& o, std::vector<std::string>& small, std::vector<std::string>& seen) {
    if (o.destroying()) return;
    // A hidden row is fitted as it would be when shown (parents first: children sit inside).
    if (auto* wrap = o.getComponent<NarrowLayout>()) wrap->apply();
    if (auto* fit = o.getComponent<FitWidth>()) fit->fit();
    Selectable* s = selectableOn(o);
    // A scroll view is as large as its page; a dropdown's open rows are as tall as it is.
    if (s && s->interactable && !dynamic_cast<ScrollRect*>(s)) {
        const Rect r = hitArea(o);
        seen.push_back(o.name());
        if ((r.w > 0 || r.h > 0) && std::min(r.w, r.h) < kMinSide - 0.01f) {
            std::ostringstream line;
            line << o.path() << " " << r.w << "x" << r.h << " at " << r.x << "," << r.y;
            small.push_back(line.str());
        }
        // Its open list's rows are presses too: all of them on the canvas.
        if (auto* d = dynamic_cast<Dropdown*>(s)) {
            const Rect l = d->listRect();
            if (l.y < 0 || l.y + l.h > CanvasSize::kHeight + 0.01f)
                small.push_back(o.path() + " opens its list off the canvas, from " + std::to_string(l.y) +
                                " to " + std::to_string(l.y + l.h));
        }
    }
    for (size_t i = 0; i < o.childCount(); ++i) measure(*o.child(i), small, seen);
}

struct Screen {
    const char* name;
    std::function<void(GameFixture&)> open;
    std::vector<std::string> sample;  // widgets the sweep must have reached there
    bool fromStartScene = true;       // else the screen loads its own scene
};

void play(GameFixture& g, AppOptions::PlayMode mode) {
    AppOptions o;
    o.play = mode;
    o.playLevel = 1;
    ASSERT_TRUE(PlayLaunch::start(g.engine, o));
    g.seconds(2);
}

const Screen kScreens[] = {
    {"start screen and its popups",
     [](GameFixture& g) { g.seconds(0.5); },
     {"WelcomeBackVideoBtn", "RateNowBtn"}},
    {"menu and mode selection",
     [](GameFixture& g) { g.seconds(4.1); },
     {"PlayBtn", "WatchBtn", "AdCardCloseBtn"}},
    {"levels page",
     [](GameFixture& g) {
         g.seconds(4.1);
         g.engine.scenes().load("0_LevelSelection");
         g.seconds(1);
     },
     {"Level25", "FreeMode", "myScrollBar"}},
    {"garage, customisation and store",
     [](GameFixture& g) {
         g.seconds(4.1);
         g.engine.scenes().load("0_CarSelection");
         g.seconds(1.5);
     },
     {"StoreBtn", "GiftClaimBtn", "OfferGems", "LedBtn", "Wheel9", "heightSlider", "PlainVinylUp"}},
    {"drive-test lot",
     [](GameFixture& g) {
         g.engine.scenes().addScene(DriveTestScene::kName, [](Engine& e) { DriveTestScene::build(e, 0); });
         g.engine.scenes().loadNow(g.engine.scenes().indexOf(DriveTestScene::kName));
         g.seconds(1);
     },
     {"GasBtn", "SteerLeftBtn"},
     false},
    {"a level: HUD, pause, results",
     [](GameFixture& g) { play(g, AppOptions::PlayMode::Levels); },
     {"savepointBtn", "kmsBtn", "m_Dropdown", "lcNextBtn", "lfRetryBtn", "watchContinueBtn", "GasBtn"}},
    {"free roam: event offers",
     [](GameFixture& g) { play(g, AppOptions::PlayMode::FreeRoam); },
     {"driftplay", "boxbreakplay", "RepairBtn", "speedContinueBtn"}},
};

TEST(TouchTargets, EveryWidgetAPlayerPressesIsAtLeast72OnItsShortSideAtEveryShape) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        GameFixture g(screen.fromStartScene);
        screen.open(g);
        for (float width : {CanvasSize::kMinWidth, CanvasSize::kReferenceWidth, CanvasSize::kMaxWidth}) {
            CanvasSize::set(g.engine, width);
            g.frames(2);
            std::vector<std::string> small, seen;
            for (const auto& root : g.engine.roots()) measure(*root, small, seen);
            for (const std::string& name : screen.sample)
                EXPECT_NE(std::find(seen.begin(), seen.end(), name), seen.end())
                    << name << " was not measured";
            std::string list;
            for (const std::string& s : small) list += "\n  " + s;
            EXPECT_TRUE(small.empty()) << "at canvas width " << width << ", touch targets under " << kMinSide
                                       << " or off the canvas:" << list;
        }
    }
}

}  // namespace
}  // namespace skid::test
