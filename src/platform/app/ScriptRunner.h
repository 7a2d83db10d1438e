#pragma once
// Runs scenario scripts: one command a line, `#` starts a comment, texts in double quotes.
// Stops at the first failed expectation (exit 1) or malformed line (exit 2); all met gives
// exit 0 and a last line "N passed, 0 failed". Later layers add their own commands.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace skid {

class Engine;

struct ScriptToken {
    std::string text;
    bool quoted = false;
};

struct ScriptLine {
    std::string file;
    int number = 0;
    std::string source;
    std::vector<ScriptToken> words;
};

// Thrown by commands to stop the script. code 1: an expectation failed; 2: a bad line.
struct ScriptStop {
    int code;
    std::string message;
};

class ScriptRunner {
public:
    struct Result {
        int exitCode = 0;
        std::string message;  // "FILE:LINE: ..." when the script stopped
        int passed = 0;
    };
    // `step` runs one frame of 1/fps s (the headless face) or one frame of the window loop.
    using Command = std::function<void(ScriptRunner&, const ScriptLine&)>;

    ScriptRunner(Engine& engine, double fps, std::function<void()> step);

    // A new first word ("ad", "key", "tap", "screenshot").
    void addCommand(const std::string& word, Command command);
    // A new `expect WORD ...` form; the command counts as one expectation when it returns.
    void addExpectation(const std::string& word, Command command);

    // A file that is not a regular one (a device, a FIFO) or over kMaxScriptBytes is refused (exit 2).
    static constexpr size_t kMaxScriptBytes = size_t(16) << 20;
    Result runFile(const std::string& path);
    Result runText(const std::string& text, const std::string& fileName);

    // --- helpers for commands ---
    Engine& engine() { return engine_; }
    double fps() const { return fps_; }
    void runFrames(long long n);
    // One command runs at most this many frames: over 190 days at 60 frames a second.
    static constexpr long long kMaxFramesPerCommand = 1'000'000'000;
    // `frames` (whole, at least 0) as a count; more than the limit is a malformed line.
    static long long frameCount(double frames, const char* what);
    // Stops the script because the line is malformed (exit 2).
    [[noreturn]] static void bad(const std::string& what);
    // Stops the script because an expectation failed (exit 1).
    [[noreturn]] static void expected(const std::string& want, const std::string& got);
    static void needWords(const ScriptLine& line, size_t min, size_t max, const char* usage);
    static double number(const ScriptToken& t, const char* what);
    static bool boolean(const ScriptToken& t);
    // An object by name or path that must exist (active or not); exit 2 when it does not.
    class SceneObject& object(const ScriptToken& t);
    // Limit on frames (from --max-seconds); 0 for none.
    long long maxFrames = 0;

private:
    void execute(const ScriptLine& line);
    void expect(const ScriptLine& line);
    void installBuiltins();

    Engine& engine_;
    double fps_;
    std::function<void()> step_;
    long long framesRun_ = 0;
    int passed_ = 0;
    std::map<std::string, Command> commands_;
    std::map<std::string, Command> expectations_;
};

// Splits a script line into words; a double-quoted text (with \" and \\ escapes) is one word.
// False with `error` set for an unterminated quote.
bool tokenizeScriptLine(const std::string& line, std::vector<ScriptToken>& out, std::string& error);

}  // namespace skid
