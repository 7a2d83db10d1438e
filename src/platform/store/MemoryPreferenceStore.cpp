/*
 * Keeps preferences in a map sorted by key. The typed getters share find(), which tells a missing
 * key from one of another type, and the base class's setters end in write().
 */
#include "platform/store/MemoryPreferenceStore.h"

#include "platform/core/Log.h"

namespace skid {

// Null has two meanings, which `present` separates: no such key, or a key held under another type.
const PrefEntry* MemoryPreferenceStore::find(const std::string& key, PrefType type, bool& present) const {
    auto it = entries_.find(key);
    present = it != entries_.end();
    return present && it->second.type == type ? &it->second : nullptr;
}

bool MemoryPreferenceStore::hasKey(const std::string& key) {
    return entries_.count(key) != 0;
}

int32_t MemoryPreferenceStore::getInt(const std::string& key, int32_t fallback) {
    bool present = false;
    const PrefEntry* e = find(key, PrefType::Int, present);
    // A key holding the float 2.5 gives 0 here; only a missing key gives the fallback.
    return e != nullptr ? e->intValue : present ? 0 : fallback;
}

float MemoryPreferenceStore::getFloat(const std::string& key, float fallback) {
    bool present = false;
    const PrefEntry* e = find(key, PrefType::Float, present);
    return e != nullptr ? e->floatValue : present ? 0.0f : fallback;
}

std::string MemoryPreferenceStore::getString(const std::string& key, const std::string& fallback) {
    bool present = false;
    const PrefEntry* e = find(key, PrefType::Text, present);
    return e != nullptr ? e->textValue : present ? std::string() : fallback;
}

bool MemoryPreferenceStore::write(const std::string& key, const Value& value) {
    if (failWrites_) {
        logError("could not save preference '" + key + "': the in-memory store is set to fail writes");
        return false;
    }
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        // The key is copied in once, at the first set; assign() leaves it alone, so later sets
        // reuse the entry.
        it = entries_.emplace(key, PrefEntry{}).first;
        it->second.key = key;
    }
    assign(it->second, value);
    return true;
}

std::vector<PrefEntry> MemoryPreferenceStore::entries() {
    std::vector<PrefEntry> out;
    out.reserve(entries_.size());
    for (const auto& [key, entry] : entries_) out.push_back(entry);
    return out;
}

}  // namespace skid
