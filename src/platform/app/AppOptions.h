#pragma once
// The game's command-line flags.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace skid {

struct AppOptions {
    bool headless = false;
    std::string storePath;  // empty: the default location
    std::string script;
    std::optional<uint32_t> seed;
    double fps = 60;
    double maxSeconds = 0;   // 0: no limit
    int windowWidth = 1280;  // the window face's size at start, in screen pixels
    int windowHeight = 720;
    bool fullscreen = false;
    std::string frameLog;          // --frame-log FILE: the window face writes each frame's time
    std::optional<int> driveTest;  // --drive-test N: the car to drive on the test lot
    int msaaSamples = 4;           // multisampling of the window face (no flag; the benchmark varies it)
    bool help = false;
    bool version = false;
};

// False with a one-line `error` for an unknown flag, a missing value or a bad number.
bool parseAppOptions(const std::vector<std::string>& args, AppOptions& out, std::string& error);
std::string appUsage();

}  // namespace skid
