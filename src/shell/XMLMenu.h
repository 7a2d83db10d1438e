#pragma once
// The splash of the start scene: shows the splash picture for 3 s, then hands over to the
// main menu through the persistent AdManager.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace skid {

class XMLMenu : public ComponentOf<XMLMenu> {
    SKID_COMPONENT(XMLMenu)
public:
    Handle<SceneObject> splashimage;
    double splashSeconds = 3.0;  // scene data

    void start() override;
    static void describe(TypeBuilder<XMLMenu>& t);

private:
    Sequence CloseSplashscreen();
};

}  // namespace skid
