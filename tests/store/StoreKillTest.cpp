// The store killed with SIGKILL in the middle of bursts of writes, a hundred times over the
// same file: whatever frame the kill lands in, the file passes its integrity check and holds
// exactly the state after one frame, no earlier than the one before the last that ended.
// The end of a frame does not wait for the disk, so the frames here last 4 ms (a game's
// last 16): time enough for the writer to commit one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "platform/core/Log.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "store/TempDir.h"

namespace skid {
namespace {

constexpr int kKeys = 40;

// Frame f writes 1 + f % 7 values, then "frame" = f, so the file tells which frame it holds.
void writeFrame(PreferenceStore& store, int f) {
    for (int j = 0; j <= f % 7; ++j) {
        int k = (f * 7 + j) % kKeys;
        k % 3 == 0 ? store.setString("k" + std::to_string(k), "v" + std::to_string(f))
                   : store.setInt("k" + std::to_string(k), f);
    }
    store.setInt("frame", f);
}

// What the file must hold once frame `last` is its newest: every key as its last writer left it.
std::map<std::string, std::string> expectedAfter(int last) {
    std::map<std::string, std::string> out;
    for (int f = 1; f <= last; ++f)
        for (int j = 0; j <= f % 7; ++j) {
            int k = (f * 7 + j) % kKeys;
            out["k" + std::to_string(k)] = (k % 3 == 0 ? "v" : "") + std::to_string(f);
        }
    if (last > 0) out["frame"] = std::to_string(last);
    return out;
}

std::map<std::string, std::string> readFile(const std::string& path, std::string& integrity) {
    std::map<std::string, std::string> out;
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr);
    integrity = sqlite3_step(stmt) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))
                                                 : sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &stmt, nullptr) == SQLITE_OK)
        while (sqlite3_step(stmt) == SQLITE_ROW)
            out[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] =
                reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

TEST(StoreKillTest, AKillMidBurstLosesAtMostTheFramesStillOpen) {
    test::TempDir dir;
    const std::string path = dir.file("prefs.sqlite3");
    int fileFrame = 0;
    for (int round = 0; round < 100; ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t pid = fork();
        if (pid == 0) {
            close(pipeFds[0]);
            LogCapture quiet;
            auto store = SqlitePreferenceStore::open(path);
            for (int f = store->getInt("frame") + 1;; ++f) {
                writeFrame(*store, f);
                store->endFrame();
                if (write(pipeFds[1], &f, sizeof f) != sizeof f) _exit(3);  // frame f has ended
                std::this_thread::sleep_for(std::chrono::milliseconds(4));  // the rest of the frame
            }
        }
        close(pipeFds[1]);
        // Every tenth round is killed a moment in, during the start-up check and backup; the
        // others once the child has ended a given number of frames, so that a busy machine
        // still kills mid-burst rather than only ever in the start-up.
        int ended = 0, f = 0;
        if (round % 10 == 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(300 + round * 20));
        } else {
            const int frames = 5 + (round * 37) % 60;
            for (int seen = 0; seen < frames && read(pipeFds[0], &f, sizeof f) == sizeof f; ++seen) ended = f;
            std::this_thread::sleep_for(std::chrono::microseconds((round * 7919) % 900));
        }
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;
        while (read(pipeFds[0], &f, sizeof f) == sizeof f) ended = f;
        close(pipeFds[0]);
        if (!std::filesystem::exists(path)) {
            ASSERT_EQ(ended, 0) << "round " << round << ": frames ended without a file";
            continue;  // killed before it made the file
        }

        std::string integrity;
        std::map<std::string, std::string> held = readFile(path, integrity);
        ASSERT_EQ(integrity, "ok") << "round " << round;
        int last = held.count("frame") ? std::stoi(held["frame"]) : 0;
        ASSERT_GE(last, fileFrame) << "round " << round << ": committed frames were lost";
        if (ended > 0) {
            ASSERT_GE(last, ended - 1) << "round " << round << ": more than the last frame lost";
        }
        ASSERT_EQ(held, expectedAfter(last)) << "round " << round << ": not the state after one whole frame";
        fileFrame = last;
    }
    EXPECT_GT(fileFrame, 20) << "the rounds wrote too little to show anything";
    std::printf("%d frames in the file after 100 kills\n", fileFrame);
}

}  // namespace
}  // namespace skid
