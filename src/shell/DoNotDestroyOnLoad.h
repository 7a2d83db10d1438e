#pragma once
// On every car template: lets the chosen car leave the garage alive, as "Player".
#include "platform/core/Component.h"

namespace skid {

class DoNotDestroyOnLoad : public ComponentOf<DoNotDestroyOnLoad> {
    SKID_COMPONENT(DoNotDestroyOnLoad)
public:
    void SetDontDestroy();
    static void describe(TypeBuilder<DoNotDestroyOnLoad>& t) {
        t.op("SetDontDestroy", &DoNotDestroyOnLoad::SetDontDestroy);
    }
};

}  // namespace skid
