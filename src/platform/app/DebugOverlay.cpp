/*
 * Draws the debug panel with ImGui while it is visible: first the frame's figures, then the fields
 * of the object under the pointer. The caller hands in the render list and the frame's numbers,
 * and objectUnder picks the object from them. The only state carried between frames is the
 * smoothed frame time.
 */
#include "platform/app/DebugOverlay.h"

#include <imgui.h>

#include "platform/core/Engine.h"
#include "platform/render/RenderList.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSystem.h"

namespace skid {

// The two lookups use different coordinates for the same point: canvas units for widgets, ndc for
// the 3D pick. The pick runs only when no widget was hit.
SceneObject* DebugOverlay::objectUnder(const Engine& engine, const RenderList& list, const Vec2* canvas,
                                       Vec2 ndc) {
    if (!canvas) return nullptr;
    auto hits = UiSystem::raycast(engine, *canvas);
    if (!hits.empty()) return hits.front()->object();
    return list.pick(ndc);
}

void DebugOverlay::draw(Engine& engine, const RenderList& list, const Frame& f) {
    if (!visible) return;
    // A running average keeps the figure readable: after a steady 16 ms, one frame of 36 ms shows
    // as 18 ms. The first frame seeds it, so it does not climb slowly from zero.
    smoothed_ = smoothed_ <= 0 ? f.frameSeconds : smoothed_ * 0.9 + f.frameSeconds * 0.1;
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.72f);
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_AlwaysAutoResize |
                             ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                             ImGuiWindowFlags_NoNav;
    if (!ImGui::Begin("Debug (F1)", nullptr, flags)) {
        // ImGui wants an End for every Begin, even one that returned false.
        ImGui::End();
        return;
    }
    ImGui::Text("frame %.2f ms (%.0f fps)", smoothed_ * 1000.0, smoothed_ > 0 ? 1.0 / smoothed_ : 0.0);
    ImGui::Text("scene %s", engine.scenes().activeScene().c_str());
    ImGui::Text("time scale %.2f   frame %llu", engine.time().timeScale,
                static_cast<unsigned long long>(engine.time().frameCount));
    ImGui::Text("triangles %lld, draw calls %d", f.triangles, f.drawCalls);
    ImGui::Text("instances %d, culled %d", f.instances, list.culledCount());
    ImGui::Text("%s", f.renderer);
    if (f.pointerCanvas) ImGui::Text("pointer %.0f, %.0f", f.pointerCanvas->x, f.pointerCanvas->y);
    ImGui::Separator();
    SceneObject* o = objectUnder(engine, list, f.pointerCanvas, f.pointerNdc);
    if (!o) {
        ImGui::TextDisabled("nothing under the pointer");
    } else {
        ImGui::Text("%s", o->path().c_str());
        for (const auto& c : o->components()) {
            // A component already marked for destruction is left out, so its fields are not read.
            if (c->destroying()) continue;
            const TypeInfo& t = c->type();
            ImGui::TextColored(ImVec4(1.0f, 0.75f, 0.2f, 1), "%s%s", t.name().c_str(),
                               c->enabled() ? "" : " (disabled)");
            for (const Field& field : t.fields())
                ImGui::Text("  %s%s = %s", field.isStatic ? "static " : "", field.name.c_str(),
                            field.get(c.get()).describe().c_str());
        }
    }
    ImGui::End();
}

}  // namespace skid
