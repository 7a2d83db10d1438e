/*
 * Walks the widget tree in draw order to find what is shown where, what a point hits and which
 * widget takes a press. forEachInDrawOrder passes each object's scaled rectangle and clip to a
 * callback; raycast collects the graphics under a point from it, and target climbs from the
 * topmost one to a widget. UiPointer holds a press from down to up and offers it to an open
 * dropdown list before other widgets. pressButton checks that a tap would land, then makes one
 * through UiPointer.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSize.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace skid {

SKID_REGISTER_COMPONENT(Canvas)
SKID_REGISTER_COMPONENT(Text)
SKID_REGISTER_COMPONENT(Image)
SKID_REGISTER_COMPONENT(Button)
SKID_REGISTER_COMPONENT(RectMask)

namespace {

Rect intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    // Rectangles that do not meet would give a negative size: 0..100 and 150..200 make -50, which
    // becomes 0.
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The scale an object adds by itself: its local scale about its own rectangle's centre.
UiScale ownScale(const SceneObject& o, const Rect& r) {
    Vec3 s = o.transform().localScale;
    if (s.x == 1 && s.y == 1) return {};
    Vec2 c = r.center();
    // The shift keeps the centre in place: with a centre at 200 and a scale of 0.5 it is 100, so
    // 200 stays at 200 and 180 moves to 190.
    return {s.x, c.x * (1 - s.x), s.y, c.y * (1 - s.y)};
}

// Visits parents before children and siblings in order, so what is visited later lies on top.
// `scale` holds the ancestors' scales and is passed by value, as is `clip`, so a branch leaves its
// siblings' values alone. An inactive object hides its whole branch.
void walk(SceneObject& o, Rect clip, UiScale scale,
          const std::function<void(SceneObject&, const Rect&, const Rect&)>& fn) {
    if (!o.activeSelf() || o.destroying()) return;
    auto* rt = o.getComponent<RectTransform>();
    Rect r = rt ? rt->rect() : CanvasSize::rectOf(o.engine());
    if (rt) scale = scale.then(ownScale(o, r));
    if (!scale.identity()) r = scale.apply(r);
    fn(o, r, clip);
    // Narrowed only after fn has run: a mask clips its children, not its own graphic, and nested
    // masks keep the part they share.
    if (o.getComponent<RectMask>()) clip = intersect(clip, r);
    for (size_t i = 0; i < o.childCount(); ++i) walk(*o.child(i), clip, scale, fn);
}

}  // namespace

Rect UiScale::apply(Rect r) const {
    float x0 = r.x * sx + tx, x1 = (r.x + r.w) * sx + tx, y0 = r.y * sy + ty, y1 = (r.y + r.h) * sy + ty;
    // A negative scale swaps the edges: with sx -1 and tx 200, the span 80..120 comes out as
    // 120..80 and is put back in order here.
    return {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
}

UiScale UiSystem::scaleOf(const SceneObject& object) {
    UiScale d;
    // Climbs from the object outwards, so each ancestor's scale goes around what has been gathered
    // so far. This gives the same result as walk, which gathers from the top down.
    for (const SceneObject* p = &object; p; p = p->parent())
        if (auto* rt = p->getComponent<RectTransform>()) d = ownScale(*p, rt->rect()).then(d);
    return d;
}

Rect UiSystem::shownRect(const SceneObject& object) {
    auto* rt = object.getComponent<RectTransform>();
    if (!rt) return CanvasSize::rectOf(object.engine());
    return scaleOf(object).apply(rt->rect());
}

void UiSystem::forEachInDrawOrder(const Engine& engine,
                                  const std::function<void(SceneObject&, const Rect&, const Rect&)>& fn) {
    // Top-level canvases, ordered by sortOrder, ties in scene order (by their roots' order,
    // then as they came).
    std::vector<std::pair<Canvas*, size_t>> canvases;
    for (Canvas* c : engine.componentsOf<Canvas>()) {
        if (!c->isActiveAndEnabled()) continue;
        // A canvas below another is reached by the outer one's walk; listing it as well would
        // visit its objects twice.
        bool nested = false;
        for (SceneObject* p = c->object()->parent(); p && !nested; p = p->parent())
            if (p->getComponent<Canvas>()) nested = true;
        if (!nested) canvases.push_back({c, 0});
    }
    if (canvases.size() > 1) {
        std::unordered_map<const SceneObject*, size_t> rank;
        for (auto& [c, r] : canvases) {
            const SceneObject* root = c->object();
            while (root->parent()) root = root->parent();
            // Only roots that hold a canvas are entered, and the pass over the scene's roots below
            // fills in their index.
            rank.emplace(root, 0);
        }
        const auto& roots = engine.roots();
        for (size_t i = 0; i < roots.size(); ++i)
            if (auto it = rank.find(roots[i].get()); it != rank.end()) it->second = i;
        for (auto& [c, r] : canvases) {
            const SceneObject* root = c->object();
            while (root->parent()) root = root->parent();
            r = rank[root];
        }
        // Sort order 0 under root 5 comes before order 1 under root 2; with equal orders root 2
        // goes first. Canvases of the same root compare equal, so the sort has to be stable to
        // keep them as they came.
        std::stable_sort(canvases.begin(), canvases.end(), [](const auto& a, const auto& b) {
            if (a.first->sortOrder != b.first->sortOrder) return a.first->sortOrder < b.first->sortOrder;
            return a.second < b.second;
        });
    }
    const Rect screen = CanvasSize::rectOf(engine);
    for (auto& [c, r] : canvases) walk(*c->object(), screen, UiScale{}, fn);
}

std::vector<Graphic*> UiSystem::raycast(const Engine& engine, Vec2 point) {
    std::vector<Graphic*> hits;
    forEachInDrawOrder(engine, [&](SceneObject& o, const Rect& r, const Rect& clip) {
        if (!r.contains(point) || !clip.contains(point)) return;
        for (const auto& comp : o.components()) {
            auto* g = dynamic_cast<Graphic*>(comp.get());
            if (g && g->raycastTarget && g->isActiveAndEnabled()) {
                hits.push_back(g);
                // One hit an object is enough, as its graphics share the rectangle and lead to the
                // same widget.
                break;
            }
        }
    });
    std::reverse(hits.begin(), hits.end());
    return hits;
}

Selectable* UiSystem::target(const Engine& engine, Vec2 point) {
    auto hits = raycast(engine, point);
    if (hits.empty()) return nullptr;
    // Only the topmost graphic counts. If no enabled selectable is found on the way up, the press
    // is blocked rather than passed to what lies beneath.
    for (SceneObject* o = hits.front()->object(); o; o = o->parent()) {
        for (const auto& comp : o->components()) {
            auto* s = dynamic_cast<Selectable*>(comp.get());
            if (s && s->isActiveAndEnabled()) return s;
        }
    }
    return nullptr;
}

namespace {
Selectable* selectableOf(SceneObject* o) {
    for (; o; o = o->parent())
        for (const auto& comp : o->components()) {
            auto* s = dynamic_cast<Selectable*>(comp.get());
            if (s && s->isActiveAndEnabled()) return s;
        }
    return nullptr;
}
}  // namespace

Selectable* UiSystem::targetIn(SceneObject& root, Vec2 point) {
    if (!root.activeInHierarchy()) return nullptr;
    Graphic* top = nullptr;
    const Rect everywhere{-1e9f, -1e9f, 2e9f, 2e9f};
    // walk adds root's own scale itself, so it starts from the parent's; starting from root's
    // would apply that scale twice.
    UiScale scale = root.parent() ? scaleOf(*root.parent()) : UiScale{};
    walk(root, everywhere, scale, [&](SceneObject& o, const Rect& r, const Rect&) {
        if (!r.contains(point)) return;
        for (const auto& comp : o.components()) {
            auto* g = dynamic_cast<Graphic*>(comp.get());
            if (g && g->raycastTarget && g->isActiveAndEnabled()) {
                // Later visits lie higher, so the last graphic that holds the point wins.
                top = g;
                break;
            }
        }
    });
    return top ? selectableOf(top->object()) : nullptr;
}

bool UiSystem::centreOf(const SceneObject& object, Vec2& out) {
    if (!object.getComponent<RectTransform>()) return false;
    Rect r = shownRect(object);
    if (r.w <= 0 || r.h <= 0) return false;
    out = r.center();
    return true;
}

std::string UiSystem::pressButton(Engine& engine, SceneObject& object) {
    auto* button = object.getComponent<Button>();
    if (!button) return "\"" + object.path() + "\" has no Button";
    if (!object.activeInHierarchy()) return "\"" + object.path() + "\" is not shown";
    if (!button->enabled() || !button->interactable) return "\"" + object.path() + "\" is not interactable";
    Vec2 p;
    if (!centreOf(object, p)) return "\"" + object.path() + "\" has no area on the canvas";
    const Rect screen = CanvasSize::rectOf(engine);
    if (!screen.contains(p)) return "\"" + object.path() + "\" is off the screen";
    // The button has to be what a press at its centre reaches. Otherwise the raycast tells a point
    // where nothing catches presses from one where another graphic lies on top, which the message
    // names.
    Selectable* hit = target(engine, p);
    if (hit != button) {
        auto hits = raycast(engine, p);
        if (hits.empty()) return "\"" + object.path() + "\" is outside its view (scroll it into view first)";
        return "\"" + object.path() + "\" is covered by \"" + hits.front()->object()->path() + "\"";
    }
    UiPointer pointer;
    pointer.down(engine, p);
    pointer.up(engine, p);
    return {};
}

bool UiSystem::takesPress(const Engine& engine, Vec2 point) {
    // An open list claims presses anywhere, since one beside it still closes it.
    return openDropdown(engine) || !raycast(engine, point).empty();
}

Dropdown* UiSystem::openDropdown(const Engine& engine) {
    for (Dropdown* d : engine.componentsOf<Dropdown>())
        if (d->expanded && d->isActiveAndEnabled()) return d;
    return nullptr;
}

void UiPointer::down(Engine& engine, Vec2 point) {
    list_.reset();
    listRow_ = -1;
    if (Dropdown* d = UiSystem::openDropdown(engine)) {
        int row = d->optionAt(point);
        auto* rt = d->object()->getComponent<RectTransform>();
        // A press on the dropdown's own box that hits no row falls through to the normal routing
        // below, so the dropdown receives it as a widget.
        if (row >= 0 || !rt || !rt->rect().contains(point)) {
            overUi_ = true;
            target_.reset();
            if (row >= 0) {
                // The row is only remembered here; up() chooses it if the finger is still on it.
                list_ = d;
                listRow_ = row;
            } else {
                d->expanded = false;  // a press beside the list closes it and goes no further
            }
            return;
        }
    }
    Selectable* s = UiSystem::target(engine, point);
    // Set for any graphic hit, even one without a widget, so a press on a backdrop counts as the
    // UI's too.
    overUi_ = !UiSystem::raycast(engine, point).empty();
    target_ = s;
    downAt_ = point;
    // A widget that is not interactable still becomes the target but is not pressed, so move and
    // up pass it by.
    if (s && s->interactable) s->pointerDown(point);
}

void UiPointer::move(Engine& engine, Vec2 point) {
    (void)engine;
    Selectable* s = target_.get();
    if (!s || !s->pressed()) return;
    // Only buttons and dropdowns give way to a scroll view; other widgets, such as a slider, keep
    // their drag.
    bool handsOver = dynamic_cast<Button*>(s) || dynamic_cast<Dropdown*>(s);
    if (handsOver && (point - downAt_).length() > kDragThreshold) {
        for (SceneObject* p = s->object()->parent(); p; p = p->parent()) {
            auto* view = p->getComponent<ScrollRect>();
            if (!view || !view->isActiveAndEnabled()) continue;
            s->cancelPress();
            target_ = view;
            // The view's drag starts at the original press point, so the distance moved before the
            // handover is not lost: after 20 units the view scrolls by all 20. With the view as
            // target, the handover does not happen again.
            view->pointerDown(downAt_);
            s = view;
            break;
        }
    }
    s->pointerDrag(point);
}

void UiPointer::up(Engine& engine, Vec2 point) {
    if (Dropdown* d = list_.get()) {
        int row = listRow_;
        list_.reset();
        listRow_ = -1;
        overUi_ = false;
        // The list may have closed since the press, and a finger that slid to another row chooses
        // nothing.
        if (d->expanded && d->optionAt(point) == row) {
            d->setValue(row);
        }
        return;
    }
    Selectable* s = target_.get();
    // Cleared before pointerUp, so code that runs from it finds this pointer already released.
    target_.reset();
    overUi_ = false;
    if (!s || !s->pressed()) return;
    // Asked again at the release point: a widget that has been covered since, or that the finger
    // has left, gets inside as false.
    bool inside = UiSystem::target(engine, point) == s;
    s->pointerUp(point, inside);
}

void UiPointer::cancel() {
    // Ends the press without pointerUp, so the widget gets no release to act on.
    if (Selectable* s = target_.get()) s->cancelPress();
    target_.reset();
    list_.reset();
    listRow_ = -1;
    overUi_ = false;
}

}  // namespace skid
