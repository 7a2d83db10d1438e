/*
 * Keeps bought colours as packed integers, one preference array per zone indexed by car, and a
 * separate array of per-car flags for whole-body paint. A write loads the full array, changes one
 * entry and stores it all again. No copy is held between calls, so a read sees the preferences as
 * they stand. The flags are read through fullFlags, which builds them from older keys when they do
 * not exist yet.
 */
#include "customise/SavedLook.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "customise/ShopRecords.h"
#include "platform/store/PreferenceStore.h"
#include "state/GameEnums.h"
#include "state/PreferenceArrays.h"

namespace skid {

namespace {

// The length asked for when an array is read. Storing for a higher car index still works, because
// setRecordEntry grows the array.
constexpr int32_t kCars = 20;
// Added to each packed colour, so black packs to 16777216 and stays distinct from 0, the empty
// entry.
constexpr int32_t kPresent = 1 << 24;

int32_t channel(float v) {
    // NaN would pass through clamp unchanged, so non-finite values become 0 first. The rest rounds
    // to the nearest step: 0.5 gives 127.5, stored as 128.
    return int32_t(std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * 255.0f));
}

std::vector<bool> fullFlags() {
    if (Prefs::store().hasKey(GameEnums::carBodyFullyColored))
        return PreferenceArrays::GetBoolArray(GameEnums::carBodyFullyColored, false, kCars);
    // The old flag said which kind of change came last on any car. A car painted whole and in
    // no single zone can only mean its full body; a car with both follows the old flag.
    const bool wasFull = Prefs::store().getString(GameEnums::isCarBodyFullyColored) == "true";
    auto bought = [](const char* key) { return PreferenceArrays::GetBoolArray(key, false, kCars); };
    const auto full = bought(GameEnums::fullBodyPaintPurchase), body = bought(GameEnums::bodyPaintPurchase),
               top = bought(GameEnums::carTopPaintPurchase),
               engine = bought(GameEnums::carEnginePaintPurchase);
    std::vector<bool> flags(size_t(kCars), false);
    for (int i = 0; i < kCars; ++i) {
        bool single =
            recordEntry(body, i, false) || recordEntry(top, i, false) || recordEntry(engine, i, false);
        // With the old flag off, a car bought in full body and roof gets false, and one bought in
        // full body alone gets true.
        flags[size_t(i)] = recordEntry(full, i, false) && (wasFull || !single);
    }
    // Stored at once, so later calls return the per-car array at the top.
    PreferenceArrays::SetBoolArray(GameEnums::carBodyFullyColored, flags);
    return flags;
}

}  // namespace

int32_t SavedLook::pack(Color c) {
    return kPresent + channel(c.r) * 65536 + channel(c.g) * 256 + channel(c.b);
}

std::optional<Color> SavedLook::unpack(int32_t p) {
    // Accepts 16777216 to 33554431; zero, negative and larger entries give no colour.
    if (p < kPresent || p >= 2 * kPresent) return std::nullopt;
    const int32_t rgb = p - kPresent;
    // Alpha is not packed, so it comes back as 1.
    return Color{float((rgb >> 16) & 255) / 255.0f, float((rgb >> 8) & 255) / 255.0f,
                 float(rgb & 255) / 255.0f, 1.0f};
}

Color SavedLook::quantised(Color c) {
    // The dereference is valid because pack clamps its channels and so stays inside the range
    // unpack accepts.
    return *unpack(pack(c));
}

const char* SavedLook::key(LookZone zone) {
    switch (zone) {
        case LookZone::FullBody:
            return GameEnums::fullBodyPaintColor;
        case LookZone::Body:
            return GameEnums::bodyPaintColor;
        case LookZone::Top:
            return GameEnums::carTopPaintColor;
        case LookZone::EngineDoor:
            return GameEnums::carEnginePaintColor;
        case LookZone::Led:
            break;
    }
    return GameEnums::ledColor;
}

std::optional<Color> SavedLook::colour(LookZone zone, int car) {
    if (car < 0) return std::nullopt;
    return unpack(recordEntry(PreferenceArrays::GetIntArray(key(zone), 0, kCars), car, 0));
}

void SavedLook::store(LookZone zone, int car, Color rgba) {
    if (car < 0) return;
    auto v = PreferenceArrays::GetIntArray(key(zone), 0, kCars);
    setRecordEntry(v, car, pack(rgba), 0);
    PreferenceArrays::SetIntArray(key(zone), v);
}

bool SavedLook::fullyColored(int car) {
    return recordEntry(fullFlags(), car, false);
}

void SavedLook::setFullyColored(int car, bool full) {
    if (car < 0) return;
    // Going through fullFlags converts the older flag for the other cars before this car's entry
    // changes.
    auto v = fullFlags();
    setRecordEntry(v, car, full, false);
    PreferenceArrays::SetBoolArray(GameEnums::carBodyFullyColored, v);
}

}  // namespace skid
