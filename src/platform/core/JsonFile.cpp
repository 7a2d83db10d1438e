/*
 * Reads JSON text and gives checked access to it, turning bad input into a DataError that says
 * where the trouble is. Loading passes the text to parse, which walks it once to check syntax and
 * depth and only then builds the tree. JsonValue is a view of one node in that tree that also
 * carries the file name and the path walked so far. Each step down extends the path, and the typed
 * reads check the node's type before converting it.
 */
#include "platform/core/JsonFile.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>

namespace skid {
namespace {

using nlohmann::json;

const char* typeName(const json& v) {
    switch (v.type()) {
        case json::value_t::object:
            return "object";
        case json::value_t::array:
            return "array";
        case json::value_t::string:
            return "string";
        case json::value_t::boolean:
            return "boolean";
        case json::value_t::null:
            return "null";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float:
            return "number";
        default:
            return "something else";
    }
}

// 0.05 rather than 0.050000.
std::string shortNumber(double v) {
    // Keeps six significant digits, so 1234567 prints as 1.23457e+06; even the longest such text
    // fits the buffer.
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", v);
    return text;
}

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest says it.
std::string plainMessage(const std::string& what) {
    if (what.starts_with("[json.exception.")) {
        size_t end = what.find("] ");
        if (end != std::string::npos) return what.substr(end + 2);
    }
    return what;
}

// Counts nesting without building anything, so a file of a hundred thousand nested arrays
// is refused before any recursive code (copying, comparing) can overflow the stack on it.
class DepthCheck : public nlohmann::json_sax<json> {
public:
    // Tells a depth refusal from a syntax error: both make sax_parse return false, but only the
    // latter fills in the error text.
    bool tooDeep = false;
    std::string error;

