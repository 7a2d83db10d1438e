/*
 * Turns texture names into GL textures and keeps the results in textures_, so that a name is made
 * once. get() tries that map, the baker, the library and a PNG file in turn, and falls back on one
 * shared white texture. uploadReady() fills the same map ahead of need with what the baker has
 * ready, within a time budget. Both send their pixels through upload(), which takes the whole list
 * of mip levels.
 */
#include "platform/render/gl/GlTextures.h"

#include <stb_image.h>

#include <chrono>

#include "platform/core/Log.h"
#include "platform/render/MipChain.h"
#include "platform/render/TextureLibrary.h"

namespace skid {

void GlTextures::filterLinearClamped() {
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

namespace {

// The smaller levels are computed before `p` is moved from; the full image goes in front, so that
// an index in the list is also the GL mip level.
std::vector<Pixels> withLevels(Pixels p) {
    std::vector<Pixels> levels = mipLevels(p);
    levels.insert(levels.begin(), std::move(p));
    return levels;
}

double msSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

}  // namespace

GlTextures::~GlTextures() {
    if (!gl::DeleteTextures) return;
    // Names that were not found share white_, which is left to the last step so that it is deleted
    // once.
    for (auto& [n, e] : textures_)
        if (e.id && e.id != white_) gl::DeleteTextures(1, &e.id);
    if (white_) gl::DeleteTextures(1, &white_);
}

// Leaves the new texture bound. `levels` must not be empty, or the maximum level would come out as
// -1.
GLuint GlTextures::upload(const std::vector<Pixels>& levels, bool repeat) {
    GLuint id = 0;
    gl::GenTextures(1, &id);
    gl::BindTexture(GL_TEXTURE_2D, id);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    for (size_t i = 0; i < levels.size(); ++i)
        gl::TexImage2D(GL_TEXTURE_2D, GLint(i), GL_RGBA8, levels[i].width, levels[i].height, 0, GL_RGBA,
                       GL_UNSIGNED_BYTE, levels[i].rgba.data());
    // Names the last level there is, as GL would otherwise expect a chain down to 1x1 and treat a
    // shorter one as incomplete: three levels give 2.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, GLint(levels.size()) - 1);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                      trilinear_ ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return id;
}

// Changes the textures already made; upload() reads trilinear_ for those still to come. Leaves no
// 2D texture bound.
void GlTextures::setTrilinear(bool on) {
    if (on == trilinear_) return;
    trilinear_ = on;
    const GLint filter = on ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
    auto set = [&](GLuint id) {
        gl::BindTexture(GL_TEXTURE_2D, id);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    };
    for (const auto& [name, e] : textures_)
        if (e.id) set(e.id);
    if (white_) set(white_);
    gl::BindTexture(GL_TEXTURE_2D, 0);
}

GLuint GlTextures::white() {
    if (!white_) {
        Pixels p(4, 4);
        for (auto& b : p.rgba) b = 255;
        white_ = upload(withLevels(std::move(p)), true);
    }
    return white_;
}

GLuint GlTextures::get(const std::string& name) {
    if (name.empty()) return 0;
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second.id;
    if (baker_)
        if (auto baked = baker_->take(name)) {
            const Pixels& p = baked->levels.front();
            return (textures_[name] = {upload(baked->levels, true), p.width, p.height}).id;
        }
    Pixels p;
    bool made = library_.make(name, p);
    if (!made) {
        std::string path = assetsDir_ + "/textures/" + name + ".png";
        int w = 0, h = 0, n = 0;
        // The last argument makes stb_image deliver four channels whatever the file has, which the
        // copy of w * h * 4 bytes relies on.
        if (stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4)) {
            p = Pixels(w, h);
            std::copy(data, data + size_t(w) * size_t(h) * 4, p.rgba.begin());
            stbi_image_free(data);
            made = true;
        }
    }
    Entry e;
    if (made && p.width > 0 && p.height > 0) {
        // The size is noted before the pixels are moved away.
        e = {0, p.width, p.height};
        e.id = upload(withLevels(std::move(p)), true);
    } else {
        logWarning("texture \"" + name + "\" is neither made in code nor in " + assetsDir_ +
                   "/textures; it draws plain white");
        // Stored like any other entry, so the search and the warning happen once per name, and
        // size() gives 4 by 4.
        e = {white(), 4, 4};
    }
    textures_[name] = e;
    return e.id;
}

void GlTextures::startBaking(const TextureLibrary& lib, std::string cachePath, std::string key,
                             const std::vector<std::string>& first) {
    // Once per library: again only when it has grown since (an engine with more textures
    // attached) and the last baker is done with it.
    const size_t names = lib.names().size();
    // A call turned away leaves bakedNames_ alone, so a later one still sees the growth: with 40
    // names baked and 55 now, a new baker starts once the old one has finished.
    if (baker_ && (names == bakedNames_ || !baker_->finished())) return;
    bakedNames_ = names;
    library_ = lib;
    baker_ = std::make_unique<TextureBaker>(lib, std::move(cachePath), std::move(key), first);
}

void GlTextures::uploadReady(double budgetMs) {
    if (!baker_) return;
    auto start = std::chrono::steady_clock::now();
    std::string name;
    while (auto baked = baker_->takeReady(name)) {
        // get() may have made this texture meanwhile; storing another would lose the id of the
        // first, so the baked levels are dropped.
        if (!textures_.count(name)) {
            const Pixels& p = baked->levels.front();
            textures_[name] = {upload(baked->levels, true), p.width, p.height};
        }
        // Checked after the work, so a budget of 0 still handles one texture a call, and a large
        // one can overrun the budget.
        if (msSince(start) >= budgetMs) break;
    }
}

std::pair<int, int> GlTextures::size(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? std::pair{0, 0} : std::pair{it->second.w, it->second.h};
}

}  // namespace skid
