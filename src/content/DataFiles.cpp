#include "content/DataFiles.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"

namespace skid {

std::string assetsDir() {
    static const std::string dir = [] {
        std::error_code ec;
        auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (!ec) {
            for (auto p :
                 {exe.parent_path() / "assets", exe.parent_path().parent_path() / "share/skidline/assets"})
                if (std::filesystem::is_directory(p / "data", ec)) return p.string();
        }
        return std::string(SKIDLINE_ASSETS_DIR);
    }();
    return dir;
}

nlohmann::json loadDataFile(const std::string& name) {
    std::string path = assetsDir() + "/data/" + name;
    std::ifstream in(path);
    if (!in) {
        logError("data file " + path + " is missing; reinstall the game's assets");
        return nlohmann::json::object();
    }
    try {
        return nlohmann::json::parse(in);
    } catch (const std::exception& e) {
        logError("data file " + path + " is not valid JSON: " + e.what());
        return nlohmann::json::object();
    }
}

}  // namespace skid
