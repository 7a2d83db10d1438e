#pragma once
// Every rewarded-video request of the gameplay and results components: ask AdManager for a
// video, then store the reward code that names the handler (Part 2.2). When the reward codes
// become one enum with AdManager::askRewarded(code), this body becomes that one call.
#include "shell/AdManager.h"

namespace skid {

inline void askRewarded(int code) {
    if (AdManager* ads = AdManager::Instance()) {
        ads->ShowRewarded();
        ads->rewardnum = code;
    }
}

// The handler has granted its reward: the code goes back to 0.
inline void rewardGranted() {
    if (AdManager* ads = AdManager::Instance()) ads->rewardnum = 0;
}

}  // namespace skid
