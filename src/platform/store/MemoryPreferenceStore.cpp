/*
 * Keeps preferences in a sorted map and answers reads the way the SQLite store does. The typed
 * setters build a whole entry and pass it to write(), the one place that changes the map or
 * refuses. The typed getters go through find(), which tells a missing key from one of another
 * type.
 */
#include "platform/store/MemoryPreferenceStore.h"

#include <cmath>

#include "platform/core/Log.h"

namespace skid {

// Gives the entry only when the type matches. With a null result, `present` says why: false for a
// missing key, true for a key of another type.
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
    // With "a" stored as text, getInt("a", 7) gives 0, while a missing "b" gives 7.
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

bool MemoryPreferenceStore::write(PrefEntry entry) {
    if (failWrites_) {
        logError("could not save preference '" + entry.key + "': the in-memory store is set to fail writes");
        return false;
    }
    // The key needs its own copy because the entry is moved into the slot it names. The old entry
    // is replaced whole, so a set can also change a key's type.
    std::string key = entry.key;
    entries_[key] = std::move(entry);
    return true;
}

bool MemoryPreferenceStore::setInt(const std::string& key, int32_t value) {
    PrefEntry e;
    e.key = key;
    e.type = PrefType::Int;
    e.intValue = value;
    return write(std::move(e));
}

bool MemoryPreferenceStore::setFloat(const std::string& key, float value) {
    // The SQLite store cannot hold NaN (it becomes NULL); refuse it here too so both agree.
    if (std::isnan(value)) {
        logError("could not save preference '" + key + "': NaN is not a storable float");
        return false;
    }
    PrefEntry e;
    e.key = key;
    e.type = PrefType::Float;
    e.floatValue = value;
    return write(std::move(e));
}

bool MemoryPreferenceStore::setString(const std::string& key, const std::string& value) {
    PrefEntry e;
    e.key = key;
    e.type = PrefType::Text;
    e.textValue = value;
    return write(std::move(e));
}

std::vector<PrefEntry> MemoryPreferenceStore::entries() {
    std::vector<PrefEntry> out;
    out.reserve(entries_.size());
    // The map iterates in key order, which gives the sorted result the interface promises.
    for (const auto& [key, entry] : entries_) out.push_back(entry);
    return out;
}

}  // namespace skid
