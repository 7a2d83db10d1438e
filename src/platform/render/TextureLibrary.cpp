/*
 * Runs named generators from a map kept once per engine. Results are not stored: each make() calls
 * the generator again, and an exception from it passes to the caller. Names come out in sorted
 * order.
 */
#include "platform/render/TextureLibrary.h"

#include "platform/core/Engine.h"

namespace skid {
namespace {

struct TextureLibraryService {
    explicit TextureLibraryService(Engine&) {}
    TextureLibrary library;
};

}  // namespace

TextureLibrary& textureLibrary(Engine& e) {
    return e.subsystem<TextureLibraryService>().library;
}

bool TextureLibrary::make(const std::string& name, Pixels& out) const {
    auto it = generators_.find(name);
    if (it == generators_.end()) return false;
    out = it->second();
    return true;
}

std::vector<std::string> TextureLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [n, g] : generators_) out.push_back(n);
    return out;
}

}  // namespace skid
