/*
 * Drives the mode page and the level page, and leaves the result in the static `leveltype` and
 * `levelToLoad` for later scenes. Clicks arrive as operations; page and scene changes are mostly
 * delayed with invoke so that they fall in with the tint fade or the loading page. Level mode is
 * chosen at once, while free roam and traffic mode are only requested and take effect when the
 * reward operation runs. The unlocked count lives in the preference store, and locks, focus and
 * scroll position are worked out from it.
 */
#include "selection/LevelSelectionHandler.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "shell/AdManager.h"
#include "shell/Sound_Manager.h"
#include "state/GameEnums.h"
#include "state/Wallet.h"

namespace skid {

SKID_REGISTER_COMPONENT(LevelSelectionHandler)

Handle<LevelSelectionHandler> LevelSelectionHandler::_instance;

// The strings given to invoke() in this file are operation names registered here, so a rename has
// to change both, odd spellings included.
void LevelSelectionHandler::describe(TypeBuilder<LevelSelectionHandler>& t) {
    t.op("OnButtonClick", &LevelSelectionHandler::OnButtonClick)
        .op("LevelIconClicked", &LevelSelectionHandler::LevelIconClicked)
        .op("LevelLockIconClicked", &LevelSelectionHandler::LevelLockIconClicked)
        .op("wathtounlocklevel", &LevelSelectionHandler::wathtounlocklevel)
        .op("videofreemode", &LevelSelectionHandler::videofreemode)
        .op("videotrafficmode", &LevelSelectionHandler::videotrafficmode)
        .op("videolevelunlock", &LevelSelectionHandler::videolevelunlock)
        .op("LoadLoadingpage", &LevelSelectionHandler::LoadLoadingpage)
        .op("LoadMenuScene", &LevelSelectionHandler::LoadMenuScene)
        .op("LoadModeSelectionPage", &LevelSelectionHandler::LoadModeSelectionPage)
        .op("LoadLevelSelectionPage", &LevelSelectionHandler::LoadLevelSelectionPage)
        .op("LoadCarSeletionPage", &LevelSelectionHandler::LoadCarSeletionPage)
        .op("LevelLockCheck", &LevelSelectionHandler::LevelLockCheck)
        .op("SetUnlockedLevel", &LevelSelectionHandler::SetUnlockedLevel)
        .op("UpdateGemsAndCoinstext", &LevelSelectionHandler::UpdateGemsAndCoinstext);
    t.field("levelCount", &LevelSelectionHandler::levelCount)
        .field("TotalLevelNo", &LevelSelectionHandler::TotalLevelNo);
    t.staticField("levelToLoad", &LevelSelectionHandler::levelToLoad);
    // The names stand in the order of the enum's values, 0 to 2.
    t.staticEnumField("leveltype", &LevelSelectionHandler::leveltype, {"FreeRoam", "TrafficMode", "Levels"});
    t.instance(&LevelSelectionHandler::_instance);
}

// Drops the mode chosen on an earlier visit. `levelToLoad` is not reset and keeps its last value.
void LevelSelectionHandler::awake() {
    _instance = this;
    leveltype = startMode;
}

void LevelSelectionHandler::start() {
    fadeTint(0.0f, 0.8f);
    LevelLockCheck();
    SetUnlockedLevel();
    UpdateGemsAndCoinstext();
    if (AdManager* ads = AdManager::Instance()) ads->Showbanner();
    startSequence(callmainad(), "callmainad");
}

// Waits first, so with the default interval the first request comes 25 seconds after the scene
// starts. The manager is looked up anew each round.
Sequence LevelSelectionHandler::callmainad() {
    for (;;) {
        co_await waitSeconds(interstitialInterval);
        if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitial();
    }
}

// The two rewarded modes do not touch `leveltype` here: videofreemode or videotrafficmode sets it
// once the reward is paid. Without an ad manager those buttons only click. An unknown name does
// nothing.
void LevelSelectionHandler::OnButtonClick(const std::string& btnName) {
    AdManager* ads = AdManager::Instance();
    if (btnName == "FreeMode") {
        Sound_Manager::playButton();
        if (ads) ads->askRewarded(RewardCode::FreeRoam);
    } else if (btnName == "TrafficMode") {
        Sound_Manager::playButton();
        if (ads) ads->askRewarded(RewardCode::TrafficMode);
    } else if (btnName == "LevelsMode") {
        leveltype = LevelType::Levels;
        Sound_Manager::playButton();
        startSequence(SetTintBgAnim(0.0f), "SetTintBgAnim");
        // The page changes at 0.1 s, while the tint is still fading in.
        invoke("LoadLevelSelectionPage", 0.1);
    } else if (btnName == "LS_BackBtn") {
        Sound_Manager::playButton();
        startSequence(SetTintBgAnim(0.1f), "SetTintBgAnim");
        // The tint starts at 0.1 s, is full at 0.6 s and begins to clear at 1.1 s, so the change
        // at 1.0 s falls while it is full.
        invoke("LoadModeSelectionPage", 1.0);
    } else if (btnName == "Mode_BackBtn") {
        Sound_Manager::playButton();
        startSequence(SetTintBgAnim(0.1f), "SetTintBgAnim");
        invoke("LoadMenuScene", 1.0);
    }
}

void LevelSelectionHandler::LoadLevelSelectionPage() {
    // The mode page draws over the level page, so it has to be hidden for the levels to be seen.
    setActive(modeSelectionPage, false);
    setActive(levelSelectionPage, true);
}

void LevelSelectionHandler::LoadModeSelectionPage() {
    // The level page stays; the mode page sits above it in the scene and draws over it.
    setActive(modeSelectionPage, true);
}

void LevelSelectionHandler::LoadMenuScene() {
    if (Sound_Manager::_instance) engine().scenes().load("0_MenuScene");
}

void LevelSelectionHandler::LoadLoadingpage() {
    setActive(loadingPage, true);
}

void LevelSelectionHandler::LoadCarSeletionPage() {
    engine().scenes().load("0_CarSelection");
}

// Fades the tint in for 0.5 s, holds it for another 0.5 s, then fades it out; the whole takes
// `waitTime` plus 1.5 s.
Sequence LevelSelectionHandler::SetTintBgAnim(float waitTime) {
    co_await waitSeconds(waitTime);
    fadeTint(1.0f, 0.5f);
    co_await waitSeconds(1.0);
    fadeTint(0.0f, 0.5f);
}

void LevelSelectionHandler::fadeTint(float to, float seconds) {
    if (Image* img = tintImg.get()) Tween::alphaTo(*img->object(), to, seconds).includeChildren(false);
}

void LevelSelectionHandler::LevelLockCheck() {
    levelCount = Prefs::store().getInt(GameEnums::LevelsUnlocked);
    // An index, not a level number: with 3 levels open it is 2, with 30 stored and 25 in total it
    // is 24, and with none open it is -1, which matches no icon.
    const int highest = std::min(levelCount, TotalLevelNo) - 1;
    // Also bounded by the number of locks wired in the scene. Every icon's focus flag is
    // rewritten, so a repeat call after an unlock moves the focus on.
    for (int i = 0; i < TotalLevelNo && size_t(i) < lockImg.size(); ++i) {
        setActive(lockImg[size_t(i)], i >= levelCount);
        // The keyboard's focus opens on the highest open level's icon (the lock's parent).
        if (SceneObject* lock = lockImg[size_t(i)].get())
            if (SceneObject* icon = lock->parent())
                if (auto* b = icon->getComponent<Button>()) b->focusFirst = i == highest;
    }
}

void LevelSelectionHandler::SetUnlockedLevel() {
    int unlocked = Prefs::store().getInt(GameEnums::LevelsUnlocked);
    // With up to four levels open the bar is left where it is. Beyond that the position is a share
    // of 25 levels: 10 open gives 0.4.
    if (unlocked > 4)
        if (ScrollBar* s = myScrollBar.get()) s->setValue(float(unlocked) / 25.0f);
}

void LevelSelectionHandler::UpdateGemsAndCoinstext() {
    if (Text* t = totalGemsText.get()) t->text = std::to_string(Wallet::gems());
    if (Text* t = totalCoinsText.get()) t->text = std::to_string(Wallet::coins());
}

void LevelSelectionHandler::LevelIconClicked(int LvlNum) {
    Sound_Manager::playButton();
    levelToLoad = LvlNum;
    setActive(loadingPage, true);
    // The short delay lets the loading page come up before the garage scene is loaded.
    invoke("LoadCarSeletionPage", 0.1);
}

void LevelSelectionHandler::LevelLockIconClicked() {
    Sound_Manager::playButton();
}

void LevelSelectionHandler::wathtounlocklevel() {
    if (AdManager* ads = AdManager::Instance()) ads->askRewarded(RewardCode::LevelUnlock);
}

// Opens the next level in order, not a particular icon's. The store must be written before the two
// refreshes, since both read the count from it. The saturating add keeps a count at the int limit
// from wrapping.
void LevelSelectionHandler::videolevelunlock() {
    levelCount = Prefs::store().getInt(GameEnums::LevelsUnlocked);
    Prefs::store().setInt(GameEnums::LevelsUnlocked, Wallet::saturatingAdd(levelCount, 1));
    LevelLockCheck();
    SetUnlockedLevel();
    AdManager::rewardGranted();
}

void LevelSelectionHandler::chooseMode(LevelType mode) {
    leveltype = mode;
    startSequence(SetTintBgAnim(0.1f), "SetTintBgAnim");
    invoke("LoadLoadingpage", 0.0);
    invoke("LoadCarSeletionPage", 0.1);
    AdManager::rewardGranted();
}

void LevelSelectionHandler::videofreemode() {
    chooseMode(LevelType::FreeRoam);
}
void LevelSelectionHandler::videotrafficmode() {
    chooseMode(LevelType::TrafficMode);
}

}  // namespace skid