    // In these callbacks true lets the parser go on and false stops it.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return enter(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return leave(); }
    bool start_array(std::size_t) override { return enter(); }
    bool end_array() override { return leave(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        error = plainMessage(ex.what());
        return false;
    }

private:
    bool enter() {
        // Counts the container before comparing, so exactly kMaxDepth open levels pass and the
        // next is refused. Siblings don't add up, because leaving one takes its level off again.
        if (++depth_ <= JsonFile::kMaxDepth) return true;
        tooDeep = true;
        return false;
    }
    bool leave() {
        --depth_;
        return true;
    }
    int depth_ = 0;
};

}  // namespace

// Keeps a pointer to the node, not a copy, so the tree must outlive every view into it.
JsonValue::JsonValue(const json& value, std::shared_ptr<const std::string> file, std::string path)
    : value_(&value), file_(std::move(file)), path_(std::move(path)) {}

// Always throws, and the checks in the other methods rely on that: the code after them assumes the
// test passed. An empty path means the root, where there is no field to name.
void JsonValue::fail(const std::string& what) const {
    if (path_.empty()) throw DataError(*file_ + ": " + what);
    throw DataError(*file_ + ": field \"" + path_ + "\": " + what);
}

void JsonValue::expected(const std::string& expected) const {
    fail("expected " + expected + ", got " + typeName(*value_));
}

void JsonValue::notOneOf(const std::vector<std::string_view>& names, const std::string& word) const {
    std::string list;
    for (size_t i = 0; i < names.size(); ++i) {
        // Three names a, b, c read as "a", "b" or "c": only the last gets the "or".
        if (i > 0) list += i + 1 == names.size() ? " or " : ", ";
        list += "\"" + std::string(names[i]) + "\"";
    }
    fail("expected " + list + ", not \"" + word + "\"");
}

void JsonValue::outOfRange(double lo, double hi, double value) const {
    fail("expected a number from " + shortNumber(lo) + " to " + shortNumber(hi) + ", got " +
         shortNumber(value));
}

bool JsonValue::has(const std::string& key) const {
    if (!value_->is_object()) expected("object");
    // A key whose value is null still counts as present.
    return value_->contains(key);
}

JsonValue JsonValue::at(const std::string& key) const {
    std::string path = path_.empty() ? key : path_ + "." + key;
    if (!value_->is_object()) expected("object");
    auto it = value_->find(key);
    // The temporary view carries the missing key's path, so the message names that field and not
    // its parent; its node is merely the parent's, which fail never looks at.
    if (it == value_->end()) JsonValue(*value_, file_, path).fail("missing");
    return JsonValue(*it, file_, std::move(path));
}

JsonValue JsonValue::object(const std::string& key) const {
    JsonValue v = at(key);
    if (!v.isObject()) v.expected("object");
    return v;
}

std::vector<JsonValue> JsonValue::array(const std::string& key) const {
    return at(key).items();
}

std::vector<JsonValue> JsonValue::items() const {
    if (!value_->is_array()) expected("array");
    std::vector<JsonValue> out;
    out.reserve(value_->size());
    // Element 2 of "wheels" gets the path "wheels[2]", so an error inside a list points at its
    // entry.
    for (size_t i = 0; i < value_->size(); ++i)
        out.emplace_back((*value_)[i], file_, path_ + "[" + std::to_string(i) + "]");
    return out;
}

std::vector<std::pair<std::string, JsonValue>> JsonValue::members() const {
    if (!value_->is_object()) expected("object");
    std::vector<std::pair<std::string, JsonValue>> out;
    // The default json object is a sorted map, so members come out in key order, not in the order
    // of the text.
    for (const auto& [key, value] : value_->items())
        out.emplace_back(key, JsonValue(value, file_, path_.empty() ? key : path_ + "." + key));
    return out;
}

template <>
bool JsonValue::as<bool>() const {
    if (!value_->is_boolean()) expected("true or false");
    return value_->get<bool>();
}

template <>
int64_t JsonValue::as<int64_t>() const {
    // The parser stores non-negative integers as unsigned, so they are tested first:
    // 9223372036854775808 would not fit in int64_t and must be refused before the cast.
    if (value_->is_number_unsigned()) {
        if (value_->get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
            fail("the whole number is too large");
        return int64_t(value_->get<uint64_t>());
    }
    // A number written as 3.0 is stored as floating point and is refused here, although its value
    // is whole.
    if (!value_->is_number_integer()) expected("whole number");
    return value_->get<int64_t>();
}

template <>
int JsonValue::as<int>() const {
    // Reads the wide type first so the range test sees the real value: 3000000000 is reported, not
    // wrapped.
    int64_t v = as<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        fail("expected a whole number from -2147483648 to 2147483647, got " + std::to_string(v));
    return int(v);
}

template <>
double JsonValue::as<double>() const {
    // Whole numbers are accepted too, so 5 reads as 5.0.
    if (!value_->is_number()) expected("number");
    return value_->get<double>();
}

template <>
float JsonValue::as<float>() const {
    double v = as<double>();
    // Must come before the cast, since converting a double beyond float's range is undefined; 1e39
    // fails here.
    if (std::fabs(v) > double(std::numeric_limits<float>::max())) fail("the number is too large");
    return float(v);
}

template <>
std::string JsonValue::as<std::string>() const {
    if (!value_->is_string()) expected("string");
    return value_->get<std::string>();
}

JsonFile JsonFile::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataError(path + ": cannot be read (missing, or no permission)");
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file gets past this test and is refused by parse as invalid JSON.
    if (in.bad()) throw DataError(path + ": reading failed");
    return parse(text.str(), path);
}

JsonFile JsonFile::parse(const std::string& text, const std::string& name) {
    DepthCheck check;
    if (!json::sax_parse(text, &check)) {
        if (check.tooDeep)
            throw DataError(name + ": nested deeper than " + std::to_string(kMaxDepth) + " levels");
        throw DataError(name + ": not valid JSON: " + check.error);
    }
    // The tree lives on the heap, so handing over the pointer leaves every node's address
    // unchanged.
    auto tree = std::make_unique<json>();
    try {
        *tree = json::parse(text);
    } catch (const json::exception& e) {
        throw DataError(name + ": not valid JSON: " + plainMessage(e.what()));
    }
    return JsonFile(std::make_shared<const std::string>(name), std::move(tree));
}

}  // namespace skid
