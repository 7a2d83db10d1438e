/*
 * Finds the assets folder once per run and loads JSON tables from its data subfolder.
 */
#include "content/DataFiles.h"

#include <unistd.h>

#include <filesystem>

namespace skid {

std::string assetsDir() {
    static const std::string dir = [] {
        std::error_code ec;
        auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (!ec) {
            // The first candidate holding a `data` folder wins: for /usr/bin/game, /usr/bin/assets
            // and then /usr/share/skidline/assets.
            for (auto p :
                 {exe.parent_path() / "assets", exe.parent_path().parent_path() / "share/skidline/assets"})
                if (std::filesystem::is_directory(p / "data", ec)) return p.string();
        }
        return std::string(SKIDLINE_ASSETS_DIR);
    }();
    return dir;
}

JsonFile loadDataFile(const std::string& name) {
    return JsonFile::load(assetsDir() + "/data/" + name);
}

}  // namespace skid
