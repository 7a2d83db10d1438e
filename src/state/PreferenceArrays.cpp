/*
 * Packs whole arrays into tagged byte blocks and keeps them as Base64 text in a preference store.
 * A Set call encodes and writes one string; a Get call reads it, decodes it, and turns a failure
 * into a log line and an empty array. Ints and floats share one pair of templates, being 4-byte
 * words behind a tag, while bools take their own path because packed bits can't show how many
 * there are. The forms without a store forward to those with one.
 */
#include "state/PreferenceArrays.h"

#include <algorithm>
#include <bit>

#include "platform/core/Log.h"
#include "state/Base64.h"

namespace skid {
namespace {

using ArrayType = PreferenceArrays::ArrayType;

// The bool count is the one length a block states rather than shows; a damaged count would
// make a few stored bytes read back as billions of entries. The game's arrays hold 20.
constexpr int32_t kMaxBoolCount = 65536;

// Callers pass the kind they expect; a tag read from a block is printed as a number instead, since
// it may match no enumerator.
const char* kindName(ArrayType type) {
    switch (type) {
        case ArrayType::Float:
            return "float";
        case ArrayType::Int32:
            return "int";
        case ArrayType::Bool:
            return "bool";
    }
    return "?";
}

// Byte order is fixed by the format, not by the host: shifts, never memcpy.
void putLittleEndian(std::vector<uint8_t>& block, uint32_t value) {
    // Lowest byte first: 258 is stored as 2, 1, 0, 0.
    for (int shift = 0; shift < 32; shift += 8) block.push_back(static_cast<uint8_t>(value >> shift));
}

// Needs four bytes from `at` on; both callers check the block's size first. Each byte is widened
// before its shift, because a byte of 128 or more shifted by 24 as a plain int would run into the
// sign bit.
uint32_t getLittleEndian(const std::vector<uint8_t>& block, size_t at) {
    return uint32_t{block[at]} | uint32_t{block[at + 1]} << 8 | uint32_t{block[at + 2]} << 16 |
           uint32_t{block[at + 3]} << 24;
}

// T has to be a 4-byte type, which bit_cast enforces at compile time. A float's bits are stored
// unchanged, with no rounding through text. Three elements make 1 + 4 * 3 = 13 bytes, or 20
// characters.
template <typename T>
std::string encodeWords(const std::vector<T>& values, ArrayType type) {
    std::vector<uint8_t> block;
    block.reserve(1 + 4 * values.size());
    block.push_back(static_cast<uint8_t>(type));
    for (T v : values) putLittleEndian(block, std::bit_cast<uint32_t>(v));
    return Base64::encode(block);
}

template <typename T>
std::optional<std::vector<T>> decodeWords(std::string_view text, ArrayType type, std::string& error) {
    std::optional<std::vector<uint8_t>> block = Base64::decode(text);
    if (!block) {
        error = "is not valid Base64";
        return std::nullopt;
    }
    // The empty test comes first: without it size() - 1 would wrap round and the tag read below
    // would have no byte. A lone tag passes and gives an empty array.
    if (block->empty() || (block->size() - 1) % 4 != 0) {
        error =
            "holds " + std::to_string(block->size()) + " bytes, which is not a tag and whole 4-byte elements";
        return std::nullopt;
    }
    // Int and float blocks have the same shape, so the tag is all that keeps one from being read
    // as the other.
    if ((*block)[0] != static_cast<uint8_t>(type)) {
        error = "holds array kind " + std::to_string((*block)[0]) + ", not the expected " + kindName(type) +
                " array";
        return std::nullopt;
    }
    std::vector<T> values;
    values.reserve((block->size() - 1) / 4);
    for (size_t at = 1; at < block->size(); at += 4)
        values.push_back(std::bit_cast<T>(getLittleEndian(*block, at)));
    return values;
}

// The decoder's `error` continues the log sentence after the key, which is why those messages
// start with a verb. A caller can't tell an absent key, an unreadable text and a stored empty
// array apart by the result.
template <typename T, typename Decode>
std::vector<T> read(PreferenceStore& store, const std::string& key, Decode decode) {
    if (!store.hasKey(key)) return {};
    std::string error;
    std::optional<std::vector<T>> values = decode(store.getString(key), error);
    if (!values) {
        logError("saved array '" + key + "' " + error + "; reading it as empty");
        return {};
    }
    // The move is needed: what `values` holds isn't itself a local variable, so returning it
    // plainly would copy the array.
    return std::move(*values);
}

template <typename T>
std::vector<T> orDefault(PreferenceStore& store, const std::string& key, T defaultValue, int32_t defaultSize,
                         std::vector<T> (*get)(PreferenceStore&, const std::string&)) {
    if (store.hasKey(key)) return get(store, key);
    // A negative size turned into size_t would become enormous, so anything below one gives an
    // empty array.
    return std::vector<T>(defaultSize > 0 ? static_cast<size_t>(defaultSize) : 0, defaultValue);
}

}  // namespace

std::string PreferenceArrays::encodeInts(const std::vector<int32_t>& values) {
    return encodeWords(values, ArrayType::Int32);
}

std::string PreferenceArrays::encodeFloats(const std::vector<float>& values) {
    return encodeWords(values, ArrayType::Float);
}

// Ten values take 5 + (10 + 7) / 8 = 7 bytes, and element 9 goes to bit 1 of byte 6. The resize
// zeroes the packed bytes, so the loop sets bits for true elements only.
std::string PreferenceArrays::encodeBools(const std::vector<bool>& values) {
    std::vector<uint8_t> block;
    block.reserve(5 + (values.size() + 7) / 8);
    block.push_back(static_cast<uint8_t>(ArrayType::Bool));
    putLittleEndian(block, static_cast<uint32_t>(values.size()));
    block.resize(5 + (values.size() + 7) / 8, 0);
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i]) block[5 + i / 8] |= static_cast<uint8_t>(1u << (i % 8));
    return Base64::encode(block);
}

