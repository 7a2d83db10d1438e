#pragma once
// The persistent key-value store of 32-bit ints, floats and texts.
// Two backends share this interface: SQLite for the game, in-memory for unit tests.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace skid {

enum class PrefType { Int, Float, Text };

const char* prefTypeName(PrefType type);  // "int", "float", "text"

struct PrefEntry {
    std::string key;
    PrefType type = PrefType::Int;
    int32_t intValue = 0;
    float floatValue = 0.0f;
    std::string textValue;
    // The stored value as text when it does not read as `type` (an int row holding 2^40 or
    // a text, say: the getters give the default); empty otherwise. For tools that show the file.
    std::string unfit;
};

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual bool hasKey(const std::string& key) = 0;
    // A key stored under another type reads as this type's default (0, 0.0, empty text).
    virtual int32_t getInt(const std::string& key, int32_t fallback = 0) = 0;
    virtual float getFloat(const std::string& key, float fallback = 0.0f) = 0;
    virtual std::string getString(const std::string& key, const std::string& fallback = "") = 0;
    // A set is seen by every read at once and reaches the disk by the end of the next frame
    // (see endFrame). False when the store refuses it (read-only, NaN); nothing changed then.
    bool setInt(const std::string& key, int32_t value);
    bool setFloat(const std::string& key, float value);
    bool setString(const std::string& key, const std::string& value);
    // Every entry, sorted by key.
    virtual std::vector<PrefEntry> entries() = 0;
    // The end of a frame: the frame's writes go to the disk as one batch, without waiting.
    virtual void endFrame() {}
    // Every write so far on disk before it returns; false when one failed since the last flush.
    virtual bool flush() { return true; }
    // A point where slow housekeeping may start, such as a scene load; it hands the frame's
    // writes on as endFrame does.
    virtual void idle() {}
    // Empty while the game is being saved; else one short line for the player saying why it
    // is not, and what to do ("The game is not being saved: the disk is full. Free some space.").
    virtual std::string saveProblem() { return {}; }

protected:
    // A value to store, as the setters pass it on: the text is the caller's, not a copy.
    struct Value {
        PrefType type = PrefType::Int;
        int32_t intValue = 0;
        float floatValue = 0.0f;
        const std::string* text = nullptr;
    };
    // Where every set lands once the rules all stores share have passed it. A set of a key
    // that is already there must not allocate: the drift score is set at every skid section.
    virtual bool write(const std::string& key, const Value& value) = 0;
    // Puts `value` into `entry` (its key aside), reusing the text's room.
    static void assign(PrefEntry& entry, const Value& value);
};

// The store the game uses. Set by whoever owns the store (the app, a test fixture);
// the owner clears it before the store dies, so it never dangles.
class Prefs {
public:
    // The current store; an in-memory store stands in when none was set.
    static PreferenceStore& store();
    static void set(PreferenceStore* store);

    // Sets the current store for a scope and restores the previous one after.
    class Scope {
    public:
        explicit Scope(PreferenceStore& store);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        PreferenceStore* previous_;
    };
};

}  // namespace skid
