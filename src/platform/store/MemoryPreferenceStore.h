#pragma once
// A map-backed PreferenceStore for unit tests and as the stand-in before the app sets
// its store. Nothing outlives the object.
#include <map>

#include "platform/store/PreferenceStore.h"

namespace skid {

class MemoryPreferenceStore : public PreferenceStore {
public:
    bool hasKey(const std::string& key) override;
    int32_t getInt(const std::string& key, int32_t fallback = 0) override;
    float getFloat(const std::string& key, float fallback = 0.0f) override;
    std::string getString(const std::string& key, const std::string& fallback = "") override;
    std::vector<PrefEntry> entries() override;

    // While set, every write fails as a full disk would: logged, false, nothing changed.
    void setFailWrites(bool fail) { failWrites_ = fail; }

private:
    const PrefEntry* find(const std::string& key, PrefType type, bool& present) const;
    bool write(const std::string& key, const Value& value) override;

    std::map<std::string, PrefEntry> entries_;
    bool failWrites_ = false;
};

}  // namespace skid
