#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks), as the saved
// arrays are stored.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skid {

class Base64 {
public:
    static std::string encode(const std::vector<uint8_t>& bytes);
    // Empty optional for anything but canonical padded Base64: a length not a multiple
    // of four, a character outside the alphabet, or "=" anywhere but at the end.
    static std::optional<std::vector<uint8_t>> decode(std::string_view text);
};

}  // namespace skid
