#include "platform/render/gl/GlTextures.h"

#include <stb_image.h>

#include "platform/core/Log.h"
#include "platform/render/Pixels.h"
#include "platform/render/TextureLibrary.h"

namespace skid {

GlTextures::~GlTextures() {
    if (!gl::DeleteTextures) return;
    for (auto& [n, e] : textures_)
        if (e.id && e.id != white_) gl::DeleteTextures(1, &e.id);
    if (white_) gl::DeleteTextures(1, &white_);
}

GLuint GlTextures::upload(const Pixels& p, bool repeat) {
    GLuint id = 0;
    gl::GenTextures(1, &id);
    gl::BindTexture(GL_TEXTURE_2D, id);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, p.width, p.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   p.rgba.data());
    gl::GenerateMipmap(GL_TEXTURE_2D);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return id;
}

GLuint GlTextures::white() {
    if (!white_) {
        Pixels p(4, 4);
        for (auto& b : p.rgba) b = 255;
        white_ = upload(p, true);
    }
    return white_;
}

GLuint GlTextures::get(const std::string& name) {
    if (name.empty()) return 0;
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second.id;
    Pixels p;
    bool made = TextureLibrary::instance().make(name, p);
    if (!made) {
        std::string path = assetsDir_ + "/textures/" + name + ".png";
        int w = 0, h = 0, n = 0;
        if (stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4)) {
            p = Pixels(w, h);
            std::copy(data, data + size_t(w) * size_t(h) * 4, p.rgba.begin());
            stbi_image_free(data);
            made = true;
        }
    }
    Entry e;
    if (made && p.width > 0 && p.height > 0) {
        e = {upload(p, true), p.width, p.height};
    } else {
        logWarning("texture \"" + name + "\" is neither made in code nor in " + assetsDir_ +
                   "/textures; it draws plain white");
        e = {white(), 4, 4};
    }
    textures_[name] = e;
    return e.id;
}

std::pair<int, int> GlTextures::size(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? std::pair{0, 0} : std::pair{it->second.w, it->second.h};
}

}  // namespace skid
