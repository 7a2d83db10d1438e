#pragma once
// Draws a mesh at its object's transform with one or more material slots. Slot 0 is the base;
// slot 1, when present, is drawn over it (an overlay such as a vinyl).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace skid {

class Renderer : public ComponentOf<Renderer> {
    SKID_COMPONENT(Renderer)
public:
    std::shared_ptr<const Mesh> mesh;
    bool castShadows = true;
    bool visible = true;       // like `enabled`, but keeps the component running
    uint8_t lodLevels = 0xff;  // under a LodGroup, a bit for each level this renderer draws at

    size_t materialCount() const { return materials_.size(); }
    // The shared material of a slot (null when the slot is empty).
    const std::shared_ptr<Material>& sharedMaterial(size_t slot = 0) const;
    void setSharedMaterial(std::shared_ptr<Material> m, size_t slot = 0);
    // This renderer's own copy of a slot's material: made on first use, so that changing it
    // leaves every other renderer alone.
    Material& material(size_t slot = 0);
    bool ownsMaterial(size_t slot = 0) const { return slot < owned_.size() && owned_[slot]; }

    static void describe(TypeBuilder<Renderer>& t);

private:
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> owned_;
};

}  // namespace skid
