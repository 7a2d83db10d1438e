/*
 * Runs the engine without a window, passing it the same time step every frame so that results do
 * not depend on the machine's speed. With a script, the runner decides when frames happen and its
 * outcome becomes the exit code; otherwise a plain loop runs to the frame limit or a stop signal.
 */
#include "platform/app/HeadlessApp.h"

#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdio>

#include "platform/app/InputCommands.h"
#include "platform/app/ScriptRunner.h"
#include "platform/core/Engine.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/UiFocus.h"

namespace skid {
namespace {
// The handler does nothing but set this flag. The loop reads it between frames, so a frame in
// progress is finished first.
std::atomic<bool> g_stop{false};
extern "C" void onStopSignal(int) {
    g_stop = true;
}
}  // namespace

void HeadlessApp::installCommands(ScriptRunner& runner) {
    InputCommands::install(runner);
    runner.addCommand("screenshot", [](ScriptRunner&, const ScriptLine&) {
        ScriptRunner::bad(
            "screenshot needs the window face: run the script without --headless (under xvfb-run "
            "where there is no display)");
    });
    // Headless frames have no wall clock to keep to; the line is checked and changes nothing.
    runner.addCommand("pace", [](ScriptRunner&, const ScriptLine& l) { paceIsReal(l); });
}

bool HeadlessApp::paceIsReal(const ScriptLine& l) {
    ScriptRunner::needWords(l, 2, 2, "pace real|fast");
    const std::string& how = l.words[1].text;
    if (how != "real" && how != "fast") ScriptRunner::bad("usage: pace real|fast");
    return how == "real";
}

// Only exit code 1 gets a tally with a failure; other non-zero codes print just their message, on
// stderr.
int HeadlessApp::report(const ScriptRunner::Result& r) {
    if (r.exitCode == 0) {
        std::printf("%d passed, 0 failed\n", r.passed);
    } else {
        std::fprintf(stderr, "%s\n", r.message.c_str());
        if (r.exitCode == 1) std::printf("%d passed, 1 failed\n", r.passed);
    }
    std::fflush(stdout);
    return r.exitCode;
}

int HeadlessApp::run() {
    // Declared ahead of the script branch so that both ways of running have them for the whole
    // run.
    PointerRouter router(engine_);
    UiFocus focus(engine_);
    const double dt = 1.0 / options_.fps;
    const long long maxFrames = options_.maxFrames();
    if (!options_.script.empty()) {
        ScriptRunner runner(engine_, options_.fps, [&] { engine_.frame(dt); });
        runner.maxFrames = maxFrames;
        installCommands(runner);
        if (extendRunner) extendRunner(runner);
        return report(runner.runFile(options_.script));
    }
    g_stop = false;
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
    // A maxFrames of 0 leaves the signal as the only way out.
    for (long long f = 0; !g_stop && (maxFrames == 0 || f < maxFrames); ++f) engine_.frame(dt);
    // With the default handling back, a later Ctrl-C ends the process at once.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    return 0;
}

}  // namespace skid
