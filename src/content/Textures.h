#pragma once
// The game's textures, drawn in code: surfaces for materials ("checker", "asphalt", "lanes",
// "grass", ...), UI sprites ("coin", "gem", "lock", "trophy", ...) and pictures ("splash",
// "backdrop", the mode cards' "road" and "traffic"). Each adds its generators to a library.
namespace skid {

class TextureLibrary;

void addSurfaceTextures(TextureLibrary& lib);
void addIconSprites(TextureLibrary& lib);
void addArtSprites(TextureLibrary& lib);
// Particle sprites: "puff" (smoke and dust) and "spark".
void addEffectTextures(TextureLibrary& lib);

}  // namespace skid
