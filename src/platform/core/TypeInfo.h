#pragma once
// The per-type table of a component: its operations by name (for delayed calls, button
// bindings, tween callbacks, notifications and the script runner's `call`) and its inspector
// fields (read-only views of its state, for `expect field` and the debug overlay).
#include <charconv>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Value.h"

namespace skid {

class Component;
class SceneObject;

struct Operation {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const Value&)> call;
};

// A field as the inspector shows it.
struct FieldValue {
    enum class Kind { Number, Bool, Text, Enum };
    Kind kind = Kind::Number;
    double number = 0;  // numbers, bools (0/1) and enum values
    std::string text;   // texts and enum names

    static FieldValue ofNumber(double v) { return {Kind::Number, v, {}}; }
    static FieldValue ofBool(bool v) { return {Kind::Bool, v ? 1.0 : 0.0, {}}; }
    static FieldValue ofText(std::string v) { return {Kind::Text, 0, std::move(v)}; }
    static FieldValue ofEnum(int v, std::string name) { return {Kind::Enum, double(v), std::move(name)}; }
    std::string describe() const;
};

struct Field {
    std::string name;
    bool isStatic = false;
    std::function<FieldValue(const Component*)> get;  // null component for static fields
};

class TypeInfo {
public:
    explicit TypeInfo(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    void addOperation(Operation op);
    void addField(Field field);
    const Operation* findOperation(std::string_view name) const;
    const Field* findField(std::string_view name) const;
    const std::vector<Operation>& operations() const { return ops_; }
    const std::vector<Field>& fields() const { return fields_; }

    // The type's own idea of its live instance (its static instance reference), if it has one.
    std::function<Component*()> liveInstance;

    // Runs the named operation on `target` with `arg` coerced to the operation's kind.
    // False (and a logged error) when there is no such operation or the argument does not fit.
    bool invoke(Component& target, std::string_view op, const Value& arg = {}) const;

private:
    std::string name_;
    std::vector<Operation> ops_;
    std::vector<Field> fields_;
};

// Every component type by name; filled as types are first described.
class TypeRegistry {
public:
    static void add(const TypeInfo& type);
    static const TypeInfo* find(std::string_view name);
    static std::vector<const TypeInfo*> all();
};

template <class T>
const TypeInfo& typeInfoOf();

// How the inspector shows values that are not plain numbers, texts or enums.
FieldValue fieldOf(const Vec2& v);
FieldValue fieldOf(const Vec3& v);
FieldValue fieldOf(const Color& v);
FieldValue fieldOf(const Handle<SceneObject>& h);
FieldValue fieldOfComponent(const Component* c);
template <class T>
FieldValue fieldOf(const Handle<T>& h) {
    return fieldOfComponent(h.get());
}
template <class T>
FieldValue fieldOf(const std::vector<T>& v);

// Helps a component type describe itself:
//   static void describe(TypeBuilder<MenuHandler>& t) {
//       t.op("PlayBtnClicked", &MenuHandler::PlayBtnClicked);
//       t.field("isTesting", &MenuHandler::isTesting);
//   }
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    TypeBuilder& op(const char* name, void (T::*fn)()) {
        return add(name, ArgKind::None, [fn](T& t, const Value&) { (t.*fn)(); });
    }
    TypeBuilder& op(const char* name, void (T::*fn)(int)) {
        return add(name, ArgKind::Int, [fn](T& t, const Value& v) { (t.*fn)(std::get<int>(v)); });
    }
    TypeBuilder& op(const char* name, void (T::*fn)(float)) {
        return add(name, ArgKind::Float, [fn](T& t, const Value& v) { (t.*fn)(std::get<float>(v)); });
    }
    TypeBuilder& op(const char* name, void (T::*fn)(const std::string&)) {
        return add(name, ArgKind::Text, [fn](T& t, const Value& v) { (t.*fn)(std::get<std::string>(v)); });
    }
    TypeBuilder& op(const char* name, void (T::*fn)(std::string)) {
        return add(name, ArgKind::Text, [fn](T& t, const Value& v) { (t.*fn)(std::get<std::string>(v)); });
    }
    TypeBuilder& op(const char* name, void (T::*fn)(Vec2)) {
        return add(name, ArgKind::Vec2, [fn](T& t, const Value& v) { (t.*fn)(std::get<Vec2>(v)); });
    }
    TypeBuilder& op(const char* name, void (T::*fn)(Vec3)) {
        return add(name, ArgKind::Vec3, [fn](T& t, const Value& v) { (t.*fn)(std::get<Vec3>(v)); });
    }
    TypeBuilder& op(const char* name, void (T::*fn)(Color)) {
        return add(name, ArgKind::Color, [fn](T& t, const Value& v) { (t.*fn)(std::get<Color>(v)); });
    }
    // Operations that return a value (the value is dropped, as a button would drop it).
    template <class R>
    TypeBuilder& op(const char* name, R (T::*fn)()) {
        return add(name, ArgKind::None, [fn](T& t, const Value&) { (void)(t.*fn)(); });
    }
    TypeBuilder& op(const char* name, ArgKind kind, std::function<void(T&, const Value&)> fn) {
        return add(name, kind, std::move(fn));
    }

