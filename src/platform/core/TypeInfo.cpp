/*
 * Looks up a component type's operations and fields by name, runs operations with checked
 * arguments and turns values into inspector text. typeInfoOf fills a TypeInfo once and adds it to
 * the registry, which keeps only a pointer. From then on a call needs just a target, a name and a
 * Value.
 */
#include "platform/core/TypeInfo.h"

#include <cstdio>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace skid {

std::string FieldValue::describe() const {
    switch (kind) {
        case Kind::Bool:
            return number != 0 ? "true" : "false";
        case Kind::Text:
            return "\"" + text + "\"";
        case Kind::Enum:
            return text;
        case Kind::Number: {
            char buf[64];
            // Nine significant digits are enough to tell any two floats apart; the float 0.1 shows
            // as 0.100000001.
            std::snprintf(buf, sizeof buf, "%.9g", number);
            return buf;
        }
    }
    return "?";
}

// A later operation of the same name replaces the earlier one in its place, so names stay unique.
void TypeInfo::addOperation(Operation op) {
    for (auto& existing : ops_) {
        if (existing.name == op.name) {
            existing = std::move(op);
            return;
        }
    }
    ops_.push_back(std::move(op));
}

void TypeInfo::addField(Field field) {
    fields_.push_back(std::move(field));
}

// The pointer goes into ops_, so adding another operation may invalidate it.
const Operation* TypeInfo::findOperation(std::string_view name) const {
    for (const auto& op : ops_)
        if (op.name == name) return &op;
    return nullptr;
}

const Field* TypeInfo::findField(std::string_view name) const {
    for (const auto& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

// The target must be of the type this table describes, because the wrappers made by TypeBuilder
// cast it without a check.
bool TypeInfo::invoke(Component& target, std::string_view name, const Value& arg) const {
    const Operation* op = findOperation(name);
    if (!op) {
        logError(name_ + " has no operation \"" + std::string(name) + "\"; add it to " + name_ +
                 "::describe() or fix the name");
        return false;
    }
    Value coerced;
    if (!coerceValue(arg, op->arg, coerced)) {
        logError(name_ + "." + op->name + " takes " + argKindName(op->arg) + ", not " + describeValue(arg));
        return false;
    }
    // Passes the coerced value, since the wrappers read it with std::get, which throws on a
    // different alternative.
    op->call(target, coerced);
    return true;
}

namespace {
// A local static is built on first use, so types can register even during static initialization.
// std::less<> allows lookup by string_view without building a string.
std::map<std::string, const TypeInfo*, std::less<>>& registry() {
    static std::map<std::string, const TypeInfo*, std::less<>> r;
    return r;
}
}  // namespace

// The TypeInfo must stay alive as long as the registry is used; a second type of the same name
// replaces the first.
void TypeRegistry::add(const TypeInfo& type) {
    registry()[type.name()] = &type;
}

const TypeInfo* TypeRegistry::find(std::string_view name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}

// The map keeps its keys sorted, so the result is in name order.
std::vector<const TypeInfo*> TypeRegistry::all() {
    std::vector<const TypeInfo*> out;
    for (auto& [_, t] : registry()) out.push_back(t);
    return out;
}

// %g drops trailing zeros and keeps six significant digits: (1, 0.5) becomes "1 0.5".
FieldValue fieldOf(const Vec2& v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%g %g", v.x, v.y);
    return FieldValue::ofText(buf);
}
FieldValue fieldOf(const Vec3& v) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "%g %g %g", v.x, v.y, v.z);
    return FieldValue::ofText(buf);
}
FieldValue fieldOf(const Color& c) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "%g %g %g %g", c.r, c.g, c.b, c.a);
    return FieldValue::ofText(buf);
}
FieldValue fieldOf(const Handle<SceneObject>& h) {
    SceneObject* o = h.get();
    return FieldValue::ofText(o ? o->name() : "none");
}
// Gives object name and type joined by a colon, so components on one object can be told apart by
// type.
FieldValue fieldOfComponent(const Component* c) {
    return FieldValue::ofText(c ? c->object()->name() + ":" + c->type().name() : "none");
}

}  // namespace skid
