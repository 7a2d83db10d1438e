/*
 * Turns the rows of sounds.json into checked settings and keeps them in one table shared by the
 * whole program. load() finishes parsing before it replaces that table, so a file that fails
 * leaves the earlier settings as they were. get() looks names up in it and returns a copy.
 */
#include "content/SoundTable.h"

#include <algorithm>
#include <iterator>

#include "content/DataFiles.h"

namespace skid {
namespace SoundTable {
namespace {

Table& loaded() {
    static Table table;
    return table;
}

}  // namespace

Table parse(const JsonValue& root) {
    Table t;
    for (const auto& [name, row] : root.object("sounds").members()) {
        if (std::find(std::begin(kNames), std::end(kNames), name) == std::end(kNames))
            row.fail("no sound of the game is called \"" + name + "\"");
        SoundSetting s;
        s.volume = row.optionalField<float>("volume", 1.0f, 0.0f, 1.0f);
        s.level = row.optionalField<float>("level", 1.0f, 0.0f, 1.0f);
        s.bus = row.optionalChoice<AudioBus>("bus", AudioBus::Effects,
                                             {{"effects", AudioBus::Effects},
                                              {"engines", AudioBus::Engines},
                                              {"music", AudioBus::Music},
                                              {"ui", AudioBus::Ui}});
        // Distances make a sound 3D: heard from where it is.
        s.spatial = row.has("min") || row.has("max");
        // Either distance makes the sound 3D, and then both are required.
        if (s.spatial) {
            s.minDistance = row.field<float>("min", 0.0f, 10000.0f);
            s.maxDistance = row.field<float>("max", 0.0f, 10000.0f);
            // Equal distances are refused too: min 5 with max 5 fails.
            if (!(s.maxDistance > s.minDistance)) row.at("max").fail("expected more than \"min\"");
            s.dopplerLevel = row.optionalField<float>("doppler", 1.0f, 0.0f, 5.0f);
        }
        t[name] = s;
    }
    // The loop above rejects unknown names; this one catches absent rows, so the table matches
    // kNames exactly.
    for (const char* name : kNames)
        if (!t.count(name)) root.at("sounds").fail(std::string("no row for the sound \"") + name + "\"");
    return t;
}

void load() {
    JsonFile f = loadDataFile("sounds.json");
    loaded() = parse(f.root());
}

SoundSetting get(const std::string& name) {
    auto it = loaded().find(name);
    return it == loaded().end() ? SoundSetting{} : it->second;
}

}  // namespace SoundTable
}  // namespace skid
