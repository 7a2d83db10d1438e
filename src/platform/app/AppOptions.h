#pragma once
// The game's command-line flags.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/RenderQuality.h"

namespace skid {

struct AppOptions {
    bool headless = false;
    std::string storePath;  // empty: the default location
    std::string script;
    std::optional<uint32_t> seed;
    double fps = 60;
    double maxSeconds = 0;  // 0: no limit
    // The frames --max-seconds allows at `fps`: at least one, however short; 0 for no limit.
    long long maxFrames() const;
    int windowWidth = 1280;  // the window face's size at start, in screen pixels
    int windowHeight = 720;
    bool fullscreen = false;
    std::string frameLog;          // --frame-log FILE: the window face writes each frame's time
    std::optional<int> driveTest;  // --drive-test N: the car to drive on the test lot
    // --play levels:N|freeroam|traffic: straight into the gameplay scene, as the garage's Drive.
    enum class PlayMode { Levels, FreeRoam, Traffic };
    std::optional<PlayMode> play;
    int playLevel = 1;           // the level of --play levels:N (from 1)
    std::optional<int> playCar;  // --car K: the car (from 0); default the car last shown
    std::string courseTest;      // --course-test COURSE: the course to run on the world, as the game names it
    bool autopilot = false;      // --autopilot: the game drives the player's car
    std::optional<RenderQuality> quality;  // --quality low|medium|high; default by the renderer
    int msaaSamples = -1;  // multisampling of the window face: -1 by the renderer (4, none in software)
    std::string replay;    // --replay FILE: play a recorded run headless and print how it went
    bool verify = false;   // --verify: with --replay, check the re-run lands on the recording
    bool help = false;
    bool version = false;
};

// False with a one-line `error` for an unknown flag, a missing value or a bad number.
bool parseAppOptions(const std::vector<std::string>& args, AppOptions& out, std::string& error);
std::string appUsage();

}  // namespace skid
