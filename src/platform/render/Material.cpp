/*
 * Stores a material's named properties and resolves the ones a renderer needs into a flat block.
 * Setters write to a map and raise the version; block() compares that version with the one it last
 * built from and looks names up again only when they differ. Reading a property that was never set
 * yields a default and adds no entry.
 */
#include "platform/render/Material.h"

#include <algorithm>
#include <unordered_map>

namespace skid {
namespace {

// Texture names as small numbers, so draw order can compare them without strings.
int textureKeyOf(const std::string& name) {
    static std::unordered_map<std::string, int> keys;
    if (name.empty()) return 0;
    // The size is read before the insertion, so the first name gets 1 and 0 stays free for no
    // texture. A known name keeps its number.
    auto [it, fresh] = keys.try_emplace(name, int(keys.size()) + 1);
    return it->second;
}

}  // namespace

Material::Material(std::string n, ShaderKind s) : name(std::move(n)), shader(s) {
    // The queue alone decides transparent(), so these kinds must start at 3000 to be blended.
    if (s == ShaderKind::Glass || s == ShaderKind::Transparent) renderQueue = 3000;
    if (s == ShaderKind::Overlay) renderQueue = 2450;  // after the opaque base it covers
}

Color Material::color(const std::string& prop) const {
    auto it = colors_.find(prop);
    return it == colors_.end() ? Color::white() : it->second;
}

void Material::setColor(const std::string& prop, Color c) {
    colors_[prop] = c;
    ++version_;
}

const std::string& Material::texture(const std::string& prop) const {
    // Gives the returned reference something lasting to point at when the property is missing.
    static const std::string none;
    auto it = textures_.find(prop);
    return it == textures_.end() ? none : it->second;
}

void Material::setTexture(const std::string& prop, std::string n) {
    textures_[prop] = std::move(n);
    ++version_;
}

Vec2 Material::textureOffset(const std::string& prop) const {
    auto it = offsets_.find(prop);
    return it == offsets_.end() ? Vec2{} : it->second;
}

void Material::setTextureOffset(const std::string& prop, Vec2 o) {
    offsets_[prop] = o;
    ++version_;
}

Vec2 Material::textureScale(const std::string& prop) const {
    auto it = scales_.find(prop);
    return it == scales_.end() ? Vec2{1, 1} : it->second;
}

void Material::setTextureScale(const std::string& prop, Vec2 s) {
    scales_[prop] = s;
    ++version_;
}

float Material::number(const std::string& prop, float fallback) const {
    auto it = numbers_.find(prop);
    return it == numbers_.end() ? fallback : it->second;
}

void Material::setNumber(const std::string& prop, float v) {
    numbers_[prop] = v;
    ++version_;
}

// The returned reference is to a cache that is rewritten in place after a change, so copy what
// must outlive the next setter.
const MaterialBlock& Material::block() const {
    // The cached version starts at the largest value, which makes the first call build the block.
    if (blockVersion_ == version_) return block_;
    blockVersion_ = version_;
    block_.color = color("_Color");
    // A missing colour reads as white, which would mean full reflection here, hence the separate
    // test.
    block_.reflect = hasColor("_ReflectColor") ? color("_ReflectColor") : Color::clear();
    block_.texture = texture("_MainTex");
    block_.textureKey = textureKeyOf(block_.texture);
    block_.texOffset = textureOffset("_MainTex");
    block_.texScale = textureScale("_MainTex");
    block_.metallic = std::clamp(number("_Metallic"), 0.0f, 1.0f);
    block_.clearCoat = std::clamp(number("_ClearCoat"), 0.0f, 1.0f);
    block_.glow = std::clamp(number("_Glow"), 0.0f, 4.0f);
    return block_;
}

// The copy takes the version and cached block together, so its cache stays valid, and later
// setters affect just one of the two.
std::shared_ptr<Material> Material::clone() const {
    auto m = std::make_shared<Material>(*this);
    m->name = name + " (Instance)";
    return m;
}

}  // namespace skid
