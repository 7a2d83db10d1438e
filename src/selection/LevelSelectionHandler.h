#pragma once
// The mode and level selection scene: a mode page (free roam and traffic mode, each opened by
// a rewarded video, and the numbered levels) and a level page of icons with lock images.
// Whatever is chosen, the garage loads next; the choice outlives this scene.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/Text.h"

namespace skid {

enum class LevelType : int32_t { FreeRoam = 0, TrafficMode = 1, Levels = 2 };

class LevelSelectionHandler : public ComponentOf<LevelSelectionHandler> {
    SKID_COMPONENT(LevelSelectionHandler)
public:
    Handle<SceneObject> modeSelectionPage, levelSelectionPage, loadingPage;
    Handle<Image> tintImg;
    int levelCount = 0;
    int TotalLevelNo = 25;
    std::vector<Handle<SceneObject>> LockImages;
    static inline int levelToLoad = 0;  // 1-based; 0 until a level is chosen in this run
    static Handle<LevelSelectionHandler> _instance;
    Handle<ScrollBar> myScrollBar;
    Handle<Text> totalGemsText, totalCoinsText;
    std::vector<Handle<SceneObject>> lockImg;
    // The selected mode. It is process-wide so the gameplay scene can read it after this
    // scene is gone; each selection scene starts again from `startMode`.
    static inline LevelType leveltype = LevelType::FreeRoam;
    LevelType startMode = LevelType::FreeRoam;  // scene data
    double interstitialInterval = 25.0;         // scene data

    void awake() override;
    void start() override;

    void OnButtonClick(const std::string& btnName);
    void LevelIconClicked(int LvlNum);
    void LevelLockIconClicked();
    void wathtounlocklevel();
    void videofreemode();
    void videotrafficmode();
    void videolevelunlock();

    void LoadLoadingpage();
    void LoadMenuScene();
    void LoadModeSelectionPage();
    void LoadLevelSelectionPage();
    void LoadCarSeletionPage();
    void LevelLockCheck();
    void SetUnlockedLevel();
    void UpdateGemsAndCoinstext();

    static void describe(TypeBuilder<LevelSelectionHandler>& t);

private:
    Sequence SetTintBgAnim(float waitTime);
    Sequence callmainad();
    void fadeTint(float to, float seconds);
    void chooseMode(LevelType mode);
};

}  // namespace skid
