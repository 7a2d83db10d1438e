#pragma once
// Whole int, float and bool arrays stored as one Base64 text under one key. The byte
// layout binds every saved game, so it never changes:
//   ints, floats: tag (1 ints, 0 floats), then each element as 4 bytes little-endian;
//   bools:        tag 2, the count as a little-endian int32, then the elements packed
//                 eight to a byte, element i in bit i % 8 (LSB first).
// The forms without a store use Prefs::store().
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/PreferenceStore.h"

namespace skid {

class PreferenceArrays {
public:
    enum class ArrayType : uint8_t { Float = 0, Int32 = 1, Bool = 2 };

    // True when the store accepted the text.
    static bool SetIntArray(const std::string& key, const std::vector<int32_t>& values);
    static bool SetFloatArray(const std::string& key, const std::vector<float>& values);
    static bool SetBoolArray(const std::string& key, const std::vector<bool>& values);

    // The stored array; empty when the key is absent or holds something unreadable
    // (logged, naming the key).
    static std::vector<int32_t> GetIntArray(const std::string& key);
    static std::vector<float> GetFloatArray(const std::string& key);
    static std::vector<bool> GetBoolArray(const std::string& key);
    // As above when the key exists, whatever it holds; else `defaultSize` copies of
    // `defaultValue`. Never writes.
    static std::vector<int32_t> GetIntArray(const std::string& key, int32_t defaultValue,
                                            int32_t defaultSize);
    static std::vector<float> GetFloatArray(const std::string& key, float defaultValue, int32_t defaultSize);
    static std::vector<bool> GetBoolArray(const std::string& key, bool defaultValue, int32_t defaultSize);

    // The same on a given store.
    static bool SetIntArray(PreferenceStore& store, const std::string& key,
                            const std::vector<int32_t>& values);
    static bool SetFloatArray(PreferenceStore& store, const std::string& key,
                              const std::vector<float>& values);
    static bool SetBoolArray(PreferenceStore& store, const std::string& key, const std::vector<bool>& values);
    static std::vector<int32_t> GetIntArray(PreferenceStore& store, const std::string& key);
    static std::vector<float> GetFloatArray(PreferenceStore& store, const std::string& key);
    static std::vector<bool> GetBoolArray(PreferenceStore& store, const std::string& key);
    static std::vector<int32_t> GetIntArray(PreferenceStore& store, const std::string& key,
                                            int32_t defaultValue, int32_t defaultSize);
    static std::vector<float> GetFloatArray(PreferenceStore& store, const std::string& key,
                                            float defaultValue, int32_t defaultSize);
    static std::vector<bool> GetBoolArray(PreferenceStore& store, const std::string& key, bool defaultValue,
                                          int32_t defaultSize);

    // The stored text of an array, and back. A decoder gives an empty optional and says
    // why in `error` when the text is not an array of that kind.
    static std::string encodeInts(const std::vector<int32_t>& values);
    static std::string encodeFloats(const std::vector<float>& values);
    static std::string encodeBools(const std::vector<bool>& values);
    static std::optional<std::vector<int32_t>> decodeInts(std::string_view text, std::string& error);
    static std::optional<std::vector<float>> decodeFloats(std::string_view text, std::string& error);
    static std::optional<std::vector<bool>> decodeBools(std::string_view text, std::string& error);
};

}  // namespace skid
