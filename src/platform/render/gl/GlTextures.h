#pragma once
// GPU textures by name, made on first use from the TextureLibrary, else from
// assets/textures/NAME.png; an unknown name gets plain white and one log line.
#include <set>
#include <string>
#include <unordered_map>

#include "platform/render/gl/GlApi.h"

namespace skid {

struct Pixels;

class GlTextures {
public:
    explicit GlTextures(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}
    ~GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    // The texture of that name (0 for an empty name).
    GLuint get(const std::string& name);
    // Size of a texture made by get(); {0, 0} when unknown.
    std::pair<int, int> size(const std::string& name) const;
    GLuint white();

private:
    GLuint upload(const Pixels& p, bool repeat);
    struct Entry {
        GLuint id = 0;
        int w = 0, h = 0;
    };
    std::string assetsDir_;
    std::unordered_map<std::string, Entry> textures_;
    GLuint white_ = 0;
};

}  // namespace skid
