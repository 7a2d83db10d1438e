#pragma once
// Hashed lattice values and the smooth value noise over them, for textures made in code: the
// same numbers on every machine and standard library.
#include <cstdint>

namespace skid {

// A value 0..1, in steps of 1/65535, for the lattice point (x, y).
float latticeHash(int x, int y, uint32_t seed = 0);

// Smooth value noise at (x, y), measured in lattice cells. With cellsX and cellsY above 0 it
// tiles, repeating every cellsX by cellsY cells; with 0 it runs on without repeating.
float valueNoise(float x, float y, int cellsX, int cellsY, uint32_t seed = 0);

}  // namespace skid
