#pragma once
// The UI's fonts in Dear ImGui's atlas: DejaVu Sans Bold and Book baked at a ladder of sizes
// for the current window scale, so text stays crisp at any window size. Rebuilt when the
// scale changes; the caller re-uploads the atlas texture.
#include <string>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace skid {

class FontSet {
public:
    // Bakes the fonts for `scale` window pixels per canvas unit into `atlas` (cleared first).
    void build(ImFontAtlas& atlas, float scale);
    float scale() const { return scale_; }
    // The baked font best for text of `canvasSize` canvas units (the next size up).
    ImFont* pick(float canvasSize, bool bold) const;
    // A large bold font for 3D labels and headings.
    ImFont* large() const;

    // Where the TrueType files are looked for.
    static std::string fontPath(bool bold);

private:
    struct Face {
        float canvasSize;
        bool bold;
        ImFont* font;
    };
    std::vector<Face> faces_;
    float scale_ = 0;
};

}  // namespace skid
