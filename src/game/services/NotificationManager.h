// The reminders that bring the player back: six notifications spread over
// the two weeks after a puzzle was opened, each repeating weekly, the first
// one hinting at that puzzle's answer. The puzzle screen calls RemindOf each
// time it opens a puzzle, which cancels the old ones and schedules anew.
#pragma once

#include <array>
#include <chrono>
#include <string>

#include "platform/notifications/LocalNotifications.h"

namespace game {

class NotificationManager {
 public:
  static constexpr const char* kCategory = "QuillmereNotification";
  static constexpr const char* kTitle = "Quillmere";
  static constexpr const char* kGuessTitle = "reminder.guessTitle";  // a screen-text key
  // Days from scheduling, in scheduling order.
  static constexpr std::array<int, 6> kDelayDays{1, 3, 5, 7, 10, 14};

  // The six reminders for the answer in DataManager::currentNotificationAnswer.
  static std::array<platform::NotificationContent, 6> Reminders();
  // Schedules Reminders() with their delays and the weekly repeat. Cancels nothing.
  static void ScheduleLocalNotification();
  // What opening a puzzle does: cancels every pending reminder, then
  // ScheduleLocalNotification(), stored by the service as one change.
  static void Reschedule();
  // What the puzzle screen does as a puzzle opens: the reminders now hint
  // at `answer`, rescheduled as above, and the log says so.
  static void RemindOf(const std::string& answer);
};

}  // namespace game
