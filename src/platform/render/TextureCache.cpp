/*
 * Keeps finished pictures in one binary file: magic, key, count, an index of names, sizes, offsets
 * and checksums, then the raw pixels in index order. The constructor reads and checks just the
 * index; read() later fetches one picture and verifies its checksum. write() is separate from any
 * open cache and builds a whole new file. The writer and readIndex() must agree on the order and
 * width of each field, and numbers are stored in the machine's own byte order.
 */
#include "platform/render/TextureCache.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"

namespace skid {

namespace {

// The last byte counts the file's versions; an earlier version's file is out of date, not damaged.
constexpr char kMagic[8] = {'S', 'K', 'I', 'D', 'T', 'E', 'X', '2'};
// Bounds on what a file may claim, tested before memory is sized from it. The largest picture
// allowed is 8192 x 8192 x 4 = 268435456 bytes.
constexpr uint32_t kMaxSide = 8192;
constexpr uint32_t kMaxName = 256;
constexpr uint32_t kMaxKey = 1024;
constexpr uint32_t kMaxCount = 100000;

template <class T>
bool get(std::istream& in, T& v) {
    // Copies raw bytes, so T must be a plain number type. A short read gives false.
    return bool(in.read(reinterpret_cast<char*>(&v), sizeof v));
}
bool getText(std::istream& in, std::string& s, uint32_t max) {
    uint32_t n = 0;
    // The length is tested before the resize, so a damaged one cannot ask for gigabytes.
    if (!get(in, n) || n > max) return false;
    s.resize(n);
    return n == 0 || bool(in.read(s.data(), std::streamsize(n)));
}
template <class T>
void put(std::ostream& out, const T& v) {
    out.write(reinterpret_cast<const char*>(&v), sizeof v);
}
void putText(std::ostream& out, const std::string& s) {
    put(out, uint32_t(s.size()));
    out.write(s.data(), std::streamsize(s.size()));
}

}  // namespace

uint64_t TextureCache::checksum(const uint8_t* data, size_t size) {
    // FNV-1a over 8-byte words, then the bytes left: a byte at a time cost the first frame
    // 8 ms of waiting for a picture the size of the window.
    uint64_t h = 1469598103934665603ull;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t w;
        // Copied because data + i need not be aligned for a 64-bit read. For 20 bytes this loop
        // takes two words and the next one the last four bytes.
        std::memcpy(&w, data + i, 8);
        h = (h ^ w) * 1099511628211ull;
    }
    for (; i < size; ++i) h = (h ^ data[i]) * 1099511628211ull;
    return h;
}

TextureCache::TextureCache(std::string path, std::string key) : path_(std::move(path)), key_(std::move(key)) {
    readIndex();
}

void TextureCache::reject(const std::string& why) {
    logWarning("the texture cache " + path_ + " " + why +
               "; the textures are made again and the file rewritten");
    // With the index empty every read() answers false, so the caller makes the textures itself.
    index_.clear();
    in_.close();
}

void TextureCache::readIndex() {
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) return;
    const uint64_t fileSize = std::filesystem::file_size(path_, ec);
    if (ec) return;
    in_.open(path_, std::ios::binary);
    if (!in_) return;
    char magic[8] = {};
    if (!in_.read(magic, 8)) return reject("is not one");
    if (std::memcmp(magic, kMagic, 7) == 0 && magic[7] != kMagic[7]) {  // another version's
        in_.close();
        return;
    }
    if (std::memcmp(magic, kMagic, 8) != 0) return reject("is not one");
    std::string key;
    if (!getText(in_, key, kMaxKey)) return reject("is damaged (its header)");
    if (key != key_) {  // another build made it: not damage, just out of date
        in_.close();
        return;
    }
    uint32_t count = 0;
    if (!get(in_, count) || count > kMaxCount) return reject("is damaged (its count)");
    for (uint32_t i = 0; i < count; ++i) {
        std::string name;
        uint32_t w = 0, h = 0;
        Entry e;
        if (!getText(in_, name, kMaxName) || !get(in_, w) || !get(in_, h) || !get(in_, e.offset) ||
            !get(in_, e.sum))
            return reject("is damaged (its index)");
        if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return reject("is damaged (a picture's size)");
        const uint64_t bytes = uint64_t(w) * h * 4;
        // Subtracting after the offset test avoids a sum that could wrap round. In a file of 1000
        // bytes, a picture of 256 bytes at offset 900 fails, as only 100 are left.
        if (e.offset > fileSize || bytes > fileSize - e.offset) return reject("is damaged (it is cut short)");
        e.width = int(w);
        e.height = int(h);
        // If a name occurs twice, the later entry wins.
        index_[name] = e;
    }
}

