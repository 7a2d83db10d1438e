/*
 * Turns binding text and data into action sources, and keeps the current bindings and axis tunings
 * beside a copy of their defaults. loadDefaults() builds both sets locally and hands them to
 * setDefaults() at the end, so an error thrown on the way leaves the map as it was. bind() changes
 * the current side alone, which isDefault() compares with the defaults and resetToDefaults()
 * overwrites. write() and read() carry sources through the text form that ActionSource::text() and
 * parse() share.
 */
#include "platform/core/ActionMap.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/core/JsonFile.h"
#include "platform/core/KeyNames.h"

namespace skid {
namespace {

std::string upper(std::string s) {
    // The cast matters: toupper() is undefined for a negative char other than EOF.
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Lives as long as the program, so defaultsOf() can return a reference to it for an unknown
// action.
const std::vector<ActionSource> kNone;

}  // namespace

// parse() must be able to read this back, so prefixes and the trailing sign change in both places
// or not at all. Axis leftx with sign -1 gives "axis:leftx-".
std::string ActionSource::text() const {
    switch (kind) {
        case Kind::Key:
            return "key:" + name;
        case Kind::Button:
            return "pad:" + name;
        case Kind::Axis:
            return "axis:" + name + (sign < 0 ? "-" : "+");
    }
    return {};
}

std::string ActionSource::label() const {
    switch (kind) {
        case Kind::Key:
            return upper(name);
        case Kind::Button: {
            static const std::map<std::string, std::string, std::less<>> names = {
                {"dpup", "D-PAD UP"},       {"dpdown", "D-PAD DOWN"},   {"dpleft", "D-PAD LEFT"},
                {"dpright", "D-PAD RIGHT"}, {"leftshoulder", "PAD LB"}, {"rightshoulder", "PAD RB"},
                {"leftstick", "PAD L3"},    {"rightstick", "PAD R3"},
            };
            auto it = names.find(name);
            return it == names.end() ? "PAD " + upper(name) : it->second;
        }
        case Kind::Axis: {
            std::string n = padAxisLabel(name);
            // A trigger's label leaves the sign off: lefttrigger reads "LT", while leftx with sign
            // -1 reads "L STICK X-".
            if (name.find("trigger") != std::string::npos) return n;
            return n + (sign < 0 ? "-" : "+");
        }
    }
    return {};
}

std::optional<ActionSource> ActionSource::parse(std::string_view text) {
    auto colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    std::string_view kind = text.substr(0, colon), name = text.substr(colon + 1);
    ActionSource s;
    if (kind == "key" && isKeyName(name)) {
        s.kind = Kind::Key;
    } else if (kind == "pad" && isPadButtonName(name)) {
        s.kind = Kind::Button;
    } else if (kind == "axis" && name.size() > 1 && (name.back() == '-' || name.back() == '+') &&
               isPadAxisName(name.substr(0, name.size() - 1))) {
        s.kind = Kind::Axis;
        // The last character becomes the sign and is then cut from the name: "axis:leftx-" gives
        // name "leftx" and sign -1.
        s.sign = name.back() == '-' ? -1 : 1;
        name.remove_suffix(1);
    } else {
        return std::nullopt;
    }
    s.name = std::string(name);
    return s;
}

std::string padAxisLabel(std::string_view axis) {
    static const std::map<std::string, std::string, std::less<>> names = {
        {"leftx", "L STICK X"},  {"lefty", "L STICK Y"}, {"rightx", "R STICK X"},
        {"righty", "R STICK Y"}, {"lefttrigger", "LT"},  {"righttrigger", "RT"},
    };
    auto it = names.find(axis);
    return it == names.end() ? upper(std::string(axis)) : it->second;
}

AxisTuning AxisTuning::clamped(const AxisTuning& fallback) const {
    // The finite test comes first because std::clamp would let NaN through. A dead zone of 2
    // becomes 0.95, while an infinite one takes the fallback's value, which is not clamped itself.
    auto within = [](float v, float otherwise, Range r) {
        return std::isfinite(v) ? std::clamp(v, r.low, r.high) : otherwise;
    };
    return {within(deadZone, fallback.deadZone, kDeadZone), within(gain, fallback.gain, kGain),
            within(curve, fallback.curve, kCurve)};
}

float AxisTuning::apply(float raw) const {
    // A dead zone of 1 or more leaves no travel, and exactly 1 would divide by zero below.
    if (!(raw > deadZone) || deadZone >= 1) return 0;  // NaN too
    // Rescales the travel left after the dead zone to 0..1, so strength starts from 0 at its edge.
    // With dead zone 0.15, raw 0.575 gives 0.425 / 0.85 = 0.5; curve 2 makes that 0.25, and gain
    // 1.5 makes it 0.375.
    float t = std::min(1.0f, (raw - deadZone) / (1 - deadZone));
    return std::clamp(std::pow(t, std::max(0.1f, curve)) * gain, 0.0f, 1.0f);
}

void ActionMap::loadDefaults(const JsonValue& root) {
    std::map<std::string, AxisTuning> axes;
    if (root.has("axes")) {
        for (const auto& [name, a] : root.object("axes").members()) {
            if (!isPadAxisName(name))
                a.fail("unknown controller axis \"" + name + "\"; axes are " + padAxisNames());
            // A field the data leaves out keeps the struct's own default.
            AxisTuning t;
            using R = AxisTuning;
            t.deadZone = a.optionalField("deadzone", t.deadZone, R::kDeadZone.low, R::kDeadZone.high);
            t.gain = a.optionalField("gain", t.gain, R::kGain.low, R::kGain.high);
            t.curve = a.optionalField("curve", t.curve, R::kCurve.low, R::kCurve.high);
            axes[name] = t;
        }
    }
    std::vector<ActionBinding> actions;
    for (const JsonValue& a : root.array("actions")) {
        ActionBinding b;
        b.name = a.field<std::string>("name");
        b.label = a.optionalField<std::string>("label", b.name);
        b.group = a.optionalField<std::string>("group", "drive");
        // Lookups by name stop at the first match, so a second action of the same name could never
        // be found or rebound.
        for (const ActionBinding& earlier : actions)
            if (earlier.name == b.name) a.at("name").fail("the action \"" + b.name + "\" is named twice");
        for (const JsonValue& src : a.array("sources")) {
            auto s = ActionSource::parse(src.as<std::string>());
            if (!s)
                src.fail("\"" + src.as<std::string>() +
                         "\" is not a key:NAME, pad:BUTTON or axis:AXIS+/- source (buttons are " +
                         padButtonNames() + "; axes " + padAxisNames() + ")");
            b.sources.push_back(*s);
        }
        actions.push_back(std::move(b));
    }
    setDefaults(std::move(actions), std::move(axes));
}

void ActionMap::setDefaults(std::vector<ActionBinding> actions, std::map<std::string, AxisTuning> axes) {
    // The copies must come before the moves, which leave the arguments without their contents.
    defaults_ = actions;
    actions_ = std::move(actions);
    defaultAxes_ = axes;
    axes_ = std::move(axes);
}

const ActionBinding* ActionMap::find(std::string_view name) const {
    for (const ActionBinding& a : actions_)
        if (a.name == name) return &a;
    return nullptr;
}

ActionBinding* ActionMap::findMutable(std::string_view name) {
    return const_cast<ActionBinding*>(std::as_const(*this).find(name));
}

const std::vector<ActionSource>& ActionMap::defaultsOf(std::string_view name) const {
    for (const ActionBinding& a : defaults_)
        if (a.name == name) return a.sources;
    return kNone;
}

bool ActionMap::isDefault(std::string_view name) const {
    const ActionBinding* a = find(name);
    // The lists are compared in order, so the same sources rearranged no longer count as the
    // default. Axis tunings play no part.
    return a && a->sources == defaultsOf(name);
}

// Replaces the whole list, even with an empty one, and does not look for clashes; conflicts()
// answers that.
bool ActionMap::bind(std::string_view name, std::vector<ActionSource> sources) {
    ActionBinding* a = findMutable(name);
    if (!a) return false;
    a->sources = std::move(sources);
    return true;
}

void ActionMap::resetToDefaults() {
    actions_ = defaults_;
    axes_ = defaultAxes_;
}

std::vector<std::string> ActionMap::conflicts(std::string_view name, const ActionSource& source) const {
    std::vector<std::string> out;
    const ActionBinding* self = find(name);
    if (!self) return out;
    for (const ActionBinding& a : actions_) {
        if (a.name == name || a.group != self->group) continue;
        // Equality includes the sign, so the two halves of one axis do not conflict.
        if (std::find(a.sources.begin(), a.sources.end(), source) != a.sources.end()) out.push_back(a.name);
    }
    return out;
}

// Falls back in steps: the current tuning, the data's default, then the struct's own values.
const AxisTuning& ActionMap::tuning(const std::string& axis) const {
    auto it = axes_.find(axis);
    return it == axes_.end() ? defaultTuning(axis) : it->second;
}

const AxisTuning& ActionMap::defaultTuning(const std::string& axis) const {
    static const AxisTuning kDefault;
    auto it = defaultAxes_.find(axis);
    return it == defaultAxes_.end() ? kDefault : it->second;
}

std::string ActionMap::write(const std::vector<ActionSource>& sources) {
    std::string out;
    for (const ActionSource& s : sources) out += (out.empty() ? "" : ",") + s.text();
    return out;
}

// `out` is emptied first and holds whatever parsed even when the result is false. An empty item
// between two commas counts as a failure, but a single trailing comma does not.
bool ActionMap::read(std::string_view text, std::vector<ActionSource>& out) {
    out.clear();
    bool all = true;
    while (!text.empty()) {
        auto comma = text.find(',');
        std::string_view item = text.substr(0, comma);
        if (auto s = ActionSource::parse(item)) {
            // A repeated source is dropped without counting as a failure.
            if (std::find(out.begin(), out.end(), *s) == out.end()) out.push_back(*s);
        } else {
            all = false;
        }
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return all;
}

}  // namespace skid
