#pragma once
// Textures by name, made in code: surfaces for materials ("_MainTex": "checker", "asphalt",
// "lanes", "grass", ...), sprites for UI images ("coin", "gem", "lock", "star", ...) and the
// UI's pictures ("splash", "backdrop", the mode cards' "road" and "traffic"). The
// window face uploads them on first use; a name not made here is looked for as
// assets/textures/NAME.png.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/render/Pixels.h"

namespace skid {

class TextureLibrary {
public:
    using Generator = std::function<Pixels()>;

    // The library of every procedural texture.
    static const TextureLibrary& instance();

    bool has(const std::string& name) const { return generators_.count(name) != 0; }
    // Makes the named texture; false for an unknown name.
    bool make(const std::string& name, Pixels& out) const;
    std::vector<std::string> names() const;

    void add(std::string name, Generator g) { generators_[std::move(name)] = std::move(g); }

private:
    std::map<std::string, Generator> generators_;
};

// Each defined in its own file; called once to fill the library.
void addSurfaceTextures(TextureLibrary& lib);
void addIconSprites(TextureLibrary& lib);
void addArtSprites(TextureLibrary& lib);

}  // namespace skid
