/*
 * Offers each component to every list; a list keeps those of its type.
 */
#include "platform/core/ComponentRegistry.h"

namespace skid {

void ComponentRegistry::enabled(Component* c) {
    for (auto& [type, list] : lists_) list->add(c);
}

void ComponentRegistry::disabled(Component* c) {
    for (auto& [type, list] : lists_) list->remove(c);
}

}  // namespace skid
