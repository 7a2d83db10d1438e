/*
 * Reads the command line into an AppOptions in one pass from left to right, then checks the
 * combinations of flags that need or exclude each other. Small helpers turn text into numbers and
 * accept a value only if the whole text was used. The first problem ends the parse with a message
 * in `error`, and the options then keep whatever earlier flags had set. The usage text and the
 * conversion of a time limit into frames live here too, and both depend on the same defaults and
 * ranges as the parser.
 */
#include "platform/app/AppOptions.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace skid {
namespace {

// At the highest --fps of 1000 this comes to 1e10 frames, which a long long holds with ease but a
// 32-bit int would not.
constexpr double kMaxRunSeconds = 1e7;  // about 115 days

// from_chars ignores the locale and stops at the first character it cannot use, so "12x" leaves p
// short of the end and is refused. It does read "inf" and "nan", hence the isfinite test: a NaN
// would slip through the callers' range checks, as every comparison with it is false. `out` may
// have been written even when the result is false.
bool toDouble(const std::string& s, double& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// Takes a string_view so that callers can pass a slice of a longer value without a copy. Empty
// text, a leading space or plus sign, trailing characters and numbers too big for an int all fail.
// A minus sign is accepted, so callers check the lower bound themselves.
bool toInt(std::string_view s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Splits at the first x: "1280x720" gives "1280" and "720", while "1280x720x2" leaves "720x2",
// which toInt refuses. The limits themselves are allowed sizes. w and h are written only once both
// numbers have passed, so a refused size leaves the caller's values as they were.
bool parseWindowSize(const std::string& v, int& w, int& h) {
    size_t x = v.find('x');
    if (x == std::string::npos) return false;
    int a = 0, b = 0;
    if (!toInt(std::string_view(v).substr(0, x), a) || !toInt(std::string_view(v).substr(x + 1), b))
        return false;
    if (a < 320 || b < 180 || a > 7680 || b > 4320) return false;
    w = a;
    h = b;
    return true;
}

}  // namespace

// `args` holds the flags without the program's name, since reading starts at index 0 and an
// unknown word is an error. `out` is not reset first: flags that are absent keep the values it
// came with, and when a flag that takes a value is repeated the last one wins.
bool parseAppOptions(const std::vector<std::string>& args, AppOptions& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the flag and moves i past it, so the loop does not read the
        // value as a flag of its own. An empty argument counts as missing. Otherwise the text is
        // taken as it is, dashes included, so "--car -1" gets as far as the range check and its
        // message.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--version") {
            out.version = true;
        } else if (a == "--store") {
            if (!value(out.storePath)) return false;
        } else if (a == "--script") {
            if (!value(out.script)) return false;
        } else if (a == "--frame-log") {
            if (!value(out.frameLog)) return false;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            // Parsed here as uint32_t because toInt stops at the int range and would refuse the
            // upper half of the seeds. from_chars takes no minus sign for an unsigned type, and
            // 4294967296 fails as out of range. The option stays empty without the flag, so a seed
            // of 0 differs from no seed.
            uint32_t s = 0;
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
            if (ec != std::errc() || p != v.data() + v.size()) {
                error = "--seed takes a whole number from 0 to 4294967295, not \"" + v + "\"";
                return false;
            }
            out.seed = s;
        } else if (a == "--fps") {
            if (!value(v)) return false;
            double f = 0;
            if (!toDouble(v, f) || f < 1 || f > 1000) {
                error = "--fps takes frames per second from 1 to 1000, not \"" + v + "\"";
                return false;
            }
            out.fps = f;
        } else if (a == "--max-seconds") {
            if (!value(v)) return false;
            double s = 0;
            // The limit becomes a frame count: keep it well inside the integer range.
            if (!toDouble(v, s) || s <= 0 || s > kMaxRunSeconds) {
                error = "--max-seconds takes a number of seconds above 0 and at most 1e7, not \"" + v + "\"";
                return false;
            }
            out.maxSeconds = s;
        } else if (a == "--drive-test") {
            // The car index is optional: a bare --drive-test drives car 0.
            int n = 0;
            // The next argument is taken as the index unless it starts with two dashes.
            // "--drive-test --autopilot" therefore drives car 0 and leaves --autopilot for the
            // next round, while "--drive-test -1" takes the -1 and refuses it as negative.
            if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
                const std::string& t = args[++i];
                auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
                if (ec != std::errc() || p != t.data() + t.size() || n < 0) {
                    error = "--drive-test takes a car index from 0, not \"" + t + "\"";
                    return false;
                }
            }
            out.driveTest = n;
        } else if (a == "--play") {
            if (!value(v)) return false;
            int n = 0;
            // For "levels:12", substr(7) drops the seven characters of "levels:" and leaves "12".
            // "levels:" and "levels:0" fail the condition and end in the error below. The other
            // two modes leave playLevel alone.
            if (v == "freeroam") {
                out.play = AppOptions::PlayMode::FreeRoam;
            } else if (v == "traffic") {
                out.play = AppOptions::PlayMode::Traffic;
            } else if (v.starts_with("levels:") && toInt(std::string_view(v).substr(7), n) && n >= 1) {
                out.play = AppOptions::PlayMode::Levels;
                out.playLevel = n;
            } else {
                error = "--play takes levels:N (N from 1), freeroam or traffic, not \"" + v + "\"";
                return false;
            }
        } else if (a == "--car") {
            if (!value(v)) return false;
            int n = 0;
            // Only the lower bound can be checked here, as the parser has no list of cars to
            // compare with.
            if (!toInt(v, n) || n < 0) {
                error = "--car takes a car index from 0, not \"" + v + "\"";
                return false;
            }
            out.playCar = n;
        } else if (a == "--course-test") {
            // Stored without a check of its form, so a misspelt course name does not fail here.
            if (!value(out.courseTest)) return false;
        } else if (a == "--autopilot") {
            out.autopilot = true;
        } else if (a == "--window") {
            if (!value(v)) return false;
            if (!parseWindowSize(v, out.windowWidth, out.windowHeight)) {
                error = "--window takes a size WIDTHxHEIGHT from 320x180 to 7680x4320, not \"" + v + "\"";
                return false;
            }
        } else if (a == "--quality") {
            if (!value(v)) return false;
            // An empty result marks an unknown word, so it goes straight into the option and is
            // tested there.
            out.quality = parseQuality(v);
            if (!out.quality) {
                error = "--quality takes low, medium or high, not \"" + v + "\"";
                return false;
            }
        } else if (a == "--replay") {
            if (!value(out.replay)) return false;
        } else if (a == "--verify") {
            out.verify = true;
        } else if (a == "--fullscreen") {
            out.fullscreen = true;
        } else {
            error = "unknown flag \"" + a + "\"";
            return false;
        }
    }
    // These checks wait until all flags are read, so the order on the command line does not
    // matter: --verify may come before or after its --replay.
    if (out.verify && out.replay.empty()) {
        error = "--verify checks a recording: give --replay FILE with it";
        return false;
    }
    if (out.headless && !out.frameLog.empty()) {
        error = "--frame-log times the window's frames; leave out --headless";
        return false;
    }
    // A headless run has nobody at the controls: without an end it would spin for ever.
    if (out.headless && out.script.empty() && out.maxSeconds <= 0 && out.replay.empty()) {
        error = "--headless needs an end: give --script FILE or --max-seconds S";
        return false;
    }
    return true;
}

