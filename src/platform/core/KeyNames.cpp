/*
 * Checks key and controller names by exact, case-sensitive comparison and gives accepted names as
 * text. Key names pass through rules for single characters and function keys before a table
 * search. The pad checks and pad name lists read the same tables, so they stay in step, while the
 * key examples are a separate literal to be edited by hand.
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
    // "f" alone was accepted above. "f12" builds 1, then 12, and passes; "f0" and "f13" fail the
    // range. Returning here skips no table entry, as none starts with "f".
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

namespace skid {
namespace {

constexpr std::array<std::string_view, 15> kPadButtons = {
    "a",
    "b",
    "x",
    "y",
    "back",
    "guide",
    "start",
    "leftstick",
    "rightstick",
    "leftshoulder",
    "rightshoulder",
    "dpup",
    "dpdown",
    "dpleft",
    "dpright",
};
constexpr std::array<std::string_view, 6> kPadAxes = {"leftx",  "lefty",       "rightx",
                                                      "righty", "lefttrigger", "righttrigger"};

template <size_t N>
std::string joined(const std::array<std::string_view, N>& names) {
    std::string out;
    // The separator goes in front of each name but the first, giving "leftx, lefty" with no
    // trailing comma.
    for (std::string_view n : names) out += (out.empty() ? "" : ", ") + std::string(n);
    return out;
}

}  // namespace

bool isPadButtonName(std::string_view button) {
    for (std::string_view b : kPadButtons)
        if (b == button) return true;
    return false;
}

bool isPadAxisName(std::string_view axis) {
    for (std::string_view a : kPadAxes)
        if (a == axis) return true;
    return false;
}

std::string padButtonNames() {
    return joined(kPadButtons);
}

const std::array<std::string_view, 6>& padAxes() {
    return kPadAxes;
}

std::string padAxisNames() {
    return joined(kPadAxes);
}

}  // namespace skid
