#pragma once
// The garage's store page: two section tabs (gems and coins) over one scrolling offer list.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/Text.h"

namespace skid {

class StorePage : public ComponentOf<StorePage> {
    SKID_COMPONENT(StorePage)
public:
    static Handle<StorePage> _instance;
    Handle<ScrollBar> myScrollBar;
    Handle<Text> totalCoinsText, totalGemsText;
    Handle<SceneObject> unlockDiamondsPack, unlockCoinsPack;

    void awake() override { _instance = this; }
    void start() override { UpdateCoinsAndGems(); }
    // The balances follow the saved game whenever the page is shown: what a gift or a video
    // paid since it was last open is there at once.
    void update() override { UpdateCoinsAndGems(); }
    void UpdateCoinsAndGems();
    void SetToDiamondsPack();
    void SetToCoinsPack();
    void UnlockDiamondsPackBtnClicked();
    void UnlockCoinsPackBtnClicked();
    void Store_BackBtnClicked();

    static void describe(TypeBuilder<StorePage>& t);
};

}  // namespace skid
