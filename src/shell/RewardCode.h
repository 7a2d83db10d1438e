#pragma once
// What a rewarded video pays for. The button that asks for a video names its code
// (AdManager::askRewarded); the paid-out video runs the handler the code names.
namespace skid {

enum class RewardCode : int {
    None = 0,
    MenuCoins = 1,     // the menu's video offer: coins and gems
    FreeRoam = 2,      // entry into free roam
    TrafficMode = 3,   // entry into traffic mode
    LevelUnlock = 4,   // one more level opens
    GarageCoins = 5,   // the garage's coin video
    GarageGems = 6,    // the garage's gem video
    CarUnlock = 7,     // the shown car becomes owned
    Gift = 8,          // the garage's gift popup
    Continue = 9,      // a timed-out run goes on
    DoubleAward = 10,  // a level's award paid again
    FailCoins = 11,    // coins on the fail panel
    Repair = 12,       // the player car's damage repaired
    CarReset = 13,     // the player car righted
    WelcomeBack = 14,  // the welcome-back popup closes and the menu loads
};

inline constexpr int kRewardCodeCount = 15;  // None and the fourteen codes

}  // namespace skid
