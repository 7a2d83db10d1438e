#pragma once
// GPU textures by name, from the TextureLibrary (made ahead by a TextureBaker once baking has
// started, else on first use), else from assets/textures/NAME.png; an unknown name gets plain
// white and one log line. Every level is uploaded as made on the processor.
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/Pixels.h"
#include "platform/render/TextureBaker.h"
#include "platform/render/gl/GlApi.h"

namespace skid {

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
    // The bound 2D texture, a render target: filtered linearly, clamped at its edges.
    static void filterLinearClamped();
    // Blend between mip levels (trilinear), or read the nearest level only: half the texel
    // reads, which a software renderer pays for on every pixel. For every texture, made or to come.
    void setTrilinear(bool on);

    // Takes a copy of `lib` and makes its textures ahead on a thread, those in `first` before
    // the rest and one asked for at once before all, kept in the cache file at `cachePath` under
    // `key` (no cache when the path is empty).
    void startBaking(const TextureLibrary& lib, std::string cachePath, std::string key,
                     const std::vector<std::string>& first = {});
    // Uploads textures the baker has ready until `budgetMs` have passed (at least one).
    void uploadReady(double budgetMs);
    const TextureBaker* baker() const { return baker_.get(); }

private:
    GLuint upload(const std::vector<Pixels>& levels, bool repeat);
    struct Entry {
        GLuint id = 0;
        int w = 0, h = 0;
    };
    std::string assetsDir_;
    TextureLibrary library_;  // the attached engine's, as it was when baking started
    std::unordered_map<std::string, Entry> textures_;
    GLuint white_ = 0;
    bool trilinear_ = true;
    std::unique_ptr<TextureBaker> baker_;
    size_t bakedNames_ = 0;  // the library's size when the baker started
};

}  // namespace skid
