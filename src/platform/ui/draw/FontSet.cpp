/*
 * Bakes DejaVu at a ladder of canvas sizes into an ImGui atlas and picks a face for a wanted size.
 * Call build before pick, and again when the scale changes; it clears the atlas and faces_
 * together, because the old font pointers die with the atlas.
 */
#include "platform/ui/draw/FontSet.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>

#include "platform/core/Log.h"

namespace skid {
namespace {

// Must stay in ascending order: pick takes the first face that is large enough and treats the last
// as the biggest.
constexpr float kSizes[] = {14, 20, 28, 40, 56, 80};
constexpr float kMaxPixels = 128;  // above this a size is drawn scaled from the biggest baked one

bool readable(const std::string& path) {
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        std::fclose(f);
        return true;
    }
    return false;
}

}  // namespace

std::string FontSet::fontPath(bool bold) {
    return bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

void FontSet::build(ImFontAtlas& atlas, float scale) {
    atlas.Clear();
    faces_.clear();
    scale_ = scale;
    // Both files are needed; if either is missing, the built-in font stands in for both weights.
    bool haveFiles = readable(fontPath(true)) && readable(fontPath(false));
    if (!haveFiles) {
        static bool told = false;
        if (!told)
            logWarning(
                "the DejaVu fonts are missing (install fonts-dejavu-core); the UI uses a small built-in "
                "font");
        told = true;
        ImFontConfig cfg;
        cfg.SizePixels = 13;
        ImFont* f = atlas.AddFontDefault(&cfg);
        faces_.push_back({13, true, f});
        faces_.push_back({13, false, f});
        atlas.Build();
        return;
    }
    for (bool bold : {true, false})
        for (float size : kSizes) {
            if (!bold && size > 40) continue;  // big text is always bold in this game
            // At scale 2, size 80 asks for 160 pixels and gets 128; at scale 0.5, size 14 asks for
            // 7 and gets 8. The face still records the canvas size, so lookups do not depend on
            // scale.
            float px = std::min(kMaxPixels, std::max(8.0f, size * scale));
            ImFontConfig cfg;
            cfg.OversampleH = 2;
            cfg.OversampleV = 1;
            cfg.PixelSnapH = false;
            ImFont* f = atlas.AddFontFromFileTTF(fontPath(bold).c_str(), px, &cfg);
            if (f) faces_.push_back({size, bold, f});
        }
    atlas.Build();
}

ImFont* FontSet::pick(float canvasSize, bool bold) const {
    ImFont* best = nullptr;
    ImFont* biggest = nullptr;
    for (const Face& f : faces_) {
        if (f.bold != bold) continue;
        biggest = f.font;
        // A request for 30 gets the 40 face. Regular text at 50 finds none large enough and falls
        // back to its biggest, 40.
        if (!best && f.canvasSize >= canvasSize) best = f.font;
    }
    if (best) return best;
    if (biggest) return biggest;
    // Reached when no face has the wanted weight; null means nothing has been built.
    return faces_.empty() ? nullptr : faces_.back().font;
}

ImFont* FontSet::large() const {
    return pick(80, true);
}

}  // namespace skid