bool TextureCache::read(const std::string& name, Pixels& out) {
    auto it = index_.find(name);
    if (it == index_.end() || !in_.is_open()) return false;
    const Entry& e = it->second;
    Pixels p(e.width, e.height);
    // A short read leaves the stream in a failed state, which would make the reads of all later
    // pictures fail too.
    in_.clear();
    in_.seekg(std::streamoff(e.offset));
    if (!in_.read(reinterpret_cast<char*>(p.rgba.data()), std::streamsize(p.rgba.size())) ||
        checksum(p.rgba.data(), p.rgba.size()) != e.sum) {
        logWarning("the texture cache " + path_ + " holds a damaged \"" + name + "\"; it is made again");
        // Forgotten, so has() turns false and the same bytes are not tried again.
        index_.erase(it);
        return false;
    }
    // The caller's picture is touched only here, after the checksum has matched.
    out = std::move(p);
    return true;
}

bool TextureCache::write(const std::string& path, const std::string& key, const std::vector<Item>& given) {
    std::vector<Item> items;
    // Leaves out what readIndex() would refuse, because one such entry would get the whole file
    // rejected at the next start.
    for (const Item& it : given)
        if (it.pixels && it.pixels->width > 0 && it.pixels->height > 0 && it.pixels->width <= int(kMaxSide) &&
            it.pixels->height <= int(kMaxSide) && it.name.size() <= kMaxName &&
            it.pixels->rgba.size() == size_t(it.pixels->width) * size_t(it.pixels->height) * 4)
            items.push_back(it);
    // A name of its own per process, so two games starting at once do not write into one file.
    const std::string temp = path + ".new-" + std::to_string(::getpid());
    {
        // The cache folder may not exist yet on a new account.
        std::error_code made;
        // An error here is ignored, as the open below fails in turn and reports it.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), made);
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            logWarning("cannot write the texture cache " + temp + "; the textures are made again next start");
            return false;
        }
        out.write(kMagic, 8);
        putText(out, key);
        put(out, uint32_t(items.size()));
        // Pixels start after the header and the index. With a key of 5 characters the header takes
        // 8 + 4 + 5 + 4 = 21 bytes; a single picture named "road" adds 4 + 4 + 24 = 32, so its
        // pixels start at 53.
        uint64_t offset = 8 + 4 + key.size() + 4;
        for (const Item& it : items) offset += 4 + it.name.size() + 4 + 4 + 8 + 8;
        for (const Item& it : items) {
            putText(out, it.name);
            put(out, uint32_t(it.pixels->width));
            put(out, uint32_t(it.pixels->height));
            put(out, offset);
            put(out, checksum(it.pixels->rgba.data(), it.pixels->rgba.size()));
            offset += it.pixels->rgba.size();
        }
        for (const Item& it : items)
            out.write(reinterpret_cast<const char*>(it.pixels->rgba.data()),
                      std::streamsize(it.pixels->rgba.size()));
        // Pushes out buffered bytes first, so that a full disk shows in the test below.
        out.flush();
        if (!out) {
            out.close();
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            logWarning("cannot write the texture cache " + temp +
                       " (is the disk full?); the textures are made again next start");
            return false;
        }
    }
    std::error_code ec;
    // The stream was closed at the end of the block above, so the file is complete. It lies beside
    // its target, which keeps the rename within one folder.
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        logWarning("cannot put the texture cache in place at " + path +
                   "; the textures are made again next start");
        return false;
    }
    return true;
}

}  // namespace skid
