#include "gameplay/offset.h"

#include <cmath>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace skid {

SKID_REGISTER_COMPONENT(offset)

void offset::describe(TypeBuilder<offset>& t) {
    t.field("scrollSpeed", &offset::scrollSpeed).field("v", [](const offset& o) {
        Renderer* r = o.rend.get();
        if (!r) return FieldValue::ofNumber(0);
        // Reading must not give a shared slider's renderer a copy of its own.
        std::shared_ptr<Material> m = o.shared ? r->sharedMaterial() : nullptr;
        return FieldValue::ofNumber(m ? m->textureOffset().y : r->material().textureOffset().y);
    });
}

void offset::start() {
    rend = object()->getComponent<Renderer>();
}

void offset::update() {
    since_ += engine().time().deltaTime;
    Renderer* r = rend.get();
    if (!r) return;
    // Whole turns of the texture change nothing; dropping them keeps the float precise.
    double v = std::fmod(since_ * double(scrollSpeed), 1.0);
    if (!shared)
        r->material().setTextureOffset("_MainTex", {0, float(v)});
    else if (const auto& m = r->sharedMaterial())
        m->setTextureOffset("_MainTex", {float(v) * 0.35f, float(v)});
}

}  // namespace skid
