#pragma once
// The rate popup of the start scene.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace skid {

class rate : public ComponentOf<rate> {
    SKID_COMPONENT(rate)
public:
    Handle<SceneObject> closebtn;

    void start() override;
    void callRate();
    void callrateclose();
    void showClose();

    static void describe(TypeBuilder<rate>& t);
};

}  // namespace skid
