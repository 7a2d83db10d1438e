#pragma once
// The level-complete panel: the object Playarea holds as `levelcomplete`. On its
// first frame it pays the completion award, raises "LevelsUnlocked" when the finished level
// was the highest open one, counts the score up with a pop, reveals the run's results one
// after another and credits the run's cash; its video button pays the award again. Made
// hidden by the gameplay scene builder.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace skid {

class LevelComplete : public ComponentOf<LevelComplete> {
    SKID_COMPONENT(LevelComplete)
public:
    static Handle<LevelComplete> _instance;
    Handle<SceneObject> levelScoreTxt;
    Handle<SceneObject> driftTxt;
    Handle<SceneObject> jumpTxt;
    Handle<SceneObject> cashCollectedTxt;
    Handle<SceneObject> gemsCollectedTxt;
    Handle<SceneObject> totalgems;
    Handle<SceneObject> totalcoins;
    Handle<SceneObject> WatchVideoToDoubleCoinsBtn;
    std::vector<int> scoreAry;  // scene data, by 1-based level number
    int _tempScore = 0;
    std::string SceneToLoad;  // scene data: what Next loads

    void start() override;
    void onDestroy() override;

    void nextclick();
    void homebtnclick();
    void watch2xreward();
    void DoubleScore();
    void video2xreward();
    void UpdateValue(int val);
    void EnableWatchVideoBtn();
    void SetLCDisable();

    // The completion award: 1500 coins in Levels mode, else 2500.
    static int award();

    static void describe(TypeBuilder<LevelComplete>& t);

private:
    Sequence ShowScore();
    Sequence Loadnext(float loadTime);
    void ScoreCountAnim();
    void DestroyPlayer();
    void showBalances();
};

}  // namespace skid
