/*
 * Registers two read-only commands that turn the records of the notification and share services
 * into JSON. The handlers ignore the command's fields and read the services anew on each call, so
 * an answer reflects the state at that moment.
 */
#include "app/DriverServiceCommands.h"

#include <chrono>

#include "app/Driver.h"
#include "engine/core/Engine.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/share/DesktopShareSheet.h"

namespace app {
namespace {

using Json = Driver::Json;

// The cast cuts the fraction off toward zero, so 12.9 s becomes 12.
long long UnixSeconds(std::chrono::system_clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

// Lets a script tell an absent value from text: an empty string is answered as null.
Json NullOr(const std::string& text) { return text.empty() ? Json(nullptr) : Json(text); }

}  // namespace

void RegisterServiceCommands(Driver& driver, const platform::LocalNotifications& notifications,
                             const platform::DesktopShareSheet& shares) {
  // A local reference captured by reference refers to the Engine itself, so the handlers stay
  // valid after this function returns.
  engine::Engine& engine = driver.Engine();
  driver.Register("notifications", [&notifications, &engine](const Json&) {
    // Read once, so the entries and "wall_clock" are measured against the same instant.
    // "due_in_seconds" keeps its fraction and is negative once the due time has passed.
    const auto now = engine.WallClock();
    Json list = Json::array();
    for (const platform::PendingNotification& pending : notifications.PendingNotifications())
      list.push_back(Json{{"title", pending.content.title},
                          {"body", pending.content.body},
                          {"category", pending.content.categoryIdentifier},
                          {"due", UnixSeconds(pending.due)},
                          {"due_in_seconds", std::chrono::duration<double>(pending.due - now).count()},
                          {"repeat", platform::RepeatName(pending.repeat)}});
    return Json{{"notifications", std::move(list)}, {"wall_clock", UnixSeconds(now)}};
  });
  driver.Register("shares", [&shares, &engine](const Json&) {
    Json list = Json::array();
    for (const platform::DesktopShareSheet::Share& share : shares.Shares())
      list.push_back(Json{{"file", share.fileName},
                          {"message", share.message},
                          {"subject", share.subject},
                          {"picture", NullOr(share.picture)},
                          {"text", NullOr(share.text)},
                          {"copied", share.copied}});
    return Json{{"shares", std::move(list)}, {"clipboard", engine.GetBackend().ClipboardText()}};
  });
}

}  // namespace app
