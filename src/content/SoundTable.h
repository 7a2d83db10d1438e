#pragma once
// The mix: how loud each of the game's sounds plays, on which bus, and how far a 3D one
// carries (assets/data/sounds.json). A row's "volume" is the source's own (where the game
// does not set it as it plays), its "level" the mix's trim over whatever the game sets;
// "min" and "max" make it 3D, "doppler" sets its pitch shift from motion (default 1).
#include <map>
#include <string>

#include "platform/audio/AudioSource.h"

namespace skid {

class JsonValue;

namespace SoundTable {

// The sounds the table must name: the sound holder's cues by their objects' names, the
// player's car and the traffic.
inline constexpr const char* kNames[] = {
    "Sound_menu", "Sound_playarea",  "Sound_Button", "Sound_BuyBtn", "Sound_Checkpoint",
    "Sound_Fail", "Sound_Savepoint", "Sound_Win",    "car_engine",   "car_squeal",
    "car_impact", "traffic_engine",  "traffic_siren"};

using Table = std::map<std::string, SoundSetting>;

// Reads sounds.json; a damaged file throws DataError naming the field.
void load();
// The settings of a parsed table: every name above, and no other.
Table parse(const JsonValue& root);
// A sound's setting as loaded; before load() (tests, tools) a plain 2D effect at full volume.
SoundSetting get(const std::string& name);

}  // namespace SoundTable
}  // namespace skid
