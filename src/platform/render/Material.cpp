#include "platform/render/Material.h"

namespace skid {

Material::Material(std::string n, ShaderKind s) : name(std::move(n)), shader(s) {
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

std::shared_ptr<Material> Material::clone() const {
    auto m = std::make_shared<Material>(*this);
    m->name = name + " (Instance)";
    return m;
}

}  // namespace skid
