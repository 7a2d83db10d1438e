/*
 * Builds https addresses with an encoded query and opens addresses by starting xdg-open as a child
 * process. Each started child's pid goes into children_, and later open calls and the destructor
 * collect those that have finished, without waiting for the rest.
 */
#include "platform/os/AddressOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"

extern char** environ;

namespace skid {

std::string percentEncode(std::string_view value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The bytes must be unsigned, or those above 127 would give a negative index into hex. A space
    // becomes %20, and a UTF-8 é becomes %C3%A9.
    for (unsigned char c : value) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string buildAddress(std::string_view host, std::string_view path,
                         const std::vector<std::pair<std::string, std::string>>& query) {
    std::string a = "https://";
    // Host and path go in unchanged, so the path must bring its own leading slash and any encoding
    // it needs.
    a += host;
    a += path;
    for (size_t i = 0; i < query.size(); ++i) {
        a += i == 0 ? '?' : '&';
        a += percentEncode(query[i].first);
        a += '=';
        a += percentEncode(query[i].second);
    }
    return a;
}

SystemAddressOpener::~SystemAddressOpener() {
    reap(false);
}

void SystemAddressOpener::reap(bool wait) {
    std::erase_if(children_, [wait](int pid) {
        int status = 0;
        // Zero means the child is still running; its pid or an error both drop the entry.
        return waitpid(pid, &status, wait ? 0 : WNOHANG) != 0;
    });
}

bool SystemAddressOpener::open(const std::string& address) {
    // Recorded first, so refused addresses also show in lastAddress() and opened().
    record(address);
    reap(false);
    // An address that starts with '-' would read as an option to xdg-open.
    if (address.empty() || address[0] == '-') {
        logError("refusing to open the address \"" + address + "\"");
        return false;
    }
    std::string prog = "xdg-open";
    std::vector<char*> argv{prog.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        logError("cannot open " + address + ": xdg-open could not be started (" + std::strerror(rc) +
                 "); install xdg-utils to open store pages");
        return false;
    }
    children_.push_back(pid);
    // True means xdg-open was started, not that a page appeared.
    return true;
}

}  // namespace skid
