#pragma once
// Registers the game's content made in code (textures, sound cues) with the engine's
// libraries. Called from the game's set-up of each engine, before a window attaches.
namespace skid {

class Engine;

void registerContent(Engine& engine);

}  // namespace skid
