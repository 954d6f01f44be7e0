// Reminders on a desktop: the pending schedule lives in a file of the
// persistent data folder ("notifications.json"), so it outlives the game the
// way a phone's pending list does, and every change rewrites it whole and
// atomically. A desktop has no system tray to deliver into: a reminder that
// comes due while the game runs shows as a banner at the top of the game's
// screen; one that came due while the game was closed passes unseen, the way
// a phone would have shown it while the player was away.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FrameHook.h"
#include "platform/notifications/LocalNotifications.h"

namespace engine {
class Engine;
}

namespace platform {

class DesktopLocalNotifications : public LocalNotifications {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  using Clock = std::function<TimePoint()>;

  static constexpr const char* kFileName = "notifications.json";

  // An empty folder means the persistent data folder at the time of use; an
  // empty clock the running engine's wall clock (else the system's).
  explicit DesktopLocalNotifications(std::string folder = {}, Clock clock = {});

  // Reads the schedule file (done on first use anyway).
  void Initialize() override;
  void CancelAllPendingLocalNotifications() override;
  void ScheduleLocalNotification(const NotificationContent& content, std::chrono::seconds delay,
                                 RepeatInterval repeat) override;
  std::vector<PendingNotification> PendingNotifications() const override;
  void Hold() override;
  void Release() override;

  // From now on every frame of `engine` shows the reminders that come due as
  // a banner, until this service or the engine goes.
  void ShowDueWhileRunning(engine::Engine& engine);

  // What came due by `now` since the last call (or since the game began
  // showing reminders), each moved on to its next delivery, or dropped when
  // it does not repeat. What was overdue before that only moves on: nobody
  // was there to see it.
  std::vector<NotificationContent> TakeDue(TimePoint now);

  std::string FilePath() const;

 private:
  void EnsureLoaded() const;
  void Save() const;
  TimePoint Now() const;

  std::string folder_;
  Clock clock_;
  mutable bool loaded_ = false;
  mutable std::vector<PendingNotification> pending_;
  std::optional<TimePoint> lastCheck_;
  int held_ = 0;
  mutable bool unsaved_ = false;
  engine::FrameHook showDue_;
};

}  // namespace platform
