#pragma once
// A file of textures made earlier, so a start need not make them again: level 0 of each
// picture by name, each with a checksum, under a key that names the code that made them (the
// build). A file that is missing, foreign, made by another build or damaged counts as empty
// and is written anew; a damaged picture in it reads as missing. What it holds can change how
// a picture looks, never what the game does.
#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/render/Pixels.h"

namespace skid {

class TextureCache {
public:
    // Reads the file's index; `key` must match the one it was written under.
    TextureCache(std::string path, std::string key);

    const std::string& path() const { return path_; }
    bool has(const std::string& name) const { return index_.count(name) != 0; }
    size_t size() const { return index_.size(); }
    // The picture of that name; false for a name it does not hold or whose bytes are damaged.
    bool read(const std::string& name, Pixels& out);

    struct Item {
        std::string name;
        const Pixels* pixels;
    };
    // Writes the whole file anew (beside it, then renamed over it, so a reader never sees half
    // a file); false, with a log line, when it cannot.
    static bool write(const std::string& path, const std::string& key, const std::vector<Item>& items);

    static uint64_t checksum(const uint8_t* data, size_t size);

private:
    struct Entry {
        int width = 0, height = 0;
        uint64_t offset = 0, sum = 0;
    };
    void readIndex();
    void reject(const std::string& why);
    std::string path_, key_;
    std::ifstream in_;
    std::map<std::string, Entry> index_;
};

}  // namespace skid
