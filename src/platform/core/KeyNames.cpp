/*
 * Tests a string against the accepted key names in three stages: one lower-case letter or digit,
 * then an f-key, then a fixed list of the rest. Matching is exact, so upper case fails.
 */
#include "platform/core/KeyNames.h"

#include <array>

namespace skid {
namespace {

constexpr std::array<std::string_view, 24> kNamed = {
    "up",        "down",   "left",       "right",       "space",     "return",     "escape",   "tab",
    "backspace", "delete", "left shift", "right shift", "left ctrl", "right ctrl", "left alt", "right alt",
    "home",      "end",    "page up",    "page down",   "insert",    "-",          "=",        ",",
};

}  // namespace

bool isKeyName(std::string_view key) {
    if (key.size() == 1) {
        char c = key[0];
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    }
    // "f" alone has already passed as a letter. "f12" gives n = 1 * 10 + 2 = 12 and passes, "f13"
    // fails the range.
    if (key.size() >= 2 && key.size() <= 3 && key[0] == 'f') {
        int n = 0;
        for (char c : key.substr(1)) {
            if (c < '0' || c > '9') return false;
            n = n * 10 + (c - '0');
        }
        return n >= 1 && n <= 12;
    }
    for (std::string_view k : kNamed)
        if (k == key) return true;
    return false;
}

std::string keyNameExamples() {
    return "up, down, left, right, space, return, escape, a-z, 0-9, f1-f12, \"left shift\"";
}

}  // namespace skid
