/*
 * Shows the wallet's balances on the store page and jumps its scroll bar to the diamond or coin
 * packs. The two unlock buttons work as a pair: pressing one scrolls to its pack, hides it and
 * brings back the other.
 */
#include "garage/StorePage.h"

#include "shell/Sound_Manager.h"
#include "state/Wallet.h"

namespace skid {

SKID_REGISTER_COMPONENT(StorePage)

Handle<StorePage> StorePage::_instance;

void StorePage::describe(TypeBuilder<StorePage>& t) {
    t.op("UpdateCoinsAndGems", &StorePage::UpdateCoinsAndGems)
        .op("SetToDiamondsPack", &StorePage::SetToDiamondsPack)
        .op("SetToCoinsPack", &StorePage::SetToCoinsPack)
        .op("UnlockDiamondsPackBtnClicked", &StorePage::UnlockDiamondsPackBtnClicked)
        .op("UnlockCoinsPackBtnClicked", &StorePage::UnlockCoinsPackBtnClicked)
        .op("Store_BackBtnClicked", &StorePage::Store_BackBtnClicked);
    t.instance(&StorePage::_instance);
}

void StorePage::UpdateCoinsAndGems() {
    // Writes the label only when the number has changed, so repeated calls with the same balance
    // leave the text untouched.
    auto show = [](const Handle<Text>& label, int32_t value) {
        if (Text* t = label.get())
            if (std::string v = std::to_string(value); t->text != v) t->text = std::move(v);
    };
    show(totalCoinsText, Wallet::coins());
    show(totalGemsText, Wallet::gems());
}

void StorePage::SetToDiamondsPack() {
    if (ScrollBar* s = myScrollBar.get()) s->setValue(0.99f);
}

void StorePage::SetToCoinsPack() {
    if (ScrollBar* s = myScrollBar.get()) s->setValue(0.5f);
}

void StorePage::UnlockDiamondsPackBtnClicked() {
    Sound_Manager::playButton();
    SetToDiamondsPack();
    setActive(unlockDiamondsPack, false);
    setActive(unlockCoinsPack, true);
}

void StorePage::UnlockCoinsPackBtnClicked() {
    Sound_Manager::playButton();
    SetToCoinsPack();
    setActive(unlockCoinsPack, false);
    setActive(unlockDiamondsPack, true);
}

void StorePage::Store_BackBtnClicked() {
    Sound_Manager::playButton();
    // Hides the object this component sits on, so it belongs on the page's root.
    object()->setActive(false);
}

}  // namespace skid
