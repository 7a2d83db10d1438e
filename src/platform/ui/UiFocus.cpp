#include "platform/ui/UiFocus.h"

#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasSize.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiSystem.h"

namespace skid {
namespace {

constexpr double kRepeatDelay = 0.45;     // s a direction is held before the focus repeats
constexpr double kRepeatInterval = 0.12;  // s between repeats

const char* const kDirections[] = {action::Up, action::Down, action::Left, action::Right};
const Vec2 kVectors[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};

ScrollRect* viewOf(const Selectable& s) {
    for (SceneObject* p = s.object()->parent(); p; p = p->parent())
        if (auto* v = p->getComponent<ScrollRect>(); v && v->isActiveAndEnabled()) return v;
    return nullptr;
}

bool isUnder(const SceneObject* o, const SceneObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

// A widget the focus can stop on: the scroll views and their bars move with what they hold.
bool navigable(const Selectable& s) {
    return s.focusable && !dynamic_cast<const ScrollRect*>(&s) && !dynamic_cast<const ScrollBar*>(&s);
}

}  // namespace

UiFocus::UiFocus(Engine& engine) : engine_(engine) {
    hook_ = engine_.addHook(FramePhase::Input, [this] { route(); });
    engine_.provide<UiFocus>(this);
}

UiFocus::~UiFocus() {
    engine_.removeHook(hook_);
    if (engine_.service<UiFocus>() == this) engine_.provide<UiFocus>(nullptr);
}

UiFocus* UiFocus::of(const Engine& engine) {
    return engine.service<UiFocus>();
}

bool UiFocus::ringShown() const {
    return focus_.get() && engine_.input().usingKeys();
}

void UiFocus::focus(Selectable* s) {
    focus_ = s;
    if (s) reveal(*s);
}

bool UiFocus::reachable(Selectable& s) const {
    if (!s.isActiveAndEnabled() || !s.interactable || !s.object()->getComponent<RectTransform>())
        return false;
    Rect r = UiSystem::shownRect(*s.object());
    if (r.w <= 0 || r.h <= 0) return false;
    if (ScrollRect* view = viewOf(s)) {
        // In a scroll view: the view must be reachable, and the widget the topmost thing of
        // the view where it lies, once scrolled there.
        Rect v = UiSystem::shownRect(*view->object());
        Selectable* atView = UiSystem::target(engine_, v.center());
        if (!atView || !isUnder(atView->object(), view->object())) return false;
        return UiSystem::targetIn(*view->object(), r.center()) == &s;
    }
    if (!CanvasSize::rectOf(engine_).contains(r.center())) return false;
    return UiSystem::target(engine_, r.center()) == &s;
}

Selectable* UiFocus::pickFirst() const {
    Selectable* pick = nullptr;
    for (Selectable* s : engine_.componentsOf<Selectable>())
        if (s->focusFirst && navigable(*s) && reachable(*s))
            pick = s;  // the latest shown: a popup over its page
    return pick;
}

Selectable* UiFocus::nearest(Vec2 dir) const {
    Selectable* from = focus_.get();
    if (!from) return nullptr;
    Rect a = UiSystem::shownRect(*from->object());
    Vec2 c = a.center();
    // The nearest that way within 45 degrees (or level with this widget); failing that, the
    // nearest anywhere that way (from a slider, whose sideways keys are its own, up reaches
    // the tabs beside it). A list is walked to its end before the focus leaves it: the nearest
    // that way in the same scroll view comes before anything outside it.
    Selectable* best = nullptr;
    Selectable* wide = nullptr;
    Selectable* inView = nullptr;
    float bestScore = std::numeric_limits<float>::max(), wideScore = bestScore, inViewScore = bestScore;
    ScrollRect* fromView = viewOf(*from);
    for (Selectable* s : engine_.componentsOf<Selectable>()) {
        if (s == from || !navigable(*s) || !reachable(*s)) continue;
        Rect b = UiSystem::shownRect(*s->object());
        // What a scroll view hides is reached from inside that view, one step at a time.
        if (ScrollRect* view = viewOf(*s);
            view && view != fromView && !UiSystem::shownRect(*view->object()).contains(b.center()))
            continue;
        Vec2 d = b.center() - c;
        float along = d.x * dir.x + d.y * dir.y;
        if (along <= 1) continue;
        // Sideways distance counts from the edges: a widget level with this one is straight ahead.
        float across;
        if (dir.x != 0)
            across = std::max(0.0f, std::max(b.y - (a.y + a.h), a.y - (b.y + b.h)));
        else
            across = std::max(0.0f, std::max(b.x - (a.x + a.w), a.x - (b.x + b.w)));
        float offAxis = std::fabs(dir.x != 0 ? d.y : d.x);
        float score = along + across * 3;
        if (score < wideScore) {
            wideScore = score;
            wide = s;
        }
        if (across > 0 && offAxis > along) continue;
        if (score < bestScore) {
            bestScore = score;
            best = s;
        }
        if (fromView && viewOf(*s) == fromView && score < inViewScore) {
            inViewScore = score;
            inView = s;
        }
    }
    return inView ? inView : best ? best : wide;
}

void UiFocus::reveal(Selectable& s) {
    if (ScrollRect* view = viewOf(s)) view->reveal(UiSystem::shownRect(*s.object()));
}

void UiFocus::press(Selectable& s) {
    if (auto* b = dynamic_cast<Button*>(&s)) {
        reveal(s);
        UiSystem::pressButton(engine_, *b->object());
    } else if (dynamic_cast<Dropdown*>(&s)) {
        step(s, 1);
    }
}

void UiFocus::step(Selectable& s, int dir) {
    if (auto* slider = dynamic_cast<Slider*>(&s)) {
        float span = slider->maxValue - slider->minValue;
        float by = slider->wholeNumbers ? 1.0f : span / 20;
        slider->setValue(slider->value() + by * float(dir));
        slider->onRelease.fire();
    } else if (auto* d = dynamic_cast<Dropdown*>(&s)) {
        int n = int(d->options.size());
        if (n > 0) d->setValue(((d->value() + dir) % n + n) % n);
    }
}

bool UiFocus::back() {
    Selectable* pick = nullptr;
    for (Selectable* s : engine_.componentsOf<Selectable>())
        if (s->backAction && dynamic_cast<Button*>(s) && reachable(*s)) pick = s;
    if (!pick) return false;
    UiSystem::pressButton(engine_, *pick->object());
    return true;
}

void UiFocus::route() {
    if (suspended) {
        heldDir_ = -1;
        return;
    }
    const Input& in = engine_.input();
    Selectable* f = focus_.get();
    if (f && (!navigable(*f) || !reachable(*f))) {
        // Its screen changed: the new screen's main action, else the nearest that is left.
        Vec2 was = UiSystem::shownRect(*f->object()).center();
        focus_.reset();
        Selectable* next = pickFirst();
        if (!next) {
            float bestDist = std::numeric_limits<float>::max();
            for (Selectable* s : engine_.componentsOf<Selectable>()) {
                if (!navigable(*s) || !reachable(*s)) continue;
                float dist = (UiSystem::shownRect(*s->object()).center() - was).length();
                if (dist < bestDist) {
                    bestDist = dist;
                    next = s;
                }
            }
        }
        focus(next);
        f = next;
    } else if (!f) {
        f = pickFirst();
        focus(f);
    }
    if (UiSystem::openDropdown(engine_)) return;  // an open list takes the pointer's presses

    if (in.actionPressed(action::Back) && back()) return;
    if (!f) return;
    if (in.actionPressed(action::Confirm)) {
        press(*f);
        return;
    }
    int dir = -1;
    for (int i = 0; i < 4; ++i)
        if (in.actionPressed(kDirections[i])) dir = i;
    const double dt = engine_.time().unscaledDeltaTime;
    if (dir < 0 && heldDir_ >= 0 && in.actionHeld(kDirections[heldDir_])) {
        heldFor_ += dt;
        sinceRepeat_ += dt;
        if (heldFor_ < kRepeatDelay || sinceRepeat_ < kRepeatInterval) return;
        sinceRepeat_ = 0;
        dir = heldDir_;
    } else if (dir >= 0) {
        heldDir_ = dir;
        heldFor_ = sinceRepeat_ = 0;
    } else {
        heldDir_ = -1;
        return;
    }
    const bool sideways = dir >= 2;
    if (sideways && (dynamic_cast<Slider*>(f) || dynamic_cast<Dropdown*>(f))) {
        step(*f, dir == 2 ? -1 : 1);
        return;
    }
    if (Selectable* next = nearest(kVectors[dir])) focus(next);
}

}  // namespace skid
