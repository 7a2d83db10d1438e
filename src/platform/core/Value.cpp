/*
 * Moves the single argument of a named operation between text, the Value variant and a wanted
 * kind. kindOf turns the variant's position into an ArgKind, and coerceValue and describeValue
 * branch on that before they read the stored alternative. parseValue starts from text plus a
 * wanted kind, with parseFloats splitting vectors and colours into numbers. Nothing is kept
 * between calls, and input that does not fit is reported by a false return.
 */
#include "platform/core/Value.h"

#include <charconv>
#include <cstdio>
#include <sstream>
#include <vector>

namespace skid {

const char* argKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "none";
        case ArgKind::Int:
            return "int";
        case ArgKind::Float:
            return "float";
        case ArgKind::Text:
            return "text";
        case ArgKind::Vec2:
            return "vec2";
        case ArgKind::Vec3:
            return "vec3";
        case ArgKind::Color:
            return "colour";
    }
    return "?";
}

// The case numbers are positions in the Value variant, so reordering or inserting an alternative
// there means changing this switch too.
ArgKind kindOf(const Value& v) {
    switch (v.index()) {
        case 0:
            return ArgKind::None;
        case 1:
            return ArgKind::Int;
        case 2:
            return ArgKind::Float;
        case 3:
            return ArgKind::Text;
        case 4:
            return ArgKind::Vec2;
        case 5:
            return ArgKind::Vec3;
        default:
            return ArgKind::Color;
    }
}

bool coerceValue(const Value& in, ArgKind kind, Value& out) {
    ArgKind have = kindOf(in);
    if (have == kind) {
        out = in;
        return true;
    }
    if (kind == ArgKind::None) {
        out = std::monostate{};
        return true;  // an operation without an argument ignores what a binding carries
    }
    // Ints beyond 24 bits round to the nearest float: 16777217 becomes 16777216.
    if (kind == ArgKind::Float && have == ArgKind::Int) {
        out = static_cast<float>(std::get<int>(in));
        return true;
    }
    if (kind == ArgKind::Int && have == ArgKind::Float) {
        float f = std::get<float>(in);
        // Casting a float outside int's range is undefined, so the range is tested first. The
        // negated form also turns away NaN, and the upper bound is exclusive because 2147483647
        // has no exact float.
        if (!(f >= -2147483648.0f && f < 2147483648.0f)) return false;
        // The cast drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
        out = static_cast<int>(f);
        return true;
    }
    return false;
}

namespace {

bool parseFloats(const std::string& text, std::vector<float>& out) {
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        float f = 0;
        auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), f);
        // from_chars stops at the first character it cannot use, so the end pointer must be
        // checked as well, or "1.5x" would pass as 1.5.
        if (ec != std::errc() || p != word.data() + word.size()) return false;
        out.push_back(f);
    }
    return true;
}

}  // namespace

bool parseValue(const std::string& text, ArgKind kind, Value& out) {
    switch (kind) {
        case ArgKind::None:
            out = std::monostate{};
            return text.empty();
        case ArgKind::Int: {
            int v = 0;
            auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            // The whole text must be the number: "3.5", " 3" and an out-of-range value all fail,
            // and out keeps its old value.
            if (ec != std::errc() || p != text.data() + text.size()) return false;
            out = v;
            return true;
        }
        case ArgKind::Float: {
            float v = 0;
            auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            if (ec != std::errc() || p != text.data() + text.size()) return false;
            out = v;
            return true;
        }
        case ArgKind::Text:
            // The size test stops a lone quote from counting as both the opening and the closing
            // one.
            if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
                out = text.substr(1, text.size() - 2);
            else
                out = text;
            return true;
        case ArgKind::Vec2:
        case ArgKind::Vec3:
        case ArgKind::Color: {
            std::vector<float> f;
            if (!parseFloats(text, f)) return false;
            // The count of numbers must fit the kind: "1 2 3" fails as Vec2 but is a Color with
            // alpha 1.
            if (kind == ArgKind::Vec2 && f.size() == 2)
                out = Vec2{f[0], f[1]};
            else if (kind == ArgKind::Vec3 && f.size() == 3)
                out = Vec3{f[0], f[1], f[2]};
            else if (kind == ArgKind::Color && (f.size() == 3 || f.size() == 4))
                out = Color{f[0], f[1], f[2], f.size() == 4 ? f[3] : 1.0f};
            else
                return false;
            return true;
        }
    }
    return false;
}

std::string describeValue(const Value& v) {
    char buf[128];
    switch (kindOf(v)) {
        case ArgKind::None:
            return "nothing";
        case ArgKind::Int:
            return std::to_string(std::get<int>(v));
        case ArgKind::Float:
            // %g keeps six significant digits, so the text is for reading and may not parse back
            // to the same float.
            std::snprintf(buf, sizeof buf, "%g", std::get<float>(v));
            return buf;
        case ArgKind::Text:
            return "\"" + std::get<std::string>(v) + "\"";
        case ArgKind::Vec2: {
            auto p = std::get<Vec2>(v);
            std::snprintf(buf, sizeof buf, "(%g, %g)", p.x, p.y);
            return buf;
        }
        case ArgKind::Vec3: {
            auto p = std::get<Vec3>(v);
            std::snprintf(buf, sizeof buf, "(%g, %g, %g)", p.x, p.y, p.z);
            return buf;
        }
        case ArgKind::Color: {
            auto c = std::get<Color>(v);
            std::snprintf(buf, sizeof buf, "rgba(%g, %g, %g, %g)", c.r, c.g, c.b, c.a);
            return buf;
        }
    }
    return "?";
}

}  // namespace skid
