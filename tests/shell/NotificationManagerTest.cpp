/*
 * Follows reminders from the component through the desktop service into the JSON schedule file and
 * back. The fixture holds the file path, a clock the tests move by hand and the list of
 * deliveries, and the services it makes share all three. A second service on the same path
 * therefore stands for the next start of the game. Where an engine is used, the service is
 * declared before it, because the engine gets only a raw pointer and must be destroyed first.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/notify/NotificationService.h"
#include "shell/NotificationManager.h"

namespace skid {
namespace {

class NotificationTest : public ::testing::Test {
protected:
    // The process id and test name keep parallel runs out of each other's folder, and anything
    // left by an earlier run is removed. Only the path is set here; the folder is not created.
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("skid-notes-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        path = (dir / "notifications.json").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The clock callback reads the fixture's time at each call, so changing it also moves time for
    // services that already exist.
    std::unique_ptr<DesktopNotificationService> service() {
        return std::make_unique<DesktopNotificationService>(
            path, [this] { return now; }, [this](const ScheduledNotification& n) { delivered.push_back(n); });
    }
    // Creates the component the way a scene does, with two reminders.
    void createManager(Engine& e, std::vector<Notification> list) {
        // The batch stays open until the function returns, so the name and list are filled in
        // while it is open. The tests run no frame afterwards, so scheduling must not wait for
        // one.
        Engine::Batch batch(e);
        auto* m = e.createObject("NotificationManager")->addComponent<NotificationManager>();
        m->_gameName = "Skidline";
        m->_notifications = std::move(list);
    }

    std::filesystem::path dir;
    std::string path;
    // In seconds, while reminder delays are in hours: 24 hours adds 86,400 and gives a fire time
    // of 1,086,400.
    int64_t now = 1'000'000;
    std::vector<ScheduledNotification> delivered;
};

TEST_F(NotificationTest, SchedulesIdsFromOneAndReschedulingMovesThem) {
    auto s = service();
    {
        Engine e;
        e.provide<NotificationService>(s.get());
        createManager(e, {{"Come back", 24}, {"Drift time", 72}});
    }
    // Read after the engine is gone: the schedule belongs to the service and outlives the
    // component that made it.
    auto p = s->pending();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].id, 1);
    EXPECT_EQ(p[0].fireTime, now + 24 * 3600);
    EXPECT_EQ(p[0].title, "Skidline");
    EXPECT_EQ(p[0].channel, "channel_id");
    EXPECT_EQ(p[1].id, 2);
    EXPECT_EQ(p[1].fireTime, now + 72 * 3600);
    ASSERT_EQ(s->channels().size(), 1u);
    EXPECT_EQ(s->channels()[0].name, "Default Channel");
    EXPECT_EQ(s->channels()[0].importance, 4);

    // One hour on, the 24-hour reminder must move from 1,086,400 to 1,090,000, which shows that
    // the old time was replaced and not kept.
    now += 3600;
    auto again = service();  // the next start reads the schedule back from the file
    ASSERT_EQ(again->pending().size(), 2u);
    {
        Engine e;
        e.provide<NotificationService>(again.get());
        createManager(e, {{"Come back", 24}, {"Drift time", 72}});
    }
    p = again->pending();
    ASSERT_EQ(p.size(), 2u) << "same ids replace, they do not add";
    EXPECT_EQ(p[0].fireTime, now + 24 * 3600);
    EXPECT_EQ(p[1].fireTime, now + 72 * 3600);
}

TEST_F(NotificationTest, EmptyListOnlyRecreatesTheChannelAndZeroDelayFiresAtOnce) {
    auto s = service();
    Engine e;
    e.provide<NotificationService>(s.get());
    createManager(e, {});
    EXPECT_TRUE(s->pending().empty());
    EXPECT_EQ(s->channels().size(), 1u);
    createManager(e, {{"Now", 0}});
    // A zero delay gives a fire time equal to the current time, so due has to include equality and
    // not just times already past.
    EXPECT_EQ(s->fireDue(), 1);
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].text, "Now");
    EXPECT_TRUE(s->pending().empty());
}

TEST_F(NotificationTest, DueWhileClosedFiresAtTheNextStartAndADamagedFileIsSetAside) {
    {
        auto s = service();
        // The service ends with this block while the reminder is still 10 seconds away, so only
        // the file carries it over to the next service.
        s->send({1, "channel_id", "Skidline", "Later", now + 10});
    }
    now += 20;
    auto s = service();
    EXPECT_EQ(s->fireDue(), 1);
    EXPECT_EQ(delivered.size(), 1u);

    // Broken text, extreme nesting, then well-formed JSON of the wrong shape: an array at the top,
    // a text id and a text importance. The last has no reminders at all, so the channel entry
    // alone must get the file rejected.
    const std::string damages[] = {
        "{ not json",
        std::string(100000, '[') + std::string(100000, ']'),  // would overflow the stack when copied
        "[]",
        R"({"pending": [{"id": "one", "fireTime": 5}]})",
        R"({"channels": [{"id": "channel_id", "importance": "high"}]})",
    };
    for (const std::string& damage : damages) {
        // Clears the copy set aside in the previous round; otherwise the check below could pass on
        // an old file.
        std::filesystem::remove(path + ".corrupt");
        std::ofstream(path) << damage;
        LogCapture log;
        auto damaged = service();
        EXPECT_TRUE(damaged->pending().empty());
        EXPECT_TRUE(damaged->channels().empty());
        EXPECT_TRUE(log.contains("not a valid schedule")) << damage.substr(0, 40);
        EXPECT_TRUE(std::filesystem::exists(path + ".corrupt"));
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

TEST_F(NotificationTest, SchedulingAWholeListWritesTheScheduleOnce) {
    auto s = service();
    Engine e;
    e.provide<NotificationService>(s.get());
    std::vector<Notification> list;
    // Delays run from 0 to 2999 hours. The first is due at once, but nothing calls fireDue, so all
    // 3000 stay pending.
    for (int i = 0; i < 3000; ++i) list.push_back({"reminder " + std::to_string(i), i});
    createManager(e, list);
    EXPECT_EQ(s->pending().size(), 3000u);
    EXPECT_EQ(s->writes(), 1);
    EXPECT_EQ(service()->pending().size(), 3000u) << "the one write holds the whole schedule";
}

// A schedule that cannot be written whole (a full disk: here no file may grow) leaves the
// one that was there, never an empty or half file in its place.
TEST_F(NotificationTest, AFailedWriteKeepsTheScheduleThatWasThere) {
    service()->send({1, "channel_id", "Skidline", "Kept", now + 100});
    const auto before = std::filesystem::file_size(path);
    // The size limit and the ignored signal apply to the whole process, so they are set in a child
    // and the test runner keeps its own.
    pid_t pid = fork();
    if (pid == 0) {
        // Going over the file size limit raises this signal, which by default ends the process.
        // Ignored, it lets the write return an error that the service can handle.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{0, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
        LogCapture log;
        auto s = service();
        s->send({2, "channel_id", "Skidline", "Lost", now + 200});
        // Leaves without unwinding, so the child never reaches TearDown, which would delete the
        // folder the parent still checks. The exit status carries the result back.
        _exit(log.contains("reminders will not survive a restart") ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the failed write was not logged";
    EXPECT_EQ(std::filesystem::file_size(path), before);
    auto s = service();
    ASSERT_EQ(s->pending().size(), 1u);
    EXPECT_EQ(s->pending()[0].text, "Kept");
}

}  // namespace
}  // namespace skid
