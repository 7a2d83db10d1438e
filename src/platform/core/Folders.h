#pragma once
// Where the program finds what it reads and where it keeps what it writes, by the XDG rules
// of a Linux desktop: the data it ships (found from the executable's own place, so an
// installed copy reads its own data and nothing of the machine that built it), the player's
// files ($XDG_DATA_HOME) and what can be made again ($XDG_CACHE_HOME).
#include <filesystem>
#include <string>

namespace skid {

// The folder under the XDG folders and under share/ of an install.
inline constexpr const char* kAppFolder = "skidline";
// Names the data folder over every other rule (a folder that holds data/).
inline constexpr const char* kDataDirVariable = "SKIDLINE_DATA_DIR";

// How the data folder was found, for the one line the log says about it.
enum class DataSource { Override, Installed, Checkout, Missing };

struct DataFolder {
    std::filesystem::path dir;  // holds data/; empty when Missing
    DataSource source = DataSource::Missing;
    std::string problem;  // why it is missing, and how to mend it
};

// The rules, apart from the process: `overrideDir` is SKIDLINE_DATA_DIR (may be null), `exe`
// the executable's path. An install keeps the data in ../share/skidline or, in Debian's
// layout for games, ../share/games/skidline beside bin/ or games/; a developer build has a
// link `assets` beside the executable to the checkout's folder, which CMake makes.
DataFolder findDataFolder(const char* overrideDir, const std::filesystem::path& exe);

// The process's data folder, found once. Empty when the data cannot be found
// (dataFolderProblem() says why).
const std::string& dataDir();
const std::string& dataFolderProblem();
// One line in the log when the data comes from a developer build's checkout; the game says it
// once it has started, so a failed start still ends in its one line of error.
void logDataFolderOrigin();

// $XDG_DATA_HOME/skidline, else ~/.local/share/skidline: the saved game.
std::filesystem::path dataHome();
// $XDG_CACHE_HOME/skidline, else ~/.cache/skidline: made files that a backup need not keep.
std::filesystem::path cacheHome();

}  // namespace skid

namespace skid {

// A file that an earlier version kept at `old` and that now lives at `now` (a cache that sat
// beside the saved game): moved there when `now` has none, else removed, so nothing reads it
// in its old place again. False when `old` is still there afterwards.
bool moveFromOldPlace(const std::filesystem::path& old, const std::filesystem::path& now);

}  // namespace skid
