/*
 * Locates the folders the program reads from and writes to. One search tries candidate data
 * folders in a fixed order and returns the first that fits, or a message for the player. Its
 * result is kept for the life of the process, and the accessors for the path, the problem and the
 * log line share it. Separate helpers build the per-user folders from the environment, and the
 * last function clears a file out of a former location.
 */
#include "platform/core/Folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/core/Log.h"

namespace skid {

namespace fs = std::filesystem;

namespace {

bool holdsData(const fs::path& dir) {
    std::error_code ec;
    // The error_code overload makes a missing or unreadable folder answer false instead of
    // throwing.
    return fs::is_directory(dir / "data", ec);
}

fs::path home() {
    if (const char* h = std::getenv("HOME"); h != nullptr && h[0] != '\0') return h;
    // An unset or empty HOME falls through to the user database, and after that to the current
    // folder.
    if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) return pw->pw_dir;
    return ".";
}

// An XDG base folder: the variable when it holds an absolute path (relative ones are invalid
// by the rules and ignored), else the default under the home folder.
fs::path xdgFolder(const char* variable, const char* fallback) {
    const char* v = std::getenv(variable);
    fs::path base = v != nullptr && v[0] == '/' ? fs::path(v) : home() / fallback;
    return base / kAppFolder;
}

}  // namespace

DataFolder findDataFolder(const char* overrideDir, const fs::path& exe) {
    DataFolder out;
    if (overrideDir != nullptr && overrideDir[0] != '\0') {
        // A set override settles the search either way: a wrong one returns Missing with a
        // message, so a typing mistake never quietly picks other data.
        if (holdsData(overrideDir)) return {fs::path(overrideDir), DataSource::Override, {}};
        out.problem = std::string(kDataDirVariable) + "=" + overrideDir +
                      " holds no data/ folder; point it at the folder that holds data/cars.json";
        return out;
    }
    // For /usr/bin/skidline, bin is /usr/bin and the first folder tried is /usr/share/skidline.
    fs::path bin = exe.parent_path();
    for (const char* share : {"share/skidline", "share/games/skidline"}) {
        fs::path dir = bin.parent_path() / share;
        if (holdsData(dir)) return {dir, DataSource::Installed, {}};
    }
    if (holdsData(bin / "assets")) return {bin / "assets", DataSource::Checkout, {}};
    out.problem = "the game's data is not installed beside " + exe.string() +
                  " (looked in ../share/skidline and ../share/games/skidline); reinstall the game, or set " +
                  kDataDirVariable + " to the folder that holds data/cars.json";
    return out;
}

namespace {
const DataFolder& processDataFolder() {
    // The static runs the search on first use, so a later change to the environment has no effect.
    static const DataFolder found = [] {
        std::error_code ec;
        fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        return findDataFolder(std::getenv(kDataDirVariable), ec ? fs::path() : exe);
    }();
    return found;
}
}  // namespace

const std::string& dataDir() {
    static const std::string dir = processDataFolder().dir.string();
    return dir;
}

const std::string& dataFolderProblem() {
    return processDataFolder().problem;
}

void logDataFolderOrigin() {
    const DataFolder& f = processDataFolder();
    if (f.source != DataSource::Checkout) return;
    // A developer build: say which checkout it reads, as nothing installed ever does.
    std::error_code ec;
    // Resolves the `assets` link to the real checkout path; on failure the unresolved path is
    // logged.
    fs::path real = fs::canonical(f.dir, ec);
    logWarning("developer build: reading the game's data from the checkout at " +
               (ec ? f.dir : real).string());
}

fs::path dataHome() {
    return xdgFolder("XDG_DATA_HOME", ".local/share");
}

fs::path cacheHome() {
    return xdgFolder("XDG_CACHE_HOME", ".cache");
}

}  // namespace skid

namespace skid {

bool moveFromOldPlace(const fs::path& old, const fs::path& now) {
    std::error_code ec;
    // symlink_status looks at the entry itself, so a link or folder at `old` is left alone.
    if (!fs::is_regular_file(fs::symlink_status(old, ec))) return true;
    if (!fs::exists(now, ec)) {
        fs::create_directories(now.parent_path(), ec);
        // The rename overwrites `ec`, so a failed create_directories shows up here as a failed
        // rename.
        fs::rename(old, now, ec);  // fails across file systems: then the old one just goes
        if (!ec) {
            logInfo("moved " + old.string() + " to " + now.string());
            return true;
        }
    }
    // Reached when `now` already exists or the rename failed.
    fs::remove(old, ec);
    if (ec) logWarning("cannot remove " + old.string() + ", which an earlier version wrote: " + ec.message());
    return !fs::exists(fs::symlink_status(old, ec));
}

}  // namespace skid
