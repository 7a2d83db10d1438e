#pragma once
// Whether the frame about to be drawn would show exactly what the window already shows: a
// menu at rest is the same picture sixty times a second, and on a software renderer drawing
// it again costs several cores. The window face sums up each frame's look before drawing it (the
// 3D view, when it holds nothing but the sky, and every vertex, texture and clip rectangle of
// the UI's draw lists); a frame whose sum matches the one on screen is shown again as it is,
// neither drawn nor swapped. A 3D view with anything in it (which may move or change
// in place) is always drawn. Owned by the WindowApp.
#include <cstdint>
#include <optional>

struct ImDrawData;

namespace skid {

class RenderList;
struct RenderSettings;

class StillFrame {
public:
    // What decides a frame's pixels besides its draw lists: the window and drawable sizes, the
    // 3D view's rectangle and look, the font atlas's scale.
    struct Setting {
        int width = 0, height = 0, drawableWidth = 0, drawableHeight = 0;
        int viewX = 0, viewY = 0, viewWidth = 0, viewHeight = 0;
        int quality = 0;
        bool multisampled = false;
        float fontScale = 1;
    };
    // The sum of the 3D part, or none when it holds anything besides the sky.
    static std::optional<uint64_t> scene(const RenderList& list, const RenderSettings& look,
                                         const Setting& s);
    // The sum of a still 3D part and the UI's draw lists; none when a list calls code to draw.
    static std::optional<uint64_t> frame(uint64_t scene, const ImDrawData& ui);

    // A frame is about to be drawn with this sum (none: one that may change by itself).
    void drawing(std::optional<uint64_t> sum) { pending_ = sum; }
    // The frame drawn last is on the screen now.
    void shown() { shown_ = pending_; }
    // What the window shows may be gone (uncovered, resized, a new context): draw the next one.
    void forget() { shown_.reset(); }
    bool onScreen(uint64_t sum) const { return shown_ && *shown_ == sum; }

private:
    std::optional<uint64_t> pending_, shown_;
};

}  // namespace skid
