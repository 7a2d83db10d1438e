#include "platform/store/PreferenceStore.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/store/MemoryPreferenceStore.h"

namespace skid {
namespace {

PreferenceStore* g_current = nullptr;

// Stands in until the app sets its store, and lives as long as the process so that
// code running after the store is cleared still has somewhere to read and write.
PreferenceStore& fallbackStore() {
    static MemoryPreferenceStore* store = new MemoryPreferenceStore();
    return *store;
}

}  // namespace

const char* prefTypeName(PrefType type) {
    switch (type) {
        case PrefType::Int:
            return "int";
        case PrefType::Float:
            return "float";
        case PrefType::Text:
            return "text";
    }
    return "?";
}

bool PreferenceStore::setInt(const std::string& key, int32_t value) {
    return write(key, Value{PrefType::Int, value, 0.0f, nullptr});
}

bool PreferenceStore::setFloat(const std::string& key, float value) {
    // SQLite stores NaN as NULL, which the table refuses; every store refuses it, saying why.
    if (std::isnan(value)) {
        logError("could not save preference '" + key + "': NaN is not a storable float");
        return false;
    }
    return write(key, Value{PrefType::Float, 0, value, nullptr});
}

bool PreferenceStore::setString(const std::string& key, const std::string& value) {
    return write(key, Value{PrefType::Text, 0, 0.0f, &value});
}

void PreferenceStore::assign(PrefEntry& entry, const Value& value) {
    entry.type = value.type;
    entry.intValue = value.type == PrefType::Int ? value.intValue : 0;
    entry.floatValue = value.type == PrefType::Float ? value.floatValue : 0.0f;
    if (value.text)
        entry.textValue.assign(*value.text);
    else
        entry.textValue.clear();
    entry.unfit.clear();
}

PreferenceStore& Prefs::store() {
    return g_current != nullptr ? *g_current : fallbackStore();
}

void Prefs::set(PreferenceStore* store) {
    g_current = store;
}

Prefs::Scope::Scope(PreferenceStore& store) : previous_(g_current) {
    g_current = &store;
}

Prefs::Scope::~Scope() {
    g_current = previous_;
}

}  // namespace skid
