#pragma once
// The engine log: free-form diagnostic lines, never shown to the player.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace skid {

enum class LogLevel { Info, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

void logMessage(LogLevel level, std::string_view message);
inline void logInfo(std::string_view m) {
    logMessage(LogLevel::Info, m);
}
inline void logWarning(std::string_view m) {
    logMessage(LogLevel::Warning, m);
}
inline void logError(std::string_view m) {
    logMessage(LogLevel::Error, m);
}

// Replaces where log lines go (stderr by default); an empty sink restores stderr.
void setLogSink(LogSink sink);
// Info lines are dropped unless verbose; warnings and errors always reach the sink.
void setLogVerbose(bool verbose);

// Collects log lines while alive, for tests that look at what was logged.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& lines() const { return lines_; }
    int count(LogLevel level) const;
    bool contains(std::string_view fragment) const;

private:
    std::vector<Line> lines_;
};

}  // namespace skid
