#pragma once
// The headless face: frames of 1/fps s of unscaled time, no window, deterministic. Runs a
// script, or frames until --max-seconds (or until interrupted).
#include <functional>

#include "platform/app/AppOptions.h"
#include "platform/app/ScriptRunner.h"

namespace skid {

class Engine;

class HeadlessApp {
public:
    HeadlessApp(Engine& engine, const AppOptions& options) : engine_(engine), options_(options) {}
    // Lets the caller add script commands before the run.
    std::function<void(ScriptRunner&)> extendRunner;
    // Process exit code.
    int run();
    // The commands this face adds to the script language: input, and a `screenshot` that
    // explains it needs a window.
    static void installCommands(ScriptRunner& runner);
    // Prints a script's outcome ("N passed, 0 failed", or the stop message) and gives the
    // exit code; both faces end a script this way.
    static int report(const ScriptRunner::Result& result);
    // `pace real|fast` (checked here for both faces): whether frames keep to the wall clock.
    static bool paceIsReal(const ScriptLine& line);

private:
    Engine& engine_;
    const AppOptions& options_;
};

}  // namespace skid
