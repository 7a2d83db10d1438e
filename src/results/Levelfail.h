#pragma once
// The fail panel, the object Playarea holds as `levelfail`: reveals the failed
// run's results one after another (its cash is shown, never paid), offers a video worth 2500
// coins, and has Retry and Home, both of which destroy the player car first. Made hidden by
// the gameplay scene builder.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace skid {

class Levelfail : public ComponentOf<Levelfail> {
    SKID_COMPONENT(Levelfail)
public:
    static Handle<Levelfail> _instance;
    Handle<SceneObject> driftTxt;
    Handle<SceneObject> jumpTxt;
    Handle<SceneObject> cashCollectedTxt;
    Handle<SceneObject> gemsCollectedTxt;
    std::string SceneToLoad;  // scene data: what Retry loads

    void onEnable() override;
    void start() override;
    void onDestroy() override;

    void retryclick();
    void homebtnclick();
    void watch2xreward();
    void videocoinreward();

    static void describe(TypeBuilder<Levelfail>& t);

private:
    Sequence ShowScore();
    Sequence Loadretry(float loadTime);
    void DestroyPlayer();
    void clearModeFlags();
};

}  // namespace skid