std::optional<std::vector<int32_t>> PreferenceArrays::decodeInts(std::string_view text, std::string& error) {
    return decodeWords<int32_t>(text, ArrayType::Int32, error);
}

std::optional<std::vector<float>> PreferenceArrays::decodeFloats(std::string_view text, std::string& error) {
    return decodeWords<float>(text, ArrayType::Float, error);
}

std::optional<std::vector<bool>> PreferenceArrays::decodeBools(std::string_view text, std::string& error) {
    std::optional<std::vector<uint8_t>> block = Base64::decode(text);
    if (!block) {
        error = "is not valid Base64";
        return std::nullopt;
    }
    // The tag and the count take five bytes, so an empty bool array is exactly that long.
    if (block->size() < 5) {
        error = "holds " + std::to_string(block->size()) + " bytes, too few for a bool array";
        return std::nullopt;
    }
    if ((*block)[0] != static_cast<uint8_t>(ArrayType::Bool)) {
        error = "holds array kind " + std::to_string((*block)[0]) + ", not the expected bool array";
        return std::nullopt;
    }
    // Read as signed, so a count with its top bit set comes out negative and fails the range check
    // before anything is allocated.
    int32_t count = std::bit_cast<int32_t>(getLittleEndian(*block, 1));
    if (count < 0 || count > kMaxBoolCount) {
        error = "holds the element count " + std::to_string(count) + ", outside 0 to " +
                std::to_string(kMaxBoolCount);
        return std::nullopt;
    }
    // Elements past the stored bytes read as false; bits past the count are ignored.
    std::vector<bool> values(static_cast<size_t>(count), false);
    // With a count of 10 and one packed byte, min(10, 8) = 8 elements are read and the last two
    // stay false.
    size_t stored = std::min(values.size(), (block->size() - 5) * 8);
    for (size_t i = 0; i < stored; ++i) values[i] = ((*block)[5 + i / 8] >> (i % 8) & 1) != 0;
    return values;
}

