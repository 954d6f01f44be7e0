#include "game/services/NotificationManager.h"

#include <string>

#include "game/common/TextForms.h"
#include "game/data/DataManager.h"
#include "platform/Services.h"

namespace game {

std::array<platform::NotificationContent, 6> NotificationManager::Reminders() {
  std::array<platform::NotificationContent, 6> reminders;
  for (platform::NotificationContent& reminder : reminders) {
    reminder.categoryIdentifier = kCategory;
    reminder.title = kTitle;
  }
  const std::string& answer = DataManager::currentNotificationAnswer;
  if (!answer.empty()) {
    reminders[0].title = kGuessTitle;
    reminders[0].body = "Have you tried " + text::FirstCharToUpper(answer) + " 🤔";
  } else {
    reminders[0].body = "Hey! Exciting riddles waiting for you 🤓";
  }
  reminders[1].body = "What word looks the same upside down and backwards";
  reminders[2].body = "What can you catch, but not throw?";
  reminders[3].body = "Who eats a lot of iron without getting sick?";
  reminders[4].body = "The tighter you hold, the more it slips away. What's it?";
  reminders[5].body = "Hey! I'm missing you 😢";
  return reminders;
}

void NotificationManager::ScheduleLocalNotification() {
  platform::LocalNotifications& service = platform::Services::GetLocalNotifications();
  const std::array<platform::NotificationContent, 6> reminders = Reminders();
  for (size_t i = 0; i < reminders.size(); ++i)
    service.ScheduleLocalNotification(reminders[i], std::chrono::hours(24 * kDelayDays[i]),
                                      platform::RepeatInterval::EveryWeek);
}

}  // namespace game
