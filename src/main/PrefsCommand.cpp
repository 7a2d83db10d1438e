/*
 * Turns the words of a command line into one operation on a saved game and reports the outcome as
 * an exit code. The words are parsed first, then the path is settled, then one of dump, get or set
 * runs. Each step returns nothing on success or a Failure, which is printed in one place at the
 * end. Reading opens the store read-only and refuses a missing file, while writing refuses a store
 * that a running game holds.
 */
#include "main/PrefsCommand.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>

#include "platform/store/SqlitePreferenceStore.h"
#include "state/PreferenceArrays.h"

namespace skid {
namespace {

constexpr const char* kUsage =
    "usage: skidline prefs dump [--store PATH]\n"
    "       skidline prefs get KEY [--store PATH] [--array int|float|bool]\n"
    "       skidline prefs set KEY int|float|text VALUE [--store PATH]\n";

// The words are the arguments left after the command and the options are taken out. Once parse
// succeeds their number is exactly what the command needs, so get and set index them without a
// check. An option that was not given stays empty.
struct CommandLine {
    std::string command;
    std::vector<std::string> words;
    std::optional<std::string> store;
    std::optional<std::string> array;
};

// The code becomes the exit code of the process, and code 2 also adds a pointer to the help. The
// message carries no program name, which is put in front when it is printed.
struct Failure {
    int code;
    std::string message;
};

std::string shortest(float value) {
    char buffer[64];
    // Without a precision, to_chars writes the fewest digits that read back as the same float:
    // 0.1f gives 0.1, not 0.100000001. A printed value can therefore be passed to set without
    // changing it.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

// Keeps one entry to a line and the three columns apart, whatever a text holds.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            // The backslash is escaped as well, or a real tab and a text holding a backslash and a
            // t would look the same in the dump.
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string valueText(const PrefEntry& e) {
    if (!e.unfit.empty()) return e.unfit;  // what the file holds, not the default the game reads
    switch (e.type) {
        case PrefType::Int:
            return std::to_string(e.intValue);
        case PrefType::Float:
            return shortest(e.floatValue);
        case PrefType::Text:
            return e.textValue;
    }
    return {};
}

// Needs at least one argument, which the caller checks. Options may stand before, between or after
// the words, so the words are counted only once the loop is done. The first problem found is
// returned, and line may then be partly filled.
std::optional<Failure> parse(const std::vector<std::string>& args, CommandLine& line) {
    line.command = args.front();
    // The number of words the command takes after its name; 99 marks an unknown command.
    size_t wanted = line.command == "dump" ? 0 : line.command == "get" ? 1 : line.command == "set" ? 3 : 99;
    if (wanted == 99) return Failure{2, "unknown command '" + line.command + "'; use dump, get or set"};
    bool optionsEnded = false;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // After a bare double dash everything is a word, so a key or text that begins with two
        // dashes can still be given. A single dash needs no such help: -5 is already taken as a
        // word.
        if (optionsEnded || !arg.starts_with("--")) {
            line.words.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // With no equals sign find returns npos, and substr then takes the whole argument. For
        // --store=a.db the name is --store and the value a.db.
        size_t eq = arg.find('=');
        std::string name = arg.substr(0, eq);
        // Points at the field to fill, or at nothing for an option this command does not take:
        // --array belongs to get alone. An option given twice keeps its last value.
        std::optional<std::string>* slot = name == "--store"                            ? &line.store
                                           : name == "--array" && line.command == "get" ? &line.array
                                                                                        : nullptr;
        if (slot == nullptr)
            return Failure{2, "unknown option '" + name + "' for 'prefs " + line.command + "'"};
        if (eq != std::string::npos) {
            *slot = arg.substr(eq + 1);
        } else if (i + 1 < args.size()) {
            *slot = args[++i];
        } else {
            return Failure{2, "option '" + name + "' needs a value"};
        }
    }
    if (line.words.size() < wanted)
        return Failure{2, "'prefs " + line.command + "' is missing " +
                              (line.command == "get" ? "the KEY" : "KEY, TYPE or VALUE")};
    // The index wanted is that of the first surplus word: for "get a b" wanted is 1 and the
    // message names b.
    if (line.words.size() > wanted) return Failure{2, "unexpected argument '" + line.words[wanted] + "'"};
    if (line.array && *line.array != "int" && *line.array != "float" && *line.array != "bool")
        return Failure{2, "--array takes int, float or bool, not '" + *line.array + "'"};
    // Reached by --store= with nothing after it. The default path replaces only an absent option,
    // so an empty one has to be refused here.
    if (line.store && line.store->empty()) return Failure{2, "--store needs a path"};
    return std::nullopt;
}

// Returns null exactly when it has filled in failure, so callers test the store and pass the
// failure on.
std::unique_ptr<SqlitePreferenceStore> openForReading(const std::string& path,
                                                      std::optional<Failure>& failure) {
    std::error_code ec;
    // This overload reports trouble through ec instead of throwing, and a path that cannot be
    // examined then counts as absent.
    if (!std::filesystem::exists(path, ec)) {
        failure = Failure{1, "no saved game at " + path + " (give another with --store PATH)"};
        return nullptr;
    }
    SqlitePreferenceStore::Options options;
    options.readOnly = true;
    auto store = SqlitePreferenceStore::open(path, options);
    if (store == nullptr) failure = Failure{1, "could not open the saved game at " + path};
    return store;
}

std::optional<Failure> dump(const std::string& path, std::ostream& out) {
    std::optional<Failure> failure;
    auto store = openForReading(path, failure);
    if (store == nullptr) return failure;
    std::vector<PrefEntry> entries = store->entries();
    // Plain byte order, so capitals come before small letters whatever the locale.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    for (const PrefEntry& e : entries)
        out << escaped(e.key) << '\t' << prefTypeName(e.type) << '\t' << escaped(valueText(e)) << '\n';
    return std::nullopt;
}

// Empty values mean that decoding failed, with the reason in error. That parameter must stay a
// reference: the decoder writes to it while the arguments of this call are being evaluated, in no
// fixed order. An empty array prints a blank line.
template <typename T, typename Print>
std::optional<Failure> printArray(const std::string& key, const std::optional<std::vector<T>>& values,
                                  const std::string& error, std::ostream& out, Print print) {
    if (!values) return Failure{1, "'" + key + "' " + error};
    for (size_t i = 0; i < values->size(); ++i) out << (i > 0 ? " " : "") << print((*values)[i]);
    out << '\n';
    return std::nullopt;
}

std::optional<Failure> get(const std::string& path, const std::string& key,
                           const std::optional<std::string>& array, std::ostream& out) {
    std::optional<Failure> failure;
    auto store = openForReading(path, failure);
    if (store == nullptr) return failure;
    std::vector<PrefEntry> entries = store->entries();
    auto it = std::find_if(entries.begin(), entries.end(), [&](const PrefEntry& e) { return e.key == key; });
    if (it == entries.end())
        return Failure{1, "no value under '" + key + "' in " + path +
                              ": the game has not stored it yet (per-car records are written on the "
                              "first visit to the garage); 'skidline prefs dump' lists what is there"};
    // Tested before anything is printed, so get fails on such an entry where dump shows its raw
    // content.
    if (!it->unfit.empty())
        return Failure{1, "'" + key + "' is saved as " + (it->type == PrefType::Int ? "an int" : "a float") +
                              " but holds " + it->unfit + ", which is not one; the game reads it as 0"};
    if (!array) {
        out << valueText(*it) << '\n';
        return std::nullopt;
    }
    if (it->type != PrefType::Text)
        return Failure{1, "'" + key + "' holds an " + prefTypeName(it->type) + ", not an array"};
    std::string error;
    if (*array == "int")
        return printArray(key, PreferenceArrays::decodeInts(it->textValue, error), error, out,
                          [](int32_t v) { return std::to_string(v); });
    if (*array == "float")
        return printArray(key, PreferenceArrays::decodeFloats(it->textValue, error), error, out, &shortest);
    // Only bool is left here, since parse lets no other array type through.
    return printArray(key, PreferenceArrays::decodeBools(it->textValue, error), error, out,
                      [](bool v) { return v ? "true" : "false"; });
}

// The value is converted before the store is touched, so a mistyped one leaves the saved game as
// it was.
std::optional<Failure> set(const std::string& path, const std::vector<std::string>& words) {
    const std::string& key = words[0];
    const std::string& type = words[1];
    const std::string& text = words[2];
    const char* first = text.data();
    const char* last = text.data() + text.size();
    int32_t intValue = 0;
    float floatValue = 0.0f;
    if (type == "int") {
        // from_chars stops at the first character that does not fit, so end tells 12 from 12abc.
        // It skips no leading spaces and takes no plus sign. 2147483648 is one past the largest
        // int and gets the range message.
        auto [end, ec] = std::from_chars(first, last, intValue);
        if (ec == std::errc::result_out_of_range)
            return Failure{2, "'" + text + "' is outside the 32-bit int range"};
        if (ec != std::errc() || end != last || text.empty())
            return Failure{2, "'" + text + "' is not a whole number"};
    } else if (type == "float") {
        // from_chars also reads the words nan and inf as floats, hence the separate tests for
        // them.
        auto [end, ec] = std::from_chars(first, last, floatValue);
        if (ec == std::errc::result_out_of_range)
            return Failure{2, "'" + text + "' is outside the float range"};
        if (ec != std::errc() || end != last || text.empty() || std::isnan(floatValue))
            return Failure{2, "'" + text + "' is not a number"};
        // As in scripts: a saved float is a finite one.
        if (std::isinf(floatValue)) return Failure{2, "'" + text + "' is not a finite number"};
    } else if (type != "text") {
        return Failure{2, "unknown type '" + type + "'; use int, float or text"};
    }

    if (SqlitePreferenceStore::isHeld(path))
        return Failure{1, "the saved game at " + path +
                              " is open in a running game; close the game, then set '" + key + "'"};
    auto store = SqlitePreferenceStore::open(path);
    if (store == nullptr) return Failure{1, "could not open the saved game at " + path};
    if (store->heldElsewhere())  // a game started meanwhile
        return Failure{1, "the saved game at " + path +
                              " is open in a running game; close the game, then set '" + key + "'"};
    // The type was checked above, so what is neither int nor float is text here.
    bool saved = type == "int"     ? store->setInt(key, intValue)
                 : type == "float" ? store->setFloat(key, floatValue)
                                   : store->setString(key, text);
    // Success is reported only after the flush has succeeded too; a value that was not accepted is
    // not flushed.
    if (!saved || !store->flush()) return Failure{1, "could not save '" + key + "' to " + path};
    return std::nullopt;
}

}  // namespace

int runPrefsCommand(const std::vector<std::string>& args) {
    return runPrefsCommand(args, std::cout, std::cerr);
}

int runPrefsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Help is recognised only as the first word. It goes to out with code 0, as it is an answer
    // and not an error.
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
        out << kUsage;
        return 0;
    }
    std::optional<Failure> failure;
    if (args.empty()) {
        failure = Failure{2, "missing command; use dump, get or set"};
    } else {
        CommandLine line;
        failure = parse(args, line);
        if (!failure) {
            std::string path = line.store.value_or(SqlitePreferenceStore::defaultPath());
            std::error_code ec;
            // False for a path that does not exist, which is left to the command itself to deal
            // with.
            if (std::filesystem::is_directory(path, ec))
                failure =
                    Failure{1, path + " is a folder, not a saved game; give its file with --store PATH"};
            // Each line runs only while nothing has failed, and the command matches just one of
            // them.
            if (!failure && line.command == "dump") failure = dump(path, out);
            if (!failure && line.command == "get") failure = get(path, line.words[0], line.array, out);
            if (!failure && line.command == "set") failure = set(path, line.words);
        }
    }
    if (!failure) return 0;
    err << "skidline prefs: " << failure->message;
    if (failure->code == 2) err << " (see skidline prefs --help)";
    err << '\n';
    return failure->code;
}

}  // namespace skid
