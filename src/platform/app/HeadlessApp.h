#pragma once
// The headless face: frames of 1/fps s of unscaled time, no window, deterministic. Runs a
// script, or frames until --max-seconds (or until interrupted).
#include "platform/app/AppOptions.h"

namespace skid {

class Engine;
class ScriptRunner;

class HeadlessApp {
public:
    HeadlessApp(Engine& engine, const AppOptions& options) : engine_(engine), options_(options) {}
    // Lets the caller add script commands before the run.
    void (*extendRunner)(ScriptRunner&) = nullptr;
    // Process exit code.
    int run();
    // The commands this face adds to the script language: input, and a `screenshot` that
    // explains it needs a window.
    static void installCommands(ScriptRunner& runner);

private:
    Engine& engine_;
    const AppOptions& options_;
};

}  // namespace skid
