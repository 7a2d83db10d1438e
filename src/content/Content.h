#pragma once
// Registers the game's textures made in code with the engine's texture library. Called once
// from the game's set-up, before a window opens (the sound cues go to the engine's cue library
// in the same set-up).
namespace skid {

void registerContent();

}  // namespace skid
