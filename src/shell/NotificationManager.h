#pragma once
// Schedules the reminder notifications with the device's local notification service, counted
// from the moment this component is created, so reminders always lie a set number of hours
// after the player's latest visit. Entry i gets the notification id i + 1.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace skid {

// One reminder (scene data).
struct Notification {
    std::string Message;
    int Delay = 0;  // hours from now
};

class NotificationManager : public ComponentOf<NotificationManager> {
    SKID_COMPONENT(NotificationManager)
public:
    std::string _gameName = "Test";
    std::vector<Notification> _notifications;

    void awake() override;
    void Notifcations();
    void SendNotification(const std::string& channel, int notificationID, const std::string& title,
                          const std::string& text, int time);

    static void describe(TypeBuilder<NotificationManager>& t);
};

}  // namespace skid
