// skidline: the game, its headless runner and the saved-game tool.
#include <cstdio>
#include <string>
#include <vector>

#include "main/Game.h"
#include "main/PrefsCommand.h"
#include "platform/app/AppOptions.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Tested before the option parser runs, so words such as `dump` or `--array` go to the prefs
    // tool and its exit code becomes the program's.
    if (!args.empty() && args[0] == "prefs") return skid::runPrefsCommand({args.begin() + 1, args.end()});

    skid::AppOptions options;
    std::string error;
    if (!skid::parseAppOptions(args, options, error)) {
        std::fprintf(stderr, "skidline: %s (see skidline --help)\n", error.c_str());
        return 2;
    }
    // Help wins when both flags are given, and both return before runGame opens a window or the
    // saved game.
    if (options.help) {
        std::fputs(skid::appUsage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("skidline %s\n", SKIDLINE_VERSION);
        return 0;
    }
    return skid::runGame(options);
}
