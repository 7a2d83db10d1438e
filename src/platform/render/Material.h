#pragma once
// A material: a shader kind and named properties. Renderers share a material until someone
// asks for their own copy (Renderer::material()), as phone engines do, so that one car's
// paint never changes another's.
#include <map>
#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace skid {

enum class ShaderKind {
    Lit,          // diffuse lighting, fog
    Unlit,        // flat colour or texture, fog
    Glass,        // transparent, with a reflection tint ("_ReflectColor")
    Transparent,  // alpha blended, lit
    Emissive,     // glows in its colour (LED strips, signs)
    Overlay,      // drawn over the base slot with alpha (vinyls, decals)
};

// The values a renderer reads every frame, taken from the named properties once per change.
struct MaterialBlock {
    Color color;                     // "_Color"
    Color reflect = Color::clear();  // "_ReflectColor"; clear when the material has none
    std::string texture;             // "_MainTex"; empty for none
    int textureKey = 0;              // the texture name as a process-wide number (0: none)
    Vec2 texOffset, texScale{1, 1};
    float metallic = 0;   // "_Metallic": 0 a plain or matte surface, 1 metal flake or chrome
    float clearCoat = 0;  // "_ClearCoat": 0 none, 1 a full lacquer layer with sharp highlights
    float glow = 0;       // "_Glow": the halo round an emissive surface, 0 none
};

class Material {
public:
    explicit Material(std::string name = "Material", ShaderKind shader = ShaderKind::Lit);

    std::string name;
    ShaderKind shader;
    int renderQueue = 2000;  // below 3000 opaque, 3000 and up transparent (sorted back to front)

    // Property names follow the phone-engine convention: "_Color", "_MainTex", "_ReflectColor".
    Color color(const std::string& prop = "_Color") const;
    void setColor(const std::string& prop, Color c);
    void setColor(Color c) { setColor("_Color", c); }
    bool hasColor(const std::string& prop) const { return colors_.count(prop) != 0; }
    // Texture by name (resolved by the renderer; procedural textures are registered by name).
    const std::string& texture(const std::string& prop = "_MainTex") const;
    void setTexture(const std::string& prop, std::string name);
    Vec2 textureOffset(const std::string& prop = "_MainTex") const;
    void setTextureOffset(const std::string& prop, Vec2 offset);
    Vec2 textureScale(const std::string& prop = "_MainTex") const;
    void setTextureScale(const std::string& prop, Vec2 scale);
    float number(const std::string& prop, float fallback = 0) const;
    void setNumber(const std::string& prop, float v);

    bool transparent() const { return renderQueue >= 3000; }
    uint64_t version() const { return version_; }
    std::shared_ptr<Material> clone() const;
    // The resolved properties, refreshed only when the version has moved on since last asked.
    const MaterialBlock& block() const;

private:
    std::map<std::string, Color> colors_;
    std::map<std::string, std::string> textures_;
    std::map<std::string, Vec2> offsets_;
    std::map<std::string, Vec2> scales_;
    std::map<std::string, float> numbers_;
    uint64_t version_ = 0;
    mutable MaterialBlock block_;
    mutable uint64_t blockVersion_ = ~uint64_t(0);
};

}  // namespace skid