// Returns the text and leaves printing to the caller. It is kept in step with the parser by hand:
// the defaults it quotes, such as 60 fps and 1280x720, repeat the initialisers in AppOptions. The
// prefs forms are listed here but not read by parseAppOptions, which would refuse "prefs" as an
// unknown flag.
std::string appUsage() {
    return "usage: skidline [--headless] [--store PATH] [--script FILE] [--seed N] [--fps N]\n"
           "                [--max-seconds S] [--window WxH] [--fullscreen] [--drive-test [N]]\n"
           "                [--play levels:N|freeroam|traffic [--car K]]\n"
           "                [--course-test level:N|parkour:N|freeroam:N] [--autopilot]\n"
           "                [--quality low|medium|high] [--frame-log FILE] [--help] [--version]\n"
           "       skidline --replay FILE [--verify]\n"
           "       skidline prefs dump [--store PATH]\n"
           "       skidline prefs get KEY [--store PATH] [--array int|float|bool]\n"
           "       skidline prefs set KEY int|float|text VALUE [--store PATH]\n"
           "\n"
           "  --headless       run without a window (deterministic frames; for tests and scripts)\n"
           "  --store PATH     the saved game (default $XDG_DATA_HOME/skidline/prefs.sqlite3)\n"
           "  --script FILE    run a scenario script and exit with its result (0 passed, 1 failed,\n"
           "                   2 bad script)\n"
           "  --seed N         fix every random choice\n"
           "  --fps N          frames per second of a headless run or a script (default 60)\n"
           "  --max-seconds S  end a run after S seconds of game time\n"
           "  --window WxH     the window's size at start (default 1280x720); F11 toggles fullscreen\n"
           "  --fullscreen     start in fullscreen\n"
           "  --quality Q      the looks: low (blob shadows), medium or high (shadow maps, glows,\n"
           "                   smoothed edges); default high on a graphics card, low in software\n"
           "  --drive-test N   drive car N (from 0; default 0) on the test lot with its ramp and cones\n"
           "  --frame-log FILE the window writes each frame's time in ms, its triangles and its draw\n"
           "                   calls to FILE, a frame a line (a line \"# load SCENE\" comes before the\n"
           "                   frame that loaded a scene)\n"
           "  --play MODE      start driving at once, as the garage's Drive would: levels:N (level N,\n"
           "                   from 1), freeroam or traffic\n"
           "  --car K          the car that --play drives (from 0; default the car last shown)\n"
           "  --course-test C  run course C on the game world: level:N, parkour:N or freeroam:N\n"
           "  --autopilot      let the game drive the player's car along the course that is shown\n"
           "  --replay FILE    play a recorded run (a .skreplay file from $XDG_DATA_HOME/skidline/\n"
           "                   replays) headless and print its finish time and drift total; the\n"
           "                   saved game is not touched. Exit 2 for a file that cannot be read\n"
           "  --verify         with --replay: drive the recorded inputs again and check the car lands\n"
           "                   on every recorded snapshot; exit 1 with the first step that drifted\n"
           "\n"
           "Without --headless the game opens a window, which needs a display (under a bare\n"
           "terminal: xvfb-run skidline ...). F1 shows the debug overlay.\n";
}

// Rounds to the nearest frame: 2.5 s at 60 fps is 150. Since 0 means no limit, a tiny limit must
// not round down to it: 0.001 s at 60 fps is 0.06 of a frame, which the max lifts to 1.
long long AppOptions::maxFrames() const {
    if (maxSeconds <= 0) return 0;
    return std::max(1LL, std::llround(maxSeconds * fps));
}

}  // namespace skid
