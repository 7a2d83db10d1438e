/*
 * Turns the table of silhouette families into CarFamily values and looks them up by name. The
 * table is read on the first lookup and kept until the program ends, so the pointers and
 * references handed out stay valid.
 */
#include "content/CarFamilies.h"

#include "content/DataFiles.h"

namespace skid {
namespace {

// Maps a text value to an enum: a missing key gives the fallback, an unknown name fails with the
// accepted ones listed. Nothing is returned after fail(), so this relies on fail() not returning.
template <typename E>
E choice(const JsonValue& f, const char* key, E fallback,
         std::initializer_list<std::pair<const char*, E>> names) {
    if (!f.has(key)) return fallback;
    std::string s = f.field<std::string>(key);
    std::string list;
    for (const auto& [n, v] : names) {
        if (s == n) return v;
        list += std::string(list.empty() ? "" : ", ") + "\"" + n + "\"";
    }
    f.at(key).fail("is \"" + s + "\"; expected one of " + list);
}

}  // namespace

std::vector<CarFamily> CarFamilies::parse(const JsonValue& root) {
    std::vector<CarFamily> out;
    JsonValue families = root.object("families");
    for (const auto& [name, f] : families.members()) {
        if (!f.isObject()) f.expected("object");
        CarFamily c;
        c.name = name;
        // Here and below, c still holds its default when it is passed as the fallback, so an entry
        // needs to list only what differs from a plain CarFamily.
        c.bevel = f.optionalField("bevel", c.bevel, 0.0f, 0.4f);
        c.corner = f.optionalField("corner", c.corner, 0.0f, 1.0f);
        c.tip = f.optionalField("tip", c.tip, 0.0f, 0.4f);
        c.tumble = f.optionalField("tumble", c.tumble, 0.0f, 0.3f);
        c.flare = f.optionalField("flare", c.flare, 0.0f, 0.15f);
        c.archGap = f.optionalField("archGap", c.archGap, 0.0f, 0.3f);
        c.glassBevel = f.optionalField("glassBevel", c.glassBevel, 0.0f, 0.3f);
        c.bumperHeight = f.optionalField("bumperHeight", c.bumperHeight, 0.0f, 0.6f);
        c.bumperDepth = f.optionalField("bumperDepth", c.bumperDepth, 0.05f, 1.0f);
        c.mirrors = f.optionalField("mirrors", c.mirrors);
        c.spoiler = choice(f, "spoiler", c.spoiler,
                           {{"wing", SpoilerStyle::Wing},
                            {"ducktail", SpoilerStyle::Ducktail},
                            {"roof", SpoilerStyle::Roof}});
        auto lamp = [&](const char* key, LampStyle fallback) {
            return choice(
                f, key, fallback,
                {{"slim", LampStyle::Slim}, {"square", LampStyle::Square}, {"round", LampStyle::Round}});
        };
        c.headlights = lamp("headlights", c.headlights);
        c.taillights = lamp("taillights", c.taillights);
        out.push_back(c);
    }
    if (out.empty()) families.fail("lists no family");
    return out;
}

const std::vector<CarFamily>& CarFamilies::all() {
    // A throw while parsing leaves the static unset, so the next call reads the file again.
    static const std::vector<CarFamily> families = parse(loadDataFile("carfamilies.json").root());
    return families;
}

const CarFamily* CarFamilies::find(const std::string& name) {
    for (const CarFamily& f : all())
        if (f.name == name) return &f;
    return nullptr;
}

const CarFamily& CarFamilies::of(const std::string& name) {
    // One shared default object, so the reference outlives the call; its name is empty, not the
    // one asked for.
    static const CarFamily plain;
    const CarFamily* f = find(name);
    return f ? *f : plain;
}

}  // namespace skid
