// The desktop's stand-in for a system notification: a card across the top
// of the game's screen with the reminder's title and body. Reminders that
// arrive together queue up and show one after another; a tap dismisses
// the one shown. The banner survives scene loads while it has something
// to show and removes itself when it is done.
#pragma once

#include <deque>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "platform/notifications/LocalNotifications.h"

namespace engine {
class Text;
}

namespace platform {

class ReminderBanner : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "ReminderBanner";
  static constexpr double kShowSeconds = 4;

  engine::Ref<engine::Text> title;
  engine::Ref<engine::Text> body;

  void Enqueue(const NotificationContent& content);
  // The one on screen goes; the next (if any) takes its place.
  void Dismiss();
  // Every queued card with this body goes, the one on screen too.
  void Withdraw(std::string_view body);
  size_t Queued() const { return queue_.size(); }

 protected:
  void Update() override;

 private:
  void ShowFront();

  std::deque<NotificationContent> queue_;
  double shown_ = 0;
};

// Adds the reminder to the banner, making the banner first if needed.
void ShowReminderBanner(const NotificationContent& content);
// Takes back cards with this body from the banner, if there is one.
void WithdrawFromReminderBanner(std::string_view body);

}  // namespace platform
