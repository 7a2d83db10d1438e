/*
 * Replaces a file whole: the text goes to a temporary file beside it, which is synced, closed and
 * measured before being renamed over the target. Until that rename the target keeps its old
 * contents. Once the temporary file is open, each failure removes it and puts the reason in
 * `error`.
 */
#include "platform/core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace skid {
namespace {

std::string failure(const std::string& what, int err) {
    return what + ": " + std::strerror(err);
}

}  // namespace

bool replaceFile(const std::string& path, const std::string& text, std::string& error) {
    // Staying in the target's folder keeps the rename within one directory.
    const std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = failure("cannot write " + tmp, errno);
        return false;
    }
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // A signal came before anything was written, so the same bytes are tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno, so it is reported as a full disk.
            error = failure("writing " + tmp + " failed", n < 0 ? errno : ENOSPC);
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        done += size_t(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete contents.
    if (::fsync(fd) != 0) {
        error = failure("syncing " + tmp + " failed", errno);
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        error = failure("closing " + tmp + " failed", errno);
        ::unlink(tmp.c_str());
        return false;
    }
    struct stat st {};
    if (::stat(tmp.c_str(), &st) != 0 || st.st_size != off_t(text.size())) {
        error = "writing " + tmp + " left " + std::to_string(st.st_size) + " of " +
                std::to_string(text.size()) + " bytes";
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        error = failure("cannot replace " + path, errno);
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename itself reaches the disk with the folder.
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The file is already replaced here, so failing to open or sync the folder does not change the
    // result.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace skid
