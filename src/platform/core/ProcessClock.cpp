#include "platform/core/ProcessClock.h"

#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace skid {

double msSinceProcessStart() {
    // Field 22 of /proc/self/stat is the start time in clock ticks since boot; the fields
    // after the command name (in parentheses, which may hold spaces) are plain numbers.
    std::ifstream f("/proc/self/stat");
    std::string line;
    if (!std::getline(f, line)) return -1;
    size_t close = line.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(line.substr(close + 1));
    std::string field;
    unsigned long long ticks = 0;
    for (int i = 3; i <= 22 && rest >> field; ++i)
        if (i == 22) ticks = std::strtoull(field.c_str(), nullptr, 10);
    long hz = sysconf(_SC_CLK_TCK);
    timespec now{};
    if (ticks == 0 || hz <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
    double started = double(ticks) * 1000.0 / double(hz);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6 - started;
}

}  // namespace skid
