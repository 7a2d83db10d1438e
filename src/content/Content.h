#pragma once
// Registers the game's content made in code (textures, sound cues) with the engine's
// libraries. Called once from the game's set-up, before a window opens.
namespace skid {

void registerContent();

}  // namespace skid
