#pragma once
// The menu's records page, hidden, over `canvas`: a scrolling list of the levels' bests and
// the overall bests above it.
#include "platform/core/Engine.h"

namespace skid {
class RecordsPage;
}

namespace skid::scenes {

RecordsPage* buildRecordsPage(Engine& e, SceneObject* canvas, int levels);

}  // namespace skid::scenes
