#pragma once
// Menus without a pointer: the keyboard's and controller's focus on the widget tree. A screen
// opts in by marking its main action (Selectable::focusFirst); while one is shown and not
// covered, the focus lands on it, the menu actions move it to the nearest widget that way,
// confirm presses it (a slider or dropdown steps with left and right), and back presses the
// topmost shown back button. The focus follows what a player can reach: a popup's backdrop
// covers what lies under it, and a widget in a scroll view scrolls into view. The ring shows
// once a key or button is used and hides at the next touch, so touch and mouse stay as they
// are. Both faces make one beside their PointerRouter; it runs in the Input phase.
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace skid {

class Engine;
class SceneObject;
class Selectable;

class UiFocus {
public:
    explicit UiFocus(Engine& engine);
    ~UiFocus();
    UiFocus(const UiFocus&) = delete;
    UiFocus& operator=(const UiFocus&) = delete;

    static UiFocus* of(const Engine& engine);

    Selectable* focused() const { return focus_.get(); }
    // The focus is drawn: it exists and the player is on keys or a controller.
    bool ringShown() const;
    // Moves the focus (a script, or a widget taken by a touch).
    void focus(Selectable* s);
    // Whether a player could reach this widget now: shown, interactable, not covered.
    bool reachable(Selectable& s) const;
    // Something else listens to the keys (a rebinding waits for its key): no navigation.
    bool suspended = false;

    void route();

private:
    Selectable* pickFirst() const;
    Selectable* nearest(Vec2 dir) const;
    void press(Selectable& s);
    void step(Selectable& s, int dir);  // a slider's or dropdown's left and right
    bool back();
    void reveal(Selectable& s);

    Engine& engine_;
    int hook_ = 0;
    Handle<Selectable> focus_;
    int heldDir_ = -1;    // the menu direction held, 0..3
    double heldFor_ = 0;  // how long, for the repeat
    double sinceRepeat_ = 0;
};

}  // namespace skid
