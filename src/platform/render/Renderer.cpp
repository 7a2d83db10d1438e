/*
 * Registers the render components and manages a renderer's material slots, each either shared or
 * this renderer's own. materials_ and owned_ grow together, so one index serves both.
 */
#include "platform/render/Renderer.h"

#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/TextLabel.h"

namespace skid {

SKID_REGISTER_COMPONENT(Renderer)
SKID_REGISTER_COMPONENT(Light)
SKID_REGISTER_COMPONENT(Camera)
SKID_REGISTER_COMPONENT(TextLabel)
SKID_REGISTER_COMPONENT(BlobShadow)

void Renderer::describe(TypeBuilder<Renderer>& t) {
    t.field("visible", &Renderer::visible);
    t.field("color", [](const Renderer& r) {
        return fieldOf(r.materialCount() && r.sharedMaterial() ? r.sharedMaterial()->color()
                                                               : Color::white());
    });
}

const std::shared_ptr<Material>& Renderer::sharedMaterial(size_t slot) const {
    // The function returns a reference, so an absent slot needs an empty pointer that outlives the
    // call.
    static const std::shared_ptr<Material> none;
    return slot < materials_.size() ? materials_[slot] : none;
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> m, size_t slot) {
    if (slot >= materials_.size()) {
        materials_.resize(slot + 1);
        owned_.resize(slot + 1, false);
    }
    materials_[slot] = std::move(m);
    // The new material counts as shared again, so the next material() call clones it before
    // handing it out for changes.
    owned_[slot] = false;
}

Material& Renderer::material(size_t slot) {
    if (slot >= materials_.size()) setSharedMaterial(std::make_shared<Material>(), slot);
    if (!materials_[slot]) materials_[slot] = std::make_shared<Material>();
    if (!owned_[slot]) {
        materials_[slot] = materials_[slot]->clone();
        owned_[slot] = true;
    }
    return *materials_[slot];
}

}  // namespace skid
