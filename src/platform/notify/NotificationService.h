#pragma once
// The device's local notification service: channels, and notifications scheduled with an
// id, a title, a text and a fire time. Sending with an id that is pending replaces it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace skid {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // none 0, low 2, default 3, high 4
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    int lockScreenVisibility = 0;  // secret -1, private 0, public 1
};

struct ScheduledNotification {
    int id = 0;
    std::string channel;
    std::string title;
    std::string text;
    int64_t fireTime = 0;  // unix seconds
};

class NotificationService {
public:
    using Clock = std::function<int64_t()>;  // unix seconds, local time base

    virtual ~NotificationService() = default;
    virtual void deleteChannel(const std::string& id) = 0;
    virtual void registerChannel(const NotificationChannel& channel) = 0;
    virtual void send(const ScheduledNotification& notification) = 0;
    virtual std::vector<ScheduledNotification> pending() const = 0;
    virtual std::vector<NotificationChannel> channels() const = 0;
    virtual int64_t now() const = 0;

    // Changes made while a Batch lives reach the service's storage once, when the
    // outermost batch ends: scheduling a whole list costs one write, not one per entry.
    class Batch {
    public:
        explicit Batch(NotificationService& service);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        NotificationService& service_;
    };

protected:
    virtual void beginBatch() {}
    virtual void endBatch() {}
};

// Keeps channels and pending notifications in a JSON file (beside the saved game), and
// delivers the due ones: at start-up (those that fell due while the game was closed) and
// whenever fireDue() is called while it runs.
class DesktopNotificationService : public NotificationService {
public:
    using Deliver = std::function<void(const ScheduledNotification&)>;

    DesktopNotificationService(std::string path, Clock clock, Deliver deliver);

    void deleteChannel(const std::string& id) override;
    void registerChannel(const NotificationChannel& channel) override;
    void send(const ScheduledNotification& notification) override;
    std::vector<ScheduledNotification> pending() const override { return pending_; }
    std::vector<NotificationChannel> channels() const override { return channels_; }
    int64_t now() const override { return clock_(); }

    // Delivers and forgets every notification whose time has come; returns how many.
    int fireDue();
    const std::string& path() const { return path_; }
    // How many times the schedule file was written, for tests.
    int writes() const { return writes_; }

    static Clock systemClock();

protected:
    void beginBatch() override;
    void endBatch() override;

private:
    void load();
    void changed();
    void save();

    std::string path_;
    Clock clock_;
    Deliver deliver_;
    std::vector<NotificationChannel> channels_;
    std::vector<ScheduledNotification> pending_;
    int batchDepth_ = 0;
    bool dirty_ = false;  // changed inside a batch, not yet written
    int writes_ = 0;
};

// Shows a notification on the desktop through notify-send, when it is installed (argument
// vector, no shell). False when it is not.
bool showWithNotifySend(const ScheduledNotification& n);

}  // namespace skid
