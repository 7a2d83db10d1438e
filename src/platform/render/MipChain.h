#pragma once
// The smaller levels of a texture, made on the processor: a software renderer would compile
// and run a blit shader for each glGenerateMipmap, a long stall the first time.
#include <vector>

#include "platform/render/Pixels.h"

namespace skid {

// The picture at half its width and height (at least 1), each pixel the mean of the 2x2 it
// covers; an odd last row or column counts once more.
Pixels halfSize(const Pixels& p);
// Every level below `base`, down to 1x1, largest first (base itself not included).
std::vector<Pixels> mipLevels(const Pixels& base);

}  // namespace skid
