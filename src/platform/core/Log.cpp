/*
 * Sends each log line to one process-wide sink or, while none is set, to stderr. LogCapture takes
 * over that same sink slot for its lifetime.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace skid {
namespace {

// A function-local static is built on first use, so logging also works during the static
// initialisation of other files.
LogSink& sink() {
    static LogSink s;
    return s;
}
bool g_verbose = false;

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace

void logMessage(LogLevel level, std::string_view message) {
    if (sink()) {
        sink()(level, message);
        return;
    }
    if (level == LogLevel::Info && !g_verbose) return;
    // The explicit length is needed because a string_view need not end in a null character.
    std::fprintf(stderr, "skidline: %s: %.*s\n", levelName(level), static_cast<int>(message.size()),
                 message.data());
}

void setLogSink(LogSink s) {
    sink() = std::move(s);
}
void setLogVerbose(bool verbose) {
    g_verbose = verbose;
}

LogCapture::LogCapture() {
    // The sink holds this, so the capture must stay at one address until its destructor clears the
    // sink.
    setLogSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}
LogCapture::~LogCapture() {
    setLogSink({});
}

int LogCapture::count(LogLevel level) const {
    int n = 0;
    for (const auto& l : lines_) n += l.level == level ? 1 : 0;
    return n;
}

bool LogCapture::contains(std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace skid
