#pragma once
// The colours a player has bought, kept in the saved game per car: one packed colour per car
// and zone (full body, body, roof, engine door, LED), and which cars were last painted whole.
// A full-body sale also records its colour for the three parts it covers, so each part's
// entry is the colour that part was last bought in. Read at every set-up of a car, written
// at every sale.
#include <cstdint>
#include <optional>

#include "platform/core/Math.h"

namespace skid {

enum class LookZone { FullBody, Body, Top, EngineDoor, Led };

class SavedLook {
public:
    // 0 is "none"; a colour is 2^24 + 65536 R + 256 G + B, with R, G and B from 0 to 255.
    static int32_t pack(Color rgba);
    static std::optional<Color> unpack(int32_t packed);
    // The colour as the saved game holds it, so a bought zone looks the same after a restart.
    static Color quantised(Color rgba);

    static const char* key(LookZone zone);
    // The colour bought last for a car's zone; none for a zone never bought (or a bad entry).
    static std::optional<Color> colour(LookZone zone, int car);
    static void store(LookZone zone, int car, Color rgba);

    // Whether the car's last paint sale was its full body. A save from before the per-car flag
    // has one text flag for every car; it is read once to fill the per-car one.
    static bool fullyColored(int car);
    static void setFullyColored(int car, bool full);
};

}  // namespace skid
