// The device's local notifications: reminders the game asks the system to
// show later, even while it is closed. The game cancels what it asked for
// before and schedules anew; the system owns the pending list from then on.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class RepeatInterval { None, EveryMinute, EveryHour, EveryDay, EveryWeek };

// "none", "minute", "hour", "day", "week".
const char* RepeatName(RepeatInterval repeat);
std::optional<RepeatInterval> RepeatFromName(std::string_view name);
// Zero for None.
std::chrono::seconds RepeatPeriod(RepeatInterval repeat);

// What a reminder shows. Fields the game leaves alone keep these defaults.
struct NotificationContent {
  std::string title;
  std::string body;
  std::string categoryIdentifier;
};

struct PendingNotification {
  NotificationContent content;
  std::chrono::system_clock::time_point due;  // the next delivery
  RepeatInterval repeat = RepeatInterval::None;
};

class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;

  virtual void Initialize() = 0;
  // Every reminder of the game still to come.
  virtual void CancelAllPendingLocalNotifications() = 0;
  // Shown `delay` from now, then again every `repeat` until cancelled.
  virtual void ScheduleLocalNotification(const NotificationContent& content, std::chrono::seconds delay,
                                         RepeatInterval repeat) = 0;
  // In the order they were scheduled.
  virtual std::vector<PendingNotification> PendingNotifications() const = 0;

  // Changes made while held are stored together when the last hold ends
  // (a file-backed schedule writes once, not once per change).
  virtual void Hold() {}
  virtual void Release() {}

  class Batch {
   public:
    explicit Batch(LocalNotifications& service) : service_(service) { service_.Hold(); }
    ~Batch() { service_.Release(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    LocalNotifications& service_;
  };
};

}  // namespace platform
