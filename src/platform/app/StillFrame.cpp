/*
 * Reduces what a frame would show to a 64-bit sum, so that two frames can be compared without
 * keeping their data. scene() covers the view settings, the camera and the sky; its result is
 * passed to frame(), which mixes in the ImGui draw data. Both give nullopt for content they do not
 * sum: items, labels, blobs or point lights in the list, or a user callback in the UI.
 */
#include "platform/app/StillFrame.h"

#include <imgui.h>

#include <cstring>
#include <type_traits>

#include "platform/render/RenderList.h"
#include "platform/render/RenderSettings.h"

namespace skid {
namespace {

// A 64-bit sum of words, each step invertible (an xor, an odd multiply, an xor-shift), so
// that one changed word always changes the sum.
class Sum {
public:
    void word(uint64_t w) {
        h_ = (h_ ^ w) * 0x100000001b3ull;
        // The multiply carries changes only towards the higher bits; this brings them back down to
        // the lower ones.
        h_ ^= h_ >> 29;
    }
    void bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (; size >= 8; p += 8, size -= 8) {
            uint64_t w;
            // Copied rather than read through a cast pointer, since the buffer need not be aligned
            // for 8-byte words.
            std::memcpy(&w, p, 8);
            word(w);
        }
        uint64_t tail = size;  // the length too, so a shorter buffer is a different one
        std::memcpy(&tail, p, size);
        // 0 to 7 bytes are left here, so on a little-endian machine they do not reach the top
        // byte, where their count goes: three bytes left put a 3 there.
        word(tail ^ (uint64_t(size) << 56));
    }
    template <class T>
    void add(const T& v) {
        static_assert(std::has_unique_object_representations_v<T> || std::is_floating_point_v<T>,
                      "sum fields one by one where a type has padding");
        bytes(&v, sizeof v);
    }
    void add(Color c) { add(c.r), add(c.g), add(c.b), add(c.a); }
    void add(Vec3 v) { add(v.x), add(v.y), add(v.z); }
    void add(const Mat4& m) { bytes(m.m, sizeof m.m); }
    uint64_t value() const { return h_; }

private:
    uint64_t h_ = 1469598103934665603ull;
};

}  // namespace

std::optional<uint64_t> StillFrame::scene(const RenderList& list, const RenderSettings& look,
                                          const Setting& s) {
    if (!list.items().empty() || !list.labels().empty() || !list.blobs().empty() ||
        !list.pointLights().empty())
        return std::nullopt;
    Sum sum;
    for (int v : {s.width, s.height, s.drawableWidth, s.drawableHeight, s.viewX, s.viewY, s.viewWidth,
                  s.viewHeight, s.quality, int(s.multisampled)})
        sum.add(v);
    sum.add(s.fontScale);
    // Summed even when false, so gaining or losing the camera enters the sum by itself.
    sum.add(int(list.hasCamera()));
    if (list.hasCamera()) {
        // The sky: its colours and the view it is seen in.
        sum.add(list.view().viewProjection);
        sum.add(list.sunDirection());
        sum.add(list.sunColor());
        sum.add(look.sky);
        sum.add(look.ambient);
        sum.add(int(look.fog));
        sum.add(look.fogColor);
        sum.add(look.fogStart);
        sum.add(look.fogEnd);
    }
    return sum.value();
}

std::optional<uint64_t> StillFrame::frame(uint64_t scene, const ImDrawData& ui) {
    Sum sum;
    // Starting from the scene's sum lets a change behind an unchanged UI reach the result.
    sum.word(scene);
    sum.add(ui.DisplayPos.x), sum.add(ui.DisplayPos.y), sum.add(ui.DisplaySize.x), sum.add(ui.DisplaySize.y);
    sum.add(ui.FramebufferScale.x), sum.add(ui.FramebufferScale.y);
    sum.add(ui.CmdListsCount);
    for (int i = 0; i < ui.CmdListsCount; ++i) {
        const ImDrawList& l = *ui.CmdLists[i];
        sum.bytes(l.VtxBuffer.Data, size_t(l.VtxBuffer.Size) * sizeof(ImDrawVert));
        sum.bytes(l.IdxBuffer.Data, size_t(l.IdxBuffer.Size) * sizeof(ImDrawIdx));
        for (const ImDrawCmd& c : l.CmdBuffer) {
            sum.add(c.ClipRect.x), sum.add(c.ClipRect.y), sum.add(c.ClipRect.z), sum.add(c.ClipRect.w);
            // The texture enters by its id; its pixels are not read.
            sum.word(uint64_t(reinterpret_cast<uintptr_t>(c.TextureId)));
            sum.add(c.VtxOffset), sum.add(c.IdxOffset), sum.add(c.ElemCount);
            if (c.UserCallback) return std::nullopt;  // code of its own draws there
        }
    }
    return sum.value();
}

}  // namespace skid