bool PreferenceArrays::SetIntArray(PreferenceStore& store, const std::string& key,
                                   const std::vector<int32_t>& values) {
    return store.setString(key, encodeInts(values));
}

bool PreferenceArrays::SetFloatArray(PreferenceStore& store, const std::string& key,
                                     const std::vector<float>& values) {
    return store.setString(key, encodeFloats(values));
}

// The size limit is tested here and not in encodeBools(), so code calling that directly must keep
// to it for decodeBools() to accept the text.
bool PreferenceArrays::SetBoolArray(PreferenceStore& store, const std::string& key,
                                    const std::vector<bool>& values) {
    // A longer array would not read back.
    if (values.size() > static_cast<size_t>(kMaxBoolCount)) {
        logError("bool array '" + key + "' has " + std::to_string(values.size()) +
                 " elements, too many to save");
        return false;
    }
    return store.setString(key, encodeBools(values));
}

std::vector<int32_t> PreferenceArrays::GetIntArray(PreferenceStore& store, const std::string& key) {
    return read<int32_t>(store, key, &decodeInts);
}

std::vector<float> PreferenceArrays::GetFloatArray(PreferenceStore& store, const std::string& key) {
    return read<float>(store, key, &decodeFloats);
}

std::vector<bool> PreferenceArrays::GetBoolArray(PreferenceStore& store, const std::string& key) {
    return read<bool>(store, key, &decodeBools);
}

std::vector<int32_t> PreferenceArrays::GetIntArray(PreferenceStore& store, const std::string& key,
                                                   int32_t defaultValue, int32_t defaultSize) {
    // orDefault() fixes the type of its last parameter, which selects the two-argument
    // GetIntArray; this overload doesn't call itself.
    return orDefault<int32_t>(store, key, defaultValue, defaultSize, &GetIntArray);
}

std::vector<float> PreferenceArrays::GetFloatArray(PreferenceStore& store, const std::string& key,
                                                   float defaultValue, int32_t defaultSize) {
    return orDefault<float>(store, key, defaultValue, defaultSize, &GetFloatArray);
}

std::vector<bool> PreferenceArrays::GetBoolArray(PreferenceStore& store, const std::string& key,
                                                 bool defaultValue, int32_t defaultSize) {
    return orDefault<bool>(store, key, defaultValue, defaultSize, &GetBoolArray);
}

// Here and in the forms below, Prefs::store() is asked for on each call and no reference to it is
// kept in between.
bool PreferenceArrays::SetIntArray(const std::string& key, const std::vector<int32_t>& values) {
    return SetIntArray(Prefs::store(), key, values);
}

bool PreferenceArrays::SetFloatArray(const std::string& key, const std::vector<float>& values) {
    return SetFloatArray(Prefs::store(), key, values);
}

bool PreferenceArrays::SetBoolArray(const std::string& key, const std::vector<bool>& values) {
    return SetBoolArray(Prefs::store(), key, values);
}

std::vector<int32_t> PreferenceArrays::GetIntArray(const std::string& key) {
    return GetIntArray(Prefs::store(), key);
}

std::vector<float> PreferenceArrays::GetFloatArray(const std::string& key) {
    return GetFloatArray(Prefs::store(), key);
}

std::vector<bool> PreferenceArrays::GetBoolArray(const std::string& key) {
    return GetBoolArray(Prefs::store(), key);
}

std::vector<int32_t> PreferenceArrays::GetIntArray(const std::string& key, int32_t defaultValue,
                                                   int32_t defaultSize) {
    return GetIntArray(Prefs::store(), key, defaultValue, defaultSize);
}

std::vector<float> PreferenceArrays::GetFloatArray(const std::string& key, float defaultValue,
                                                   int32_t defaultSize) {
    return GetFloatArray(Prefs::store(), key, defaultValue, defaultSize);
}

std::vector<bool> PreferenceArrays::GetBoolArray(const std::string& key, bool defaultValue,
                                                 int32_t defaultSize) {
    return GetBoolArray(Prefs::store(), key, defaultValue, defaultSize);
}

}  // namespace skid
