#pragma once
// Textures by name, made in code: the game adds a generator per texture (surfaces for
// materials' "_MainTex", sprites and pictures for UI images) to its engine's library at
// set-up. The window face takes a copy when it attaches, makes them ahead on a thread of its
// own (TextureBaker) and uploads them; a name not added here is looked for as
// assets/textures/NAME.png.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/render/Pixels.h"

namespace skid {

class Engine;

class TextureLibrary {
public:
    using Generator = std::function<Pixels()>;

    bool has(const std::string& name) const { return generators_.count(name) != 0; }
    // Makes the named texture; false for an unknown name.
    bool make(const std::string& name, Pixels& out) const;
    std::vector<std::string> names() const;

    // Before the window attaches: from then on a thread of the window's makes the textures.
    // A generator must not touch shared state, as it runs on that thread.
    void add(std::string name, Generator g) { generators_[std::move(name)] = std::move(g); }

private:
    std::map<std::string, Generator> generators_;
};

// The engine's library, made on first use; the game fills it before a window attaches.
TextureLibrary& textureLibrary(Engine& e);

}  // namespace skid
