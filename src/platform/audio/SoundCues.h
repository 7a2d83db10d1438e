#pragma once
// The sound cues an AudioSource can name in its `clip`. The window face synthesises them at
// start-up (CueLibrary), so the game ships no sound files.
namespace skid::cues {

inline constexpr const char* kButton = "button";          // a short click for every button
inline constexpr const char* kBuy = "buy";                // purchase chime
inline constexpr const char* kCheckpoint = "checkpoint";  // a checkpoint passed
inline constexpr const char* kFail = "fail";              // a run failed
inline constexpr const char* kSavePoint = "savepoint";    // progress saved
inline constexpr const char* kWin = "win";                // level won: fanfare
inline constexpr const char* kMenuLoop = "menu_loop";     // menu music, loops seamlessly
inline constexpr const char* kPlayLoop = "play_loop";     // play-area music, loops seamlessly
inline constexpr const char* kEngine = "engine";          // engine hum, loops; pitch follows revs
inline constexpr const char* kSiren = "siren";            // police siren, loops

inline constexpr const char* kAll[] = {kButton, kBuy,      kCheckpoint, kFail,   kSavePoint,
                                       kWin,    kMenuLoop, kPlayLoop,   kEngine, kSiren};

}  // namespace skid::cues
