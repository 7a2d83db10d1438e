/*
 * Fades a group of colours in two steps: capture walks an object tree and records each colour's
 * owner with its current alpha, and apply moves those alphas from the recorded starts towards one
 * target. apply works only on what the last capture found, since capture empties the list first.
 * Owners are held as handles, and one whose handle comes back null is skipped.
 */
#include "platform/tween/AlphaTargets.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextLabel.h"
#include "platform/ui/Graphic.h"

namespace skid {

void AlphaTargets::capture(SceneObject& root, bool includeChildren) {
    entries_.clear();
    captureObject(root);
    if (!includeChildren) return;
    std::vector<SceneObject*> stack;
    for (const auto& ch : root.children()) stack.push_back(ch.get());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        // Skipping a dying child drops its whole subtree too, because its children are never
        // pushed.
        if (o->destroying()) continue;
        captureObject(*o);
        for (const auto& ch : o->children()) stack.push_back(ch.get());
    }
}

void AlphaTargets::captureObject(SceneObject& o) {
    for (const auto& c : o.components()) {
        if (c->destroying()) continue;
        if (auto* g = dynamic_cast<Graphic*>(c.get())) {
            entries_.push_back({g, Kind::Graphic, 0, g->color.a});
        } else if (auto* l = dynamic_cast<TextLabel*>(c.get())) {
            entries_.push_back({l, Kind::Label, 0, l->color.a});
        } else if (auto* r = dynamic_cast<Renderer*>(c.get())) {
            // Each filled slot gets its own entry: materials in slots 0 and 2 alone give two
            // entries, with those slot numbers.
            for (size_t slot = 0; slot < r->materialCount(); ++slot)
                if (const auto& m = r->sharedMaterial(slot))
                    entries_.push_back({r, Kind::Material, slot, m->color().a});
        }
    }
}

void AlphaTargets::apply(float to, double fraction) {
    for (const Entry& e : entries_) {
        Component* c = e.owner.get();
        if (!c) continue;
        // Measured from the captured start, not the current alpha, so steps don't accumulate:
        // start 0.8, to 0 and fraction 0.25 give 0.6.
        const float a = fraction == 1 ? to : float(e.start + (to - e.start) * fraction);
        switch (e.kind) {
            case Kind::Graphic:
                static_cast<Graphic*>(c)->color.a = a;
                break;
            case Kind::Label:
                static_cast<TextLabel*>(c)->color.a = a;
                break;
            case Kind::Material: {
                // The renderer's own copy: fading one object leaves others on the same material alone.
                Material& m = static_cast<Renderer*>(c)->material(e.slot);
                Color col = m.color();
                col.a = a;
                m.setColor(col);
                break;
            }
        }
    }
}

}  // namespace skid
