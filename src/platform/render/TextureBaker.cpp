/*
 * Bakes textures on one worker thread: the constructor fills a queue, run() empties it into a map
 * of ready results, and take() or takeReady() moves each result out once. One mutex guards the
 * queue, results, counts and flags, but baking happens outside it, so a caller can reorder the
 * queue meanwhile. When the queue runs out, the worker rewrites the cache file if a texture had to
 * be generated.
 */
#include "platform/render/TextureBaker.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"
#include "platform/render/MipChain.h"
#include "platform/render/TextureCache.h"
#include "platform/render/TextureLibrary.h"

namespace skid {

TextureBaker::TextureBaker(TextureLibrary lib, std::string cachePath, std::string key,
                           const std::vector<std::string>& first)
    : lib_(std::move(lib)), cachePath_(std::move(cachePath)), key_(std::move(key)) {
    for (const std::string& n : lib_.names()) known_.insert(n);
    std::set<std::string> early;
    for (const std::string& n : first)
        if (known_.count(n) && early.insert(n).second) queue_.push_back(n);
    for (const std::string& n : lib_.names())
        if (!early.count(n)) queue_.push_back(n);
    // Started last, once the queue is full: a worker that found it empty would end at once.
    thread_ = std::thread([this] { run(); });
}

TextureBaker::~TextureBaker() {
    {
        std::lock_guard lock(m_);
        // Set under the lock, so a waiting take() cannot test its condition just before the change
        // and then miss the notify.
        stop_ = true;
    }
    cv_.notify_all();
    // Waits for the texture in hand, or for the cache file if that is being written.
    thread_.join();
}

std::shared_ptr<TextureBaker::Baked> TextureBaker::bake(const std::string& name, TextureCache* cache,
                                                        bool& generated) {
    auto b = std::make_shared<Baked>();
    Pixels base;
    generated = false;
    if (!cache || !cache->read(name, base)) {
        try {
            if (!lib_.make(name, base)) return nullptr;
        } catch (const std::exception& e) {
            logError("texture \"" + name + "\" could not be made (" + e.what() + "); it draws plain white");
            return nullptr;
        }
        // The signs are tested before the casts, which would turn a negative side into a huge one.
        // A 256 x 256 picture must hold exactly 262144 bytes.
        if (base.width <= 0 || base.height <= 0 ||
            base.rgba.size() != size_t(base.width) * size_t(base.height) * 4)
            return nullptr;
        // Left false for a texture that fails, so a broken generator alone does not cause a
        // rewrite at every start.
        generated = true;
    }
    std::vector<Pixels> smaller = mipLevels(base);
    b->levels.reserve(smaller.size() + 1);
    b->levels.push_back(std::move(base));
    for (Pixels& p : smaller) b->levels.push_back(std::move(p));
    return b;
}

void TextureBaker::run() {
    std::unique_ptr<TextureCache> cache;
    if (!cachePath_.empty()) cache = std::make_unique<TextureCache>(cachePath_, key_);
    std::vector<std::pair<std::string, std::shared_ptr<const Baked>>> all;  // for the cache file
    bool stale = false;  // the file lacks a texture, or holds a damaged one
    while (true) {
        std::string name;
        {
            std::lock_guard lock(m_);
            // Leaves without writing the cache, which would otherwise be replaced by one holding
            // only the textures made so far.
            if (stop_) return;
            if (queue_.empty()) break;
            name = queue_.front();
            queue_.pop_front();
            working_ = name;
        }
        bool generated = false;
        std::shared_ptr<const Baked> b = bake(name, cache.get(), generated);
        stale = stale || generated;
        {
            std::lock_guard lock(m_);
            working_.clear();
            if (b) ++(generated ? fromGenerator_ : fromCache_);
            ready_[name] = b;  // null for a texture that could not be made: take() stops waiting
        }
        cv_.notify_all();
        // This second owner keeps the pixels alive for the cache file after a taker has dropped
        // its own.
        if (b) all.emplace_back(name, b);
    }
    if (stale && !cachePath_.empty()) {
        cache.reset();  // the file is replaced under its own name
        std::vector<TextureCache::Item> items;
        for (const auto& [n, b] : all) items.push_back({n, &b->levels.front()});
        TextureCache::write(cachePath_, key_, items);
    }
    std::lock_guard lock(m_);
    // Comes after the write, so true also means the file has been dealt with; a stop leaves it
    // false.
    finished_ = true;
}

std::shared_ptr<const TextureBaker::Baked> TextureBaker::take(const std::string& name) {
    std::unique_lock lock(m_);
    // Such a name would never turn up in ready_, and the wait below would last until the baker
    // stops.
    if (!known_.count(name) || taken_.count(name)) return nullptr;
    // Next in line, unless it is being made already.
    auto q = std::find(queue_.begin(), queue_.end(), name);
    if (q != queue_.end()) {
        queue_.erase(q);
        queue_.push_front(name);
    }
    cv_.wait(lock, [&] { return ready_.count(name) != 0 || stop_; });
    auto it = ready_.find(name);
    if (it == ready_.end()) return nullptr;
    std::shared_ptr<const Baked> b = std::move(it->second);
    ready_.erase(it);
    taken_.insert(name);
    return b;
}

std::shared_ptr<const TextureBaker::Baked> TextureBaker::takeReady(std::string& name) {
    std::lock_guard lock(m_);
    // Passes over textures that could not be made, marking them taken, so null means that nothing
    // usable is ready.
    while (!ready_.empty()) {
        auto it = ready_.begin();
        name = it->first;
        std::shared_ptr<const Baked> b = std::move(it->second);
        ready_.erase(it);
        taken_.insert(name);
        if (b) return b;
    }
    return nullptr;
}

bool TextureBaker::finished() const {
    std::lock_guard lock(m_);
    return finished_;
}

int TextureBaker::madeFromCache() const {
    std::lock_guard lock(m_);
    return fromCache_;
}

int TextureBaker::madeByGenerator() const {
    std::lock_guard lock(m_);
    return fromGenerator_;
}

}  // namespace skid
