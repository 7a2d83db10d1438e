#pragma once
// The argument an operation by name takes: nothing, or one int, float, text, 2-vector,
// 3-vector or colour.
#include <string>
#include <variant>

#include "platform/core/Math.h"

namespace skid {

enum class ArgKind { None, Int, Float, Text, Vec2, Vec3, Color };

using Value = std::variant<std::monostate, int, float, std::string, Vec2, Vec3, Color>;

const char* argKindName(ArgKind kind);
ArgKind kindOf(const Value& value);

// Converts a value to the kind an operation takes; ints and floats convert into each other.
// False when the value cannot be taken as that kind.
bool coerceValue(const Value& in, ArgKind kind, Value& out);

// Parses a script or data text as the given kind ("3", "0.5", "\"text\"" or text, "1 2", "1 2 3",
// "r g b [a]"). False when the text is not of that kind.
bool parseValue(const std::string& text, ArgKind kind, Value& out);

std::string describeValue(const Value& value);

}  // namespace skid
