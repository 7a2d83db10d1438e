#include "shell/AdManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/os/AddressOpener.h"
#include "platform/store/PreferenceStore.h"
#include "shell/AdServiceBridge.h"
#include "state/SavedState.h"

namespace skid {

SKID_REGISTER_COMPONENT(AdManager)

Handle<AdManager> AdManager::_instance;

namespace {

// Who pays out each reward code: the component type and its operation. The handler runs on
// the live instance of that type (its static instance reference) and nowhere else.
struct RewardHandler {
    int code;
    const char* type;
    const char* op;
};
constexpr RewardHandler kRewardHandlers[] = {
    {1, "MenuHandler", "videocoinreward"},
    {2, "LevelSelectionHandler", "videofreemode"},
    {3, "LevelSelectionHandler", "videotrafficmode"},
    {4, "LevelSelectionHandler", "videolevelunlock"},
    {5, "CarSelectionHandler", "videocoinreward"},
    {6, "CarSelectionHandler", "videogemsreward"},
    {7, "CarSelectionHandler", "videocarreward"},
    {8, "CarSelectionHandler", "videogiftreward"},
    {9, "Prelevelfail", "videoresumereward"},
    {10, "LevelComplete", "video2xreward"},
    {11, "Levelfail", "videocoinreward"},
    {12, "VehicleCustomizerPanel", "videorepairreward"},
    {13, "Playarea", "videoresetreward"},
};

AdServiceBridge* bridge() {
    return AdServiceBridge::_instance.get();
}

}  // namespace

void AdManager::describe(TypeBuilder<AdManager>& t) {
    t.op("callbonus", &AdManager::callbonus)
        .op("CallMenu", &AdManager::CallMenu)
        .op("welcomeclaim", &AdManager::welcomeclaim)
        .op("welcomebackclaim", &AdManager::welcomebackclaim)
        .op("welcomebackvideo", &AdManager::welcomebackvideo)
        .op("ShowInterstitial", &AdManager::ShowInterstitial)
        .op("ShowRewarded", &AdManager::ShowRewarded)
        .op("Showbanner", &AdManager::Showbanner)
        .op("Hidebanner", &AdManager::Hidebanner)
        .op("OnRewardedEarned", &AdManager::OnRewardedEarned)
        .op("RateUS", &AdManager::RateUS)
        .op("MoreGames", &AdManager::MoreGames)
        .op("SetRewardCode", ArgKind::Int,
            [](AdManager& a, const Value& v) { a.rewardnum = std::get<int>(v); });
    t.field("rewardnum", &AdManager::rewardnum).field("PackageName", &AdManager::PackageName);
    t.staticField("interstitialsAsked", &AdManager::interstitialsAsked);
    t.instance(&AdManager::_instance);
}

AdManager* AdManager::Instance() {
    if (!_instance)
        if (Engine* e = Engine::current()) _instance = e->findComponent<AdManager>(true);
    return _instance.get();
}

void AdManager::awake() {
    if (_instance && _instance.get() != this) {
        // A later scene's copy: the first one stays in charge.
        engine().destroy(object());
        return;
    }
    _instance = this;
    engine().keepAcrossLoads(object());
    SavedState::countAppStart();
}

void AdManager::callbonus() {
    CallMenu();
}

void AdManager::CallMenu() {
    if (SceneObject* o = loadingimage.get()) o->setActive(true);
    startSequence(callnextscene(), "callnextscene");
}

Sequence AdManager::callnextscene() {
    co_await waitSeconds(1);
    engine().scenes().load(1);
}

void AdManager::welcomeclaim() {
    if (SceneObject* o = Welcomepopup.get()) o->setActive(false);
    CallMenu();
}

void AdManager::welcomebackclaim() {
    if (SceneObject* o = Welcomebackpoup.get()) o->setActive(false);
    ShowInterstitial();
    CallMenu();
}

void AdManager::welcomebackvideo() {
    ShowRewarded();
    rewardnum = 14;
}

void AdManager::ShowInterstitial() {
    ++interstitialsAsked;
    if (AdServiceBridge* b = bridge()) b->Showmainad();
}

void AdManager::ShowRewarded() {
    if (AdServiceBridge* b = bridge()) b->showreward();
}

void AdManager::Showbanner() {
    if (AdServiceBridge* b = bridge()) b->showbanner();
}

void AdManager::Hidebanner() {
    if (AdServiceBridge* b = bridge()) b->hidebanner();
}

void AdManager::OnRewardedEarned() {
    int code = rewardnum;
    if (code == 14) {
        if (SceneObject* o = Welcomebackpoup.get()) o->setActive(false);
        CallMenu();
        return;
    }
    for (const RewardHandler& h : kRewardHandlers) {
        if (h.code != code) continue;
        const TypeInfo* type = TypeRegistry::find(h.type);
        Component* live = type && type->liveInstance ? type->liveInstance() : nullptr;
        if (!live) {
            // The screen that asked is gone; the reward has nowhere to go.
            logInfo("reward " + std::to_string(code) + " paid out, but no " + h.type +
                    " is live; nothing granted");
            return;
        }
        type->invoke(*live, h.op);
        return;
    }
}

void AdManager::RateUS() {
    if (auto* opener = engine().service<AddressOpener>())
        opener->open(buildAddress(StoreHost, "/store/apps/details", {{"id", PackageName}}));
    Prefs::store().setInt("Rateclick", 1);
}

void AdManager::MoreGames() {
    if (auto* opener = engine().service<AddressOpener>())
        opener->open(buildAddress(StoreHost, "/store/apps/dev", {{"id", DeveloperId}}));
}

}  // namespace skid
