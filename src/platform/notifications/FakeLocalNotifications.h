// Records what the game asks of the notification service; the pending list
// is what was scheduled since the last cancel, due from `now`.
#pragma once

#include <chrono>
#include <vector>

#include "platform/notifications/LocalNotifications.h"

namespace platform {

class FakeLocalNotifications : public LocalNotifications {
 public:
  struct Scheduled {
    NotificationContent content;
    std::chrono::seconds delay;
    RepeatInterval repeat;
  };

  int initializations = 0;
  int cancels = 0;
  std::vector<Scheduled> scheduled;  // every call, cancels do not clear it
  std::vector<PendingNotification> pending;
  std::chrono::system_clock::time_point now{};

  void Initialize() override { ++initializations; }
  void CancelAllPendingLocalNotifications() override {
    ++cancels;
    pending.clear();
  }
  void ScheduleLocalNotification(const NotificationContent& content, std::chrono::seconds delay,
                                 RepeatInterval repeat) override {
    scheduled.push_back({content, delay, repeat});
    pending.push_back({content, now + delay, repeat});
  }
  std::vector<PendingNotification> PendingNotifications() const override { return pending; }
};

}  // namespace platform
