/*
 * Keeps a single manager alive across scene loads, passes ad requests to the AdServiceBridge and
 * routes paid-out videos to the code that grants the reward. A request leaves its code in
 * rewardnum; OnRewardedEarned looks that code up in kRewardHandlers and invokes the named
 * operation on the live component, which then calls rewardGranted to clear it. Only one code is
 * held, so a newer request replaces an older one. The welcome popups and CallMenu lead from the
 * start scene to the next one.
 */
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
// WelcomeBack has no entry: the dispatch itself handles it.
struct RewardHandler {
    RewardCode code;
    // Both names are resolved in the type registry at run time, so the compiler does not notice a
    // misspelt one; checkRewardHandlers reports it.
    const char* type;
    const char* op;
};
constexpr RewardHandler kRewardHandlers[] = {
    {RewardCode::MenuCoins, "MenuHandler", "videocoinreward"},
    {RewardCode::FreeRoam, "LevelSelectionHandler", "videofreemode"},
    {RewardCode::TrafficMode, "LevelSelectionHandler", "videotrafficmode"},
    {RewardCode::LevelUnlock, "LevelSelectionHandler", "videolevelunlock"},
    {RewardCode::GarageCoins, "CarSelectionHandler", "videocoinreward"},
    {RewardCode::GarageGems, "CarSelectionHandler", "videogemsreward"},
    {RewardCode::CarUnlock, "CarSelectionHandler", "videocarreward"},
    {RewardCode::Gift, "CarSelectionHandler", "videogiftreward"},
    {RewardCode::Continue, "Prelevelfail", "videoresumereward"},
    {RewardCode::DoubleAward, "LevelComplete", "video2xreward"},
    {RewardCode::FailCoins, "Levelfail", "videocoinreward"},
    {RewardCode::Repair, "VehicleCustomizerPanel", "videorepairreward"},
    {RewardCode::CarReset, "Playarea", "videoresetreward"},
};

// Counts the table rows for each code from 1 up and expects exactly one, or none for WelcomeBack.
// It is evaluated at compile time, so a new code without a row, or a code with two rows, stops the
// build.
constexpr bool everyCodeHasOneHandler() {
    for (int code = 1; code < kRewardCodeCount; ++code) {
        int found = 0;
        for (const RewardHandler& h : kRewardHandlers) found += int(h.code) == code;
        if (found != (code == int(RewardCode::WelcomeBack) ? 0 : 1)) return false;
    }
    return true;
}
static_assert(everyCodeHasOneHandler(), "each reward code from 1 to 13 needs exactly one handler");

// Null while no bridge is live; the callers test for that, and the ad request then quietly does
// nothing.
AdServiceBridge* bridge() {
    return AdServiceBridge::_instance.get();
}

}  // namespace

// SetRewardCode writes rewardnum without asking for a video. Its std::get relies on the argument
// being declared as an int, since it throws for another type.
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

// Looks the manager up again whenever the reference is empty. The result is still null without a
// running engine or a manager in it, so callers have to check.
AdManager* AdManager::Instance() {
    if (!_instance)
        if (Engine* e = Engine::current()) _instance = e->findComponent<AdManager>(true);
    return _instance.get();
}

void AdManager::awake() {
    if (_instance && _instance.get() != this) {
        // A later scene's copy: the first one stays in charge.
        engine().destroy(object());
        // Leaving here keeps the extra copy from replacing the reference, being kept across loads
        // or counting another app start.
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
    // The next scene is chosen by its index, so this depends on the order of the scene list.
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
    // The popup stays open during the video; OnRewardedEarned closes it and goes on to the menu
    // after the payout.
    askRewarded(RewardCode::WelcomeBack);
}

// The payout brings no code of its own, so the value left in rewardnum decides who gets paid.
void AdManager::askRewarded(RewardCode code) {
    ShowRewarded();
    rewardnum = int(code);
}

// The dispatch does not clear the code after invoking a handler, so the handler does it through
// this call. With the code at none, another payout matches no row and grants nothing.
void AdManager::rewardGranted() {
    if (AdManager* ads = Instance()) ads->rewardnum = int(RewardCode::None);
}

// Reports at most one problem per row, as each test needs the one before it to have passed. The
// last test asks whether the type offers an instance reference at all, not whether one is live
// now, so it can run before the screens exist. An empty list means every row can be resolved.
std::vector<std::string> AdManager::checkRewardHandlers() {
    std::vector<std::string> problems;
    for (const RewardHandler& h : kRewardHandlers) {
        std::string code = "reward code " + std::to_string(int(h.code));
        const TypeInfo* type = TypeRegistry::find(h.type);
        if (!type)
            problems.push_back(code + ": no component type \"" + h.type + "\"");
        else if (!type->findOperation(h.op))
            problems.push_back(code + ": " + h.type + " has no operation \"" + h.op + "\"");
        else if (!type->liveInstance)
            problems.push_back(code + ": " + h.type + " has no static instance to reach");
    }
    return problems;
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
    // This reward belongs to the manager's own popup, so it is handled before the table is
    // searched.
    if (code == int(RewardCode::WelcomeBack)) {
        if (SceneObject* o = Welcomebackpoup.get()) o->setActive(false);
        CallMenu();
        return;
    }
    for (const RewardHandler& h : kRewardHandlers) {
        if (int(h.code) != code) continue;
        const TypeInfo* type = TypeRegistry::find(h.type);
        // Null both for an unknown type and for one whose screen is not open.
        Component* live = type && type->liveInstance ? type->liveInstance() : nullptr;
        if (!live) {
            // The screen that asked is gone; the reward has nowhere to go.
            logInfo("reward " + std::to_string(code) + " paid out, but no " + h.type +
                    " is live; nothing granted");
            return;
        }
        // For FreeRoam this runs videofreemode on the LevelSelectionHandler, which sets the mode
        // and starts the load.
        type->invoke(*live, h.op);
        return;
    }
}

void AdManager::RateUS() {
    if (auto* opener = engine().service<AddressOpener>())
        opener->open(buildAddress(StoreHost, "/store/apps/details", {{"id", PackageName}}));
    // The press is recorded even when there is no opener to show the store page.
    Prefs::store().setInt("Rateclick", 1);
}

void AdManager::MoreGames() {
    if (auto* opener = engine().service<AddressOpener>())
        opener->open(buildAddress(StoreHost, "/store/apps/dev", {{"id", DeveloperId}}));
}

}  // namespace skid
