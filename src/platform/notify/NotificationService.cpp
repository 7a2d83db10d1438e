/*
 * Holds notification channels and scheduled reminders in memory and mirrors both to one JSON file,
 * rewritten whole on each save. The constructor reads that file. Later edits go through changed(),
 * which writes at once or, inside a batch, leaves a mark for endBatch() to act on. Delivery
 * happens only in fireDue(), which takes due entries off the list, saves, and then hands them to
 * the callback.
 */
#include "platform/notify/NotificationService.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/AtomicFile.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"

extern char** environ;

namespace skid {

using nlohmann::json;

DesktopNotificationService::DesktopNotificationService(std::string path, Clock clock, Deliver deliver)
    : path_(std::move(path)), clock_(std::move(clock)), deliver_(std::move(deliver)) {
    // Only fills the lists: entries already overdue stay pending until fireDue() is called.
    load();
}

NotificationService::Clock DesktopNotificationService::systemClock() {
    return [] {
        // Wall-clock time, because fire times are stored in the file and must still compare
        // correctly after a restart.
        return int64_t(std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count());
    };
}

void DesktopNotificationService::deleteChannel(const std::string& id) {
    std::erase_if(channels_, [&](const NotificationChannel& c) { return c.id == id; });
    changed();
}

void DesktopNotificationService::registerChannel(const NotificationChannel& channel) {
    // Registering a known id replaces its entry and moves it to the end of the list.
    std::erase_if(channels_, [&](const NotificationChannel& c) { return c.id == channel.id; });
    channels_.push_back(channel);
    changed();
}

void DesktopNotificationService::send(const ScheduledNotification& n) {
    // Dropping the old entry first means that rescheduling an id cannot leave two reminders for
    // it.
    std::erase_if(pending_, [&](const ScheduledNotification& p) { return p.id == n.id; });
    pending_.push_back(n);
    changed();
}

void DesktopNotificationService::changed() {
    if (batchDepth_ > 0) {
        dirty_ = true;
        return;
    }
    save();
}

void DesktopNotificationService::beginBatch() {
    ++batchDepth_;
}

void DesktopNotificationService::endBatch() {
    // With two nested batches, the inner end takes the depth from 2 to 1 and returns; the outer
    // one reaches 0 and writes once, if anything changed. Each call must match an earlier
    // beginBatch().
    if (--batchDepth_ > 0 || !dirty_) return;
    dirty_ = false;
    save();
}

NotificationService::Batch::Batch(NotificationService& service) : service_(service) {
    service_.beginBatch();
}

NotificationService::Batch::~Batch() {
    service_.endBatch();
}

int DesktopNotificationService::fireDue() {
    // Read once for both passes below. With a second reading, an entry falling due in between
    // would be erased without being delivered.
    int64_t t = clock_();
    std::vector<ScheduledNotification> due;
    for (const auto& n : pending_)
        if (n.fireTime <= t) due.push_back(n);
    if (due.empty()) return 0;
    std::erase_if(pending_, [t](const ScheduledNotification& n) { return n.fireTime <= t; });
    // Written before delivery, so a crash in a callback does not show the same reminders again
    // after a restart. This write does not wait for an open batch.
    save();
    std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.fireTime < b.fireTime; });
    // Walks the copy, so a callback may schedule new notifications without disturbing the loop.
    for (const auto& n : due)
        if (deliver_) deliver_(n);
    return int(due.size());
}

void DesktopNotificationService::load() {
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) return;  // nothing scheduled yet
    try {
        JsonFile file = JsonFile::load(path_);
        JsonValue root = file.root();
        if (root.has("channels")) {
            for (const JsonValue& c : root.array("channels")) {
                NotificationChannel ch;
                ch.id = c.field<std::string>("id");
                // Missing optional keys get the values a default NotificationChannel has; the id
                // has no fallback.
                ch.name = c.optionalField<std::string>("name", "");
                ch.description = c.optionalField<std::string>("description", "");
                ch.importance = c.optionalField("importance", 3);
                ch.canBypassDnd = c.optionalField("canBypassDnd", false);
                ch.canShowBadge = c.optionalField("canShowBadge", false);
                ch.enableLights = c.optionalField("enableLights", false);
                ch.enableVibration = c.optionalField("enableVibration", false);
                ch.lockScreenVisibility = c.optionalField("lockScreenVisibility", 0);
                channels_.push_back(ch);
            }
        }
        if (root.has("pending")) {
            for (const JsonValue& p : root.array("pending")) {
                ScheduledNotification n;
                n.id = p.field<int>("id");
                n.channel = p.optionalField<std::string>("channel", "");
                n.title = p.optionalField<std::string>("title", "");
                n.text = p.optionalField<std::string>("text", "");
                n.fireTime = p.field<int64_t>("fireTime");
                pending_.push_back(n);
            }
        }
    } catch (const DataError& e) {
        // A damaged schedule only costs reminders; keep the file aside for a look.
        channels_.clear();
        // The error can come after some entries were read, so both lists are emptied rather than
        // kept in part.
        pending_.clear();
        std::string aside = path_ + ".corrupt";
        // The next save() writes to path_ and would replace the damaged file if it stayed there.
        std::filesystem::rename(path_, aside, ec);
        logError("notifications: " + path_ + " is not a valid schedule (" + e.what() + "); moved it to " +
                 aside + " and starting with none");
    }
}

void DesktopNotificationService::save() {
    ++writes_;
    json j;
    // Set explicitly so that an empty list is written as [] and not as null, which load() would
    // then try to read as an array.
    j["channels"] = json::array();
    for (const auto& c : channels_)
        j["channels"].push_back({{"id", c.id},
                                 {"name", c.name},
                                 {"description", c.description},
                                 {"importance", c.importance},
                                 {"canBypassDnd", c.canBypassDnd},
                                 {"canShowBadge", c.canShowBadge},
                                 {"enableLights", c.enableLights},
                                 {"enableVibration", c.enableVibration},
                                 {"lockScreenVisibility", c.lockScreenVisibility}});
    j["pending"] = json::array();
    for (const auto& n : pending_)
        j["pending"].push_back({{"id", n.id},
                                {"channel", n.channel},
                                {"title", n.title},
                                {"text", n.text},
                                {"fireTime", n.fireTime}});
    std::error_code ec;
    std::filesystem::path p(path_);
    // A bare file name has no parent to create. An error here is not checked, since the write that
    // follows reports its own failure.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    // Whole or not at all: a failed write (a full disk) keeps the schedule that was there.
    std::string error;
    if (!replaceFile(path_, j.dump(2) + "\n", error))
        logError("notifications: " + error + "; reminders will not survive a restart");
}

bool showWithNotifySend(const ScheduledNotification& n) {
    // The "--" ends the options, so a title that starts with a dash is still taken as text.
    std::string prog = "notify-send", app = "--app-name=Skidline", sep = "--";
    // Copies, because argv needs mutable char pointers; they must live until the spawn call
    // returns.
    std::string title = n.title, text = n.text;
    std::vector<char*> argv{prog.data(), app.data(), sep.data(), title.data(), text.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    // Blocks the caller until the program exits, and reaps it so that no zombie process is left.
    waitpid(pid, &status, 0);
    // A child killed by a signal counts as a failure, as does any exit code other than 0.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace skid
