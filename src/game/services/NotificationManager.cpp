/*
 * Builds the weekly reminders and hands them to the installed notification service. Control runs
 * from RemindOf through Reschedule to ScheduleLocalNotification, which takes its contents from
 * Reminders. The answer isn't passed along but read from DataManager::currentNotificationAnswer,
 * so it has to be stored before anything is scheduled.
 */
#include "game/services/NotificationManager.h"

#include <string>

#include "engine/core/Log.h"
#include "game/common/TextForms.h"
#include "game/data/DataManager.h"
#include "game/data/Strings.h"
#include "platform/Services.h"

namespace game {

std::array<platform::NotificationContent, 6> NotificationManager::Reminders() {
  std::array<platform::NotificationContent, 6> reminders;
  for (platform::NotificationContent& reminder : reminders) {
    reminder.categoryIdentifier = kCategory;
    reminder.title = kTitle;
  }
  // With no answer stored, the first reminder keeps the shared title and only its body changes to
  // the waiting text.
  const std::string& answer = DataManager::currentNotificationAnswer;
  if (!answer.empty()) {
    reminders[0].title = strings::Say(kGuessTitle);
    reminders[0].body = strings::Say("reminder.guess", {{"answer", text::FirstCharToUpper(answer)}});
  } else {
    reminders[0].body = strings::Say("reminder.waiting");
  }
  reminders[1].body = strings::Say("reminder.riddle1");
  reminders[2].body = strings::Say("reminder.riddle2");
  reminders[3].body = strings::Say("reminder.riddle3");
  reminders[4].body = strings::Say("reminder.riddle4");
  reminders[5].body = strings::Say("reminder.missing");
  return reminders;
}

void NotificationManager::ScheduleLocalNotification() {
  platform::LocalNotifications& service = platform::Services::GetLocalNotifications();
  const std::array<platform::NotificationContent, 6> reminders = Reminders();
  // Contents and delays pair up by index, so both arrays must keep the same length and order:
  // reminders[4] goes with 10 days, which is 240 hours.
  for (size_t i = 0; i < reminders.size(); ++i)
    service.ScheduleLocalNotification(reminders[i], std::chrono::hours(24 * kDelayDays[i]),
                                      platform::RepeatInterval::EveryWeek);
}

void NotificationManager::Reschedule() {
  platform::LocalNotifications& service = platform::Services::GetLocalNotifications();
  // Declared before the cancel and alive until the function returns, so it spans both steps.
  const platform::LocalNotifications::Batch batch(service);
  // Must precede the scheduling, or the new reminders would be cancelled with the old.
  service.CancelAllPendingLocalNotifications();
  ScheduleLocalNotification();
}

void NotificationManager::RemindOf(const std::string& answer) {
  // The reminders always count from the puzzle opened last.
  DataManager::currentNotificationAnswer = answer;
  Reschedule();
  engine::Log::Info("Notification scheduled");
}

}  // namespace game
