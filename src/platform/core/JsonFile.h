#pragma once
// Reads JSON data files: the content tables, the engine's own files (the notification
// schedule). Nesting is limited before a tree is built, and every field is read through a
// typed accessor, so a damaged file gives one DataError that names the file, the field and
// what was expected, instead of a crash or an error from deep inside the JSON library:
//
//     JsonFile f = JsonFile::load(path);
//     JsonValue root = f.root();
//     int n = root.field<int>("count");
//     std::string t = root.optionalField<std::string>("title", "Untitled");
//     for (JsonValue car : root.array("cars")) car.field<float>("price");
//
//     -> DataError "path/cars.json: field "cars[3].price": expected number, got string"
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace skid {

// A data file that cannot be read as its reader expects. what() is one line.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One value inside a JsonFile, with where it sits ("cars[3].shape"). A view: it must not
// outlive the JsonFile it came from.
class JsonValue {
public:
    JsonValue(const nlohmann::json& value, std::shared_ptr<const std::string> file, std::string path);

    // This value as T: bool, int, int64_t, float, double or std::string; anything else,
    // or an int out of range, throws.
    template <typename T>
    T as() const;
    // The member `key` of this object as T; throws when this is not an object, or the
    // member is missing or of another type.
    template <typename T>
    T field(const std::string& key) const {
        return at(key).as<T>();
    }
    // As field(), but a missing member gives `fallback`. A member of the wrong type still throws.
    template <typename T>
    T optionalField(const std::string& key, T fallback) const {
        return has(key) ? at(key).as<T>() : fallback;
    }

    // The same with a range: a value outside lo..hi throws.
    template <typename T>
    T field(const std::string& key, T lo, T hi) const {
        return inRange(at(key), lo, hi);
    }
    template <typename T>
    T optionalField(const std::string& key, T fallback, T lo, T hi) const {
        return has(key) ? inRange(at(key), lo, hi) : fallback;
    }

    // A member naming one of `names`: its value; a missing member gives `fallback`, any other
    // word throws, listing the names.
    template <typename E>
    E optionalChoice(const std::string& key, E fallback,
                     std::initializer_list<std::pair<std::string_view, E>> names) const {
        if (!has(key)) return fallback;
        const std::string word = field<std::string>(key);
        std::vector<std::string_view> all;
        for (const auto& [name, value] : names) {
            if (word == name) return value;
            all.push_back(name);
        }
        at(key).notOneOf(all, word);
    }

    bool has(const std::string& key) const;                      // throws when this is not an object
    JsonValue at(const std::string& key) const;                  // the member, of any type; required
    JsonValue object(const std::string& key) const;              // a required member that is an object
    std::vector<JsonValue> array(const std::string& key) const;  // a required member that is an array
    std::vector<JsonValue> items() const;                        // this value's elements; it must be an array
    // This object's members in file order; it must be an object.
    std::vector<std::pair<std::string, JsonValue>> members() const;

    bool isObject() const { return value_->is_object(); }
    bool isArray() const { return value_->is_array(); }
    const nlohmann::json& raw() const { return *value_; }
    const std::string& file() const { return *file_; }
    // "cars[3].shape"; empty for the top level.
    const std::string& path() const { return path_; }

    // Throws DataError "FILE: field "PATH": WHAT" (or "FILE: WHAT" at the top level), for
    // checks the types do not cover, such as ranges.
    [[noreturn]] void fail(const std::string& what) const;
    // Throws "expected EXPECTED, got <this value's type>".
    [[noreturn]] void expected(const std::string& expected) const;

private:
    template <typename T>
    static T inRange(const JsonValue& v, T lo, T hi) {
        T x = v.as<T>();
        if (!(x >= lo && x <= hi)) v.outOfRange(double(lo), double(hi), double(x));
        return x;
    }
    [[noreturn]] void outOfRange(double lo, double hi, double value) const;
    [[noreturn]] void notOneOf(const std::vector<std::string_view>& names, const std::string& word) const;

    const nlohmann::json* value_;
    std::shared_ptr<const std::string> file_;
    std::string path_;
};

class JsonFile {
public:
    // Deeper nesting than any of our tables needs; a deeper file is damaged.
    static constexpr int kMaxDepth = 64;

    // Reads and parses the file; throws DataError when it is missing, unreadable, not
    // JSON or nested deeper than kMaxDepth.
    static JsonFile load(const std::string& path);
    // The same for text in hand; `name` stands for the file in messages.
    static JsonFile parse(const std::string& text, const std::string& name);

    JsonValue root() const { return JsonValue(*json_, name_, ""); }
    const std::string& name() const { return *name_; }

private:
    JsonFile(std::shared_ptr<const std::string> name, std::unique_ptr<nlohmann::json> json)
        : name_(std::move(name)), json_(std::move(json)) {}

    std::shared_ptr<const std::string> name_;
    std::unique_ptr<nlohmann::json> json_;  // on the heap: values keep pointing into it when the file moves
};

template <>
bool JsonValue::as<bool>() const;
template <>
int JsonValue::as<int>() const;
template <>
int64_t JsonValue::as<int64_t>() const;
template <>
float JsonValue::as<float>() const;
template <>
double JsonValue::as<double>() const;
template <>
std::string JsonValue::as<std::string>() const;

}  // namespace skid
