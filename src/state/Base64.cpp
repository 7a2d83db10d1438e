/*
 * Converts bytes to padded text and back, three bytes to four characters at a time. Both
 * directions rest on one alphabet: the reverse table is built from it at compile time, so the two
 * can't disagree.
 */
#include "state/Base64.h"

#include <array>

namespace skid {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> makeValues() {
    std::array<int8_t, 256> values{};
    // -1 marks a character outside the alphabet, "=" included.
    values.fill(-1);
    for (int i = 0; i < 64; ++i) values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    return values;
}
constexpr std::array<int8_t, 256> kValues = makeValues();

}  // namespace

std::string Base64::encode(const std::vector<uint8_t>& bytes) {
    // Filled with "=" up front, so the tail below writes only its digits. Four bytes give (4 + 2)
    // / 3 * 4 = 8 characters, the last two left as padding.
    std::string out((bytes.size() + 2) / 3 * 4, '=');
    char* o = out.data();
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3, o += 4) {
        uint32_t n = uint32_t{bytes[i]} << 16 | uint32_t{bytes[i + 1]} << 8 | bytes[i + 2];
        // n has at most 24 bits, so this shift leaves six and needs no mask.
        o[0] = kAlphabet[n >> 18];
        o[1] = kAlphabet[(n >> 12) & 63];
        o[2] = kAlphabet[(n >> 6) & 63];
        o[3] = kAlphabet[n & 63];
    }
    size_t rest = bytes.size() - i;
    if (rest > 0) {
        uint32_t n = uint32_t{bytes[i]} << 16 | (rest == 2 ? uint32_t{bytes[i + 1]} << 8 : 0);
        o[0] = kAlphabet[n >> 18];
        o[1] = kAlphabet[(n >> 12) & 63];
        if (rest == 2) o[2] = kAlphabet[(n >> 6) & 63];
    }
    return out;
}

std::optional<std::vector<uint8_t>> Base64::decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    std::vector<uint8_t> out(text.size() / 4 * 3 - padding);
    size_t at = 0;
    for (size_t i = 0; i < text.size(); i += 4) {
        size_t digits = i + 4 == text.size() ? 4 - padding : 4;
        uint32_t n = 0;
        for (size_t j = 0; j < 4; ++j) {
            // Padding places in the last group count as zero bits; an "=" anywhere else looks up
            // -1 and fails the decode.
            int v = j < digits ? kValues[static_cast<unsigned char>(text[i + j])] : 0;
            if (v < 0) return std::nullopt;
            n = n << 6 | static_cast<uint32_t>(v);
        }
        out[at++] = static_cast<uint8_t>(n >> 16);
        if (digits > 2) out[at++] = static_cast<uint8_t>(n >> 8);
        if (digits > 3) out[at++] = static_cast<uint8_t>(n);
    }
    return out;
}

}  // namespace skid