    template <class F, class C>
    TypeBuilder& field(const char* name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>, "a field of another type");
        info_.addField({name, false,
                        [member](const Component* c) { return toField(static_cast<const T*>(c)->*member); }});
        return *this;
    }
    TypeBuilder& field(const char* name, std::function<FieldValue(const T&)> get) {
        info_.addField({name, false, [get](const Component* c) { return get(*static_cast<const T*>(c)); }});
        return *this;
    }
    template <class E, class C>
    TypeBuilder& enumField(const char* name, E C::*member, std::vector<std::string> names) {
        static_assert(std::is_base_of_v<C, T>, "a field of another type");
        info_.addField({name, false, [member, names](const Component* c) {
                            return enumValue(static_cast<int>(static_cast<const T*>(c)->*member), names);
                        }});
        return *this;
    }
    template <class F>
    TypeBuilder& staticField(const char* name, F* variable) {
        info_.addField({name, true, [variable](const Component*) { return toField(*variable); }});
        return *this;
    }
    TypeBuilder& staticField(const char* name, std::function<FieldValue()> get) {
        info_.addField({name, true, [get](const Component*) { return get(); }});
        return *this;
    }
    template <class E>
    TypeBuilder& staticEnumField(const char* name, E* variable, std::vector<std::string> names) {
        info_.addField({name, true, [variable, names](const Component*) {
                            return enumValue(static_cast<int>(*variable), names);
                        }});
        return *this;
    }
    // The static instance reference that `call` and `expect field` use.
    TypeBuilder& instance(Handle<T>* handle) {
        info_.liveInstance = [handle]() -> Component* { return handle->get(); };
        return *this;
    }

    static FieldValue enumValue(int v, const std::vector<std::string>& names) {
        std::string n = v >= 0 && static_cast<size_t>(v) < names.size() ? names[static_cast<size_t>(v)]
                                                                        : std::to_string(v);
        return FieldValue::ofEnum(v, n);
    }

    template <class F>
    static FieldValue toField(const F& v) {
        if constexpr (std::is_same_v<F, bool>) {
            return FieldValue::ofBool(v);
        } else if constexpr (std::is_arithmetic_v<F>) {
            return FieldValue::ofNumber(static_cast<double>(v));
        } else if constexpr (std::is_enum_v<F>) {
            return FieldValue::ofNumber(static_cast<double>(static_cast<long long>(v)));
        } else if constexpr (std::is_convertible_v<F, std::string>) {
            return FieldValue::ofText(std::string(v));
        } else {
            return fieldOf(v);  // found by argument-dependent lookup: handles, vectors, arrays
        }
    }

private:
    TypeBuilder& add(const char* name, ArgKind kind, std::function<void(T&, const Value&)> fn) {
        info_.addOperation({name, kind, [fn](Component& c, const Value& v) { fn(static_cast<T&>(c), v); }});
        return *this;
    }
    TypeInfo& info_;
};

template <class T>
FieldValue fieldOf(const std::vector<T>& v) {
    std::string s;
    for (size_t i = 0; i < v.size(); ++i) {
        if (i) s += ' ';
        if constexpr (std::is_floating_point_v<T>) {
            char buf[32];
            auto r = std::to_chars(buf, buf + sizeof buf, static_cast<T>(v[i]));  // shortest round trip
            s.append(buf, r.ptr);
        } else {
            s += TypeBuilder<Component>::toField(static_cast<T>(v[i])).describe();
        }
    }
    return FieldValue::ofText(s);
}

// Describes T once, on first use, and registers it by name.
template <class T>
const TypeInfo& typeInfoOf() {
    struct Holder {
        TypeInfo info{T::typeName()};
        Holder() {
            TypeBuilder<T> b(info);
            T::describe(b);
            TypeRegistry::add(info);
        }
    };
    static const Holder holder;
    return holder.info;
}

}  // namespace skid
