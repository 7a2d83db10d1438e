#pragma once
// The vinyl designs, drawn in code: twelve plain overlays (stripes, flames, a racing number,
// checkers, tribal spikes...), twelve colourful designs (browsed only) and twelve camouflage
// wraps (digital and woodland patterns in several palettes), plus the colour picker's
// gradients. Textures are laid out with u along the car's length and v across it (or up its
// sides), so each design runs the way the panel does.
#include <memory>
#include <string>
#include <vector>

namespace skid {

class Material;
class TextureLibrary;
struct CarEntry;

class VinylArt {
public:
    static constexpr int kDesigns = 12;
    // Texture names of design n (from 1).
    static std::string plainTexture(int n);
    static std::string colourfulTexture(int n);
    static std::string camouflageTexture(int n);
    static constexpr const char* hueBarTexture = "picker_hue";
    static constexpr const char* saturationBrightnessTexture = "picker_sb";
    // Display names of the designs, for the lists.
    static const std::vector<std::string>& plainNames();
    static const std::vector<std::string>& colourfulNames();
    static const std::vector<std::string>& camouflageNames();

    // One car's own vinyl materials: plain overlays and camouflage wraps, scaled to its body.
    static void materialsFor(const CarEntry& car, int index, std::vector<std::shared_ptr<Material>>& plain,
                             std::vector<std::shared_ptr<Material>>& camouflage);
};

void addVinylTextures(TextureLibrary& lib);

}  // namespace skid
