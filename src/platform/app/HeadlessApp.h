#pragma once
// The headless face: frames of 1/fps s of unscaled time, no window, deterministic. Runs a
// script, or frames until --max-seconds (or until interrupted).
#include <functional>

#include "platform/app/AppOptions.h"

namespace skid {

class Engine;
class ScriptRunner;

class HeadlessApp {
public:
    HeadlessApp(Engine& engine, const AppOptions& options) : engine_(engine), options_(options) {}
    // Lets the caller add script commands before the run.
    std::function<void(ScriptRunner&)> extendRunner;
    // Process exit code.
    int run();

private:
    Engine& engine_;
    const AppOptions& options_;
};

}  // namespace skid
