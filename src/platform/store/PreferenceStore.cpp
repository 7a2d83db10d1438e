#include "platform/store/PreferenceStore.h"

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
