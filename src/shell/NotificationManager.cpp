/*
 * Sets up one notification channel and schedules every entry of _notifications on it as soon as
 * the component wakes. Notifcations can also be called by name, which schedules the list again
 * under the same ids with times counted from that moment. Without a notification service nothing
 * happens.
 */
#include "shell/NotificationManager.h"

#include "platform/core/Engine.h"
#include "platform/notify/NotificationService.h"

namespace skid {

SKID_REGISTER_COMPONENT(NotificationManager)

void NotificationManager::describe(TypeBuilder<NotificationManager>& t) {
    t.op("Notifcations", &NotificationManager::Notifcations);
    t.field("_gameName", &NotificationManager::_gameName);
}

void NotificationManager::awake() {
    Notifcations();
}

void NotificationManager::Notifcations() {
    auto* service = engine().service<NotificationService>();
    if (!service) return;
    // Lives until the method returns, so it spans the channel setup and all the sends.
    NotificationService::Batch batch(*service);
    // The old channel goes before the new one is registered, since both use the same id.
    service->deleteChannel("channel_id");
    NotificationChannel channel;
    channel.id = "channel_id";
    channel.name = "Default Channel";
    channel.description = "Generic notifications";
    channel.importance = 4;
    channel.canBypassDnd = false;
    channel.canShowBadge = false;
    channel.enableLights = false;
    channel.enableVibration = false;
    channel.lockScreenVisibility = 0;
    service->registerChannel(channel);
    for (size_t i = 0; i < _notifications.size(); ++i)
        SendNotification("channel_id", int(i) + 1, _gameName, _notifications[i].Message,
                         _notifications[i].Delay);
}

void NotificationManager::SendNotification(const std::string& channel, int notificationID,
                                           const std::string& title, const std::string& text, int time) {
    auto* service = engine().service<NotificationService>();
    if (!service) return;
    ScheduledNotification n;
    n.id = notificationID;
    n.channel = channel;
    n.title = title;
    n.text = text;
    // Hours become seconds: a Delay of 24 adds 86400. Widening before the multiplication keeps a
    // large delay from overflowing int.
    n.fireTime = service->now() + int64_t(time) * 3600;
    service->send(n);
}

}  // namespace skid
