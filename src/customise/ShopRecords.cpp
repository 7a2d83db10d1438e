#include "customise/ShopRecords.h"

#include "platform/core/SceneObject.h"
#include "state/Wallet.h"

namespace skid {

SKID_REGISTER_COMPONENT(ShopMessage)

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

}  // namespace skid
