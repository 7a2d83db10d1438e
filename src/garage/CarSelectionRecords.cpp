// The per-car record loaders: each reads its arrays with their defaults (20 entries), keeps
// them as the process-wide copies, and writes them straight back, so after the first garage
// visit every per-car key exists.
#include "garage/CarSelectionHandler.h"
#include "state/GameEnums.h"
#include "state/PreferenceArrays.h"

namespace skid {

namespace {
constexpr int32_t kCars = 20;

std::vector<bool> loadBools(const char* key) {
    auto v = PreferenceArrays::GetBoolArray(key, false, kCars);
    PreferenceArrays::SetBoolArray(key, v);
    return v;
}
std::vector<int32_t> loadInts(const char* key, int32_t fallback) {
    auto v = PreferenceArrays::GetIntArray(key, fallback, kCars);
    PreferenceArrays::SetIntArray(key, v);
    return v;
}
std::vector<float> loadFloats(const char* key, float fallback) {
    auto v = PreferenceArrays::GetFloatArray(key, fallback, kCars);
    PreferenceArrays::SetFloatArray(key, v);
    return v;
}
}  // namespace

void CarSelectionHandler::LoadWheelRecord() {
    wheelvalueArray = loadInts(GameEnums::wheelPurchasedIndex, 0);
}

void CarSelectionHandler::LoadStanceRecords() {
    camberTuningValues = loadFloats(GameEnums::carCamberValues, 0.2f);
    heightTuningValues = loadFloats(GameEnums::carHeightValues, 50.0f);
}

void CarSelectionHandler::LoadPaintRecords() {
    fullBodyPaintPurchase = loadBools(GameEnums::fullBodyPaintPurchase);
    bodyPaintPurchase = loadBools(GameEnums::bodyPaintPurchase);
    carTopPaintPurchase = loadBools(GameEnums::carTopPaintPurchase);
    carEnginePaintPurchase = loadBools(GameEnums::carEnginePaintPurchase);
    firstTimeCarPainted = loadBools(GameEnums::firstTimeColorChanged);
}

void CarSelectionHandler::LoadVinylRecords() {
    plainVinylPurchase = loadInts(GameEnums::plainVinlPurchase, 0);
    camouflageVinylPurchase = loadInts(GameEnums::camouflageVinlPurchase, 0);
}

void CarSelectionHandler::LoadLedRecord() {
    ledValues = loadBools(GameEnums::ledPurchase);
}

}  // namespace skid
