/*
 * Carries out the payment the customisation shops share and shows its result. payCoins spends
 * through the Wallet, then either refreshes the garage's coin label and plays a cue, or has
 * ShopMessage tell the player why nothing was bought. InstallButton touches its caption, colour
 * and pressability only when its state flips, so a shop can call it on each update.
 */
#include "customise/ShopRecords.h"

#include "garage/CarSelectionHandler.h"
#include "platform/core/SceneObject.h"
#include "shell/Sound_Manager.h"
#include "state/Wallet.h"

namespace skid {

SKID_REGISTER_COMPONENT(ShopMessage)
SKID_REGISTER_COMPONENT(InstallButton)

Handle<ShopMessage> ShopMessage::_instance;

void ShopMessage::describe(TypeBuilder<ShopMessage>& t) {
    t.op("Hide", &ShopMessage::Hide);
    t.instance(&ShopMessage::_instance);
}

void ShopMessage::show(const std::string& text) {
    Text* t = messageText.get();
    if (!t) return;
    t->text = text;
    t->object()->setActive(true);
    // A Hide still pending from an earlier message is dropped first, or it would cut this one
    // short.
    cancelInvoke("Hide");
    invoke("Hide", showFor);
}

void ShopMessage::Hide() {
    if (Text* t = messageText.get()) t->object()->setActive(false);
}

void ShopMessage::notEnough() {
    if (ShopMessage* m = _instance.get())
        m->show(Wallet::lastSpendUnsaved() ? m->notSaved : m->notEnoughCoins);
}

bool payCoins(int price) {
    if (!Wallet::spend(Currency::Coins, price)) {
        ShopMessage::notEnough();
        return false;
    }
    if (CarSelectionHandler* g = CarSelectionHandler::_instance.get()) g->UpdateCoinsText();
    Sound_Manager::play(&Sound_Manager::Sound_BuyBtn);
    return true;
}

void InstallButton::describe(TypeBuilder<InstallButton>& t) {
    t.field("installed", [](const InstallButton& b) { return FieldValue::ofBool(b.installed()); });
}

void InstallButton::show(bool on) {
    // A new button counts as not installed, so show(false) on it changes nothing: the scene has to
    // supply the starting caption and colour.
    if (on == installed_) return;
    installed_ = on;
    if (Text* t = caption.get()) t->text = on ? installedText : installText;
    if (Image* i = object()->getComponent<Image>()) i->color = on ? installedColour : installColour;
    if (Button* b = object()->getComponent<Button>()) b->interactable = !on;
}

void InstallButton::show(SceneObject* object, bool installed) {
    if (InstallButton* b = object ? object->getComponent<InstallButton>() : nullptr) b->show(installed);
}

}  // namespace skid
