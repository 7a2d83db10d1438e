#pragma once
// What the results panels read of the run that just ended, and how they
// write a result on a panel's text object.
#include <string>

#include "platform/core/SceneObject.h"

namespace skid {

class RunResults {
public:
    // The drift stored for the level index in use, followed by "M" ("0M" when never driven).
    static std::string driftText();
    static int jumpTotal();  // Playarea.totaljumpinair_score
    static int cash();       // the drift bonus plus the run's cash
    static int gems();       // gems picked up on the run
    // The text of the Text widget on the object (or its first child that has one).
    static void show(const Handle<SceneObject>& target, const std::string& text);
    // GameManager's four event flags go false.
    static void clearModeFlags();
    // Destroys GameManager.myPlayer (the car named "Player" when the placement never ran).
    static void destroyPlayer();
};

}  // namespace skid
