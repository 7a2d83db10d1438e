#pragma once
// Makes the library's textures on a thread of its own while the game runs: from the cache
// file where it holds them, else by their generators, each with its smaller levels. The window
// uploads what is ready between frames and waits only for a texture it must draw at once,
// which jumps the queue. When it had to make any, it writes the cache anew. Owned by the
// window's GlTextures; its thread is joined when it is destroyed. It works from its own copy
// of the library, so the engine that filled it may go first.
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/Pixels.h"
#include "platform/render/TextureLibrary.h"

namespace skid {

class TextureBaker {
public:
    struct Baked {
        std::vector<Pixels> levels;  // level 0 (the picture) first, down to 1x1
    };
    // Starts on every name the library has, those in `first` (the ones the first frame draws)
    // before the rest; an empty cache path keeps no cache.
    TextureBaker(TextureLibrary lib, std::string cachePath, std::string key,
                 const std::vector<std::string>& first = {});
    ~TextureBaker();
    TextureBaker(const TextureBaker&) = delete;
    TextureBaker& operator=(const TextureBaker&) = delete;

    // The named texture, waiting for it if it is not made yet; null for a name the library
    // does not have, or one already taken.
    std::shared_ptr<const Baked> take(const std::string& name);
    // A texture that is ready and not taken yet, with its name; null when none is.
    std::shared_ptr<const Baked> takeReady(std::string& name);
    // Every texture is made (and the cache written where it had to be).
    bool finished() const;
    int madeFromCache() const;
    int madeByGenerator() const;

private:
    void run();
    std::shared_ptr<Baked> bake(const std::string& name, class TextureCache* cache, bool& generated);

    const TextureLibrary lib_;
    std::string cachePath_, key_;
    mutable std::mutex m_;
    std::condition_variable cv_;
    std::deque<std::string> queue_;                              // still to make, next first
    std::map<std::string, std::shared_ptr<const Baked>> ready_;  // made, not taken
    std::set<std::string> known_;                                // every name it makes
    std::set<std::string> taken_;
    std::string working_;  // the name being made now
    bool stop_ = false, finished_ = false;
    int fromCache_ = 0, fromGenerator_ = 0;
    std::thread thread_;
};

}  // namespace skid
