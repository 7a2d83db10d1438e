// A disk with faults, for tests and benchmarks that start the game as a real process:
// LD_PRELOAD this library and name the files it acts on.
//
//   SKID_DISK_MATCH=TEXT   act on files whose path holds TEXT (the save's folder)
//   SKID_DISK_FULL=FLAG    while the file FLAG exists, writes to those files fail with ENOSPC
//                          and statvfs on their folder reports no room: a full disk, until
//                          FLAG is removed ("the player freed some space")
//   SKID_DISK_SYNC_MS=N    every fsync or fdatasync of those files takes N ms: a slow disk
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

static int matches_fd(int fd) {
    const char* match = getenv("SKID_DISK_MATCH");
    if (match == NULL || *match == '\0') return 0;
    char link[64], path[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, path, sizeof path - 1);
    if (n <= 0) return 0;
    path[n] = '\0';
    return strstr(path, match) != NULL;
}

static int matches_path(const char* path) {
    const char* match = getenv("SKID_DISK_MATCH");
    if (match == NULL || *match == '\0' || path == NULL) return 0;
    char full[4096];
    if (realpath(path, full) == NULL) return strstr(path, match) != NULL;
    return strstr(full, match) != NULL || strstr(match, full) != NULL;
}

static int full(void) {
    const char* flag = getenv("SKID_DISK_FULL");
    return flag != NULL && *flag != '\0' && access(flag, F_OK) == 0;
}

static int refuse(int fd) {
    if (!full() || !matches_fd(fd)) return 0;
    errno = ENOSPC;
    return 1;
}

static void slow_sync(int fd) {
    const char* ms = getenv("SKID_DISK_SYNC_MS");
    if (ms == NULL || !matches_fd(fd)) return;
    long n = atol(ms);
    struct timespec t = {n / 1000, (n % 1000) * 1000000L};
    nanosleep(&t, NULL);
}

#define NEXT(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

ssize_t write(int fd, const void* buf, size_t count) {
    if (refuse(fd)) return -1;
    return NEXT(write)(fd, buf, count);
}

ssize_t pwrite(int fd, const void* buf, size_t count, off_t offset) {
    if (refuse(fd)) return -1;
    return NEXT(pwrite)(fd, buf, count, offset);
}

ssize_t pwrite64(int fd, const void* buf, size_t count, off64_t offset) {
    if (refuse(fd)) return -1;
    return NEXT(pwrite64)(fd, buf, count, offset);
}

int fallocate(int fd, int mode, off_t offset, off_t len) {
    if (refuse(fd)) return -1;
    return NEXT(fallocate)(fd, mode, offset, len);
}

int fsync(int fd) {
    slow_sync(fd);
    return NEXT(fsync)(fd);
}

int fdatasync(int fd) {
    slow_sync(fd);
    return NEXT(fdatasync)(fd);
}

static void no_room(struct statvfs* buf) {
    buf->f_bavail = 0;
    buf->f_bfree = 0;
}

int statvfs(const char* path, struct statvfs* buf) {
    int rc = NEXT(statvfs)(path, buf);
    if (rc == 0 && full() && matches_path(path)) no_room(buf);
    return rc;
}

int statvfs64(const char* path, struct statvfs64* buf) {
    int rc = NEXT(statvfs64)(path, buf);
    if (rc == 0 && full() && matches_path(path)) {
        buf->f_bavail = 0;
        buf->f_bfree = 0;
    }
    return rc;
}
