#pragma once
// UI ray casts and press routing over the widget tree. The graphical face and the script
// runner both go through here, so a test presses exactly what a player would.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/ui/Selectable.h"

namespace skid {

class Engine;
class SceneObject;
class Graphic;
class Selectable;
class Dropdown;

// How an object's scale (its own and its ancestors', each about its rectangle's centre) moves
// and sizes what it shows: a pulsing button, a popup that grows, a row shrunk to fit. Drawing
// and presses both go by the scaled rectangle.
struct UiScale {
    float sx = 1, tx = 0, sy = 1, ty = 0;
    bool identity() const { return sx == 1 && sy == 1 && tx == 0 && ty == 0; }
    Rect apply(Rect r) const;
    // This scale, then `inner` before it: a parent's scale over its child's.
    UiScale then(const UiScale& inner) const {
        return {sx * inner.sx, sx * inner.tx + tx, sy * inner.sy, sy * inner.ty + ty};
    }
};

class UiSystem {
public:
    // The scale of an object and every ancestor, and its rectangle as shown through it.
    static UiScale scaleOf(const SceneObject& object);
    static Rect shownRect(const SceneObject& object);

    // Visits every active UI object of every canvas in draw order (bottom first), with its
    // rectangle as shown (scaled) and the clip rectangle that applies to it.
    static void forEachInDrawOrder(
        const Engine& engine,
        const std::function<void(SceneObject&, const Rect& rect, const Rect& clip)>& fn);
    // Graphics that catch presses at a canvas point, topmost first.
    static std::vector<Graphic*> raycast(const Engine& engine, Vec2 point);
    // The widget a press at this point reaches: the topmost graphic's nearest selectable
    // ancestor (itself included). Null when nothing is there or the topmost graphic belongs to
    // no selectable (a popup backdrop blocks what lies under it).
    static Selectable* target(const Engine& engine, Vec2 point);
    // The same among `root` and what lies under it only, clipping ignored: what a press would
    // reach inside a scroll view once it is scrolled there.
    static Selectable* targetIn(SceneObject& root, Vec2 point);
    // A player's tap on the button of `object`, at the centre of its rectangle. Returns what
    // stopped it (missing, not shown, not interactable, covered), or an empty text when pressed.
    static std::string pressButton(Engine& engine, SceneObject& object);
    // The centre of an object's shown rectangle on the canvas; false when it has none.
    static bool centreOf(const SceneObject& object, Vec2& out);
    // The dropdown whose option list is open, if any (drawn over everything, takes presses first).
    static Dropdown* openDropdown(const Engine& engine);
    // Whether a press at this point is the UI's (a widget, a popup's backdrop, an open list,
    // an overlay such as a full-screen ad) rather than the 3D scene's under it.
    static bool takesPress(const Engine& engine, Vec2 point);
};

// One pointer (a finger or the mouse) as it goes down, moves and comes up. A press on a button
// inside a scroll view that moves further than a tap becomes a drag of the view (the button
// lets go without a click), so a list of buttons scrolls under a finger.
class UiPointer {
public:
    static constexpr float kDragThreshold = 14;  // canvas units a tap may wander

    void down(Engine& engine, Vec2 point);
    void move(Engine& engine, Vec2 point);
    void up(Engine& engine, Vec2 point);
    void cancel();
    bool overUi() const { return overUi_; }  // the press began on a widget
    Selectable* target() const { return target_.get(); }

private:
    Handle<Selectable> target_;
    bool overUi_ = false;
    Vec2 downAt_;
    // An open dropdown list takes the next press: a row chooses on release, anywhere else
    // closes the list.
    Handle<Dropdown> list_;
    int listRow_ = -1;
};

}  // namespace skid
