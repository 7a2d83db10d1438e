#pragma once
// Makes one randomly chosen store button swell and shrink while the store page is shown.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace skid {

class StoreBtnHighlight : public ComponentOf<StoreBtnHighlight> {
    SKID_COMPONENT(StoreBtnHighlight)
public:
    std::vector<Handle<SceneObject>> mlist_Btns;
    int _rnd = 0;

    void onEnable() override;
    void onDisable() override;
    static void describe(TypeBuilder<StoreBtnHighlight>& t) { t.field("_rnd", &StoreBtnHighlight::_rnd); }
};

}  // namespace skid
