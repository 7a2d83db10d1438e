#pragma once
// The game's sound cues, which an AudioSource names in its `clip`. Synthesised in code
// (SoundCues.cpp), so the game ships no sound files.
namespace skid {

class CueLibrary;
class SceneObject;
// Adds a generator for every cue below.
void addSoundCues(CueLibrary& lib);
// Gives a drivable car its engine, tyre and impact sounds.
void addCarSounds(SceneObject& car);

namespace cues {

inline constexpr const char* kButton = "button";          // a short click for every button
inline constexpr const char* kBuy = "buy";                // purchase chime
inline constexpr const char* kCheckpoint = "checkpoint";  // a checkpoint passed
inline constexpr const char* kFail = "fail";              // a run failed
inline constexpr const char* kSavePoint = "savepoint";    // progress saved
inline constexpr const char* kWin = "win";                // level won: fanfare
inline constexpr const char* kMenuLoop = "menu_loop";     // menu music, loops seamlessly
inline constexpr const char* kPlayLoop = "play_loop";     // play-area music, loops seamlessly
inline constexpr const char* kEngine = "engine";          // engine at 1500 rpm, loops; pitch follows revs
inline constexpr const char* kSqueal = "squeal";          // tyre squeal, loops; loudness follows slip
inline constexpr const char* kImpact = "impact";          // a knock; loudness follows the hit
inline constexpr const char* kSiren = "siren";            // police siren, loops

inline constexpr const char* kAll[] = {kButton,   kBuy,      kCheckpoint, kFail,   kSavePoint, kWin,
                                       kMenuLoop, kPlayLoop, kEngine,     kSqueal, kImpact,    kSiren};

}  // namespace cues
}  // namespace skid
