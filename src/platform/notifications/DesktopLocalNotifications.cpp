/*
 * Keeps the pending reminders in memory and mirrors them to a JSON file. The list is loaded on
 * first use by EnsureLoaded, and changes end in Save, which writes the whole list or, under a
 * hold, leaves the writing to the last Release. TakeDue splits the list into what to show now and
 * what stays pending; the frame hook set by ShowDueWhileRunning calls it and passes the results to
 * the banner.
 */
#include "platform/notifications/DesktopLocalNotifications.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Json.h"
#include "platform/notifications/ReminderBanner.h"

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

// The clock counts nanoseconds, about 292 years either side of 1970; a
// moment stays within 200 years, so it and its distance to now never wrap.
constexpr long long kFarthestSeconds = 200LL * 31'557'600;

// The fraction is dropped, so a reminder read back from the file can be due up to a second earlier
// than it was in memory: 10.7 becomes 10.
long long UnixSeconds(std::chrono::system_clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

std::chrono::system_clock::time_point FromUnixSeconds(long long seconds) {
  return std::chrono::system_clock::time_point(
      std::chrono::seconds(std::clamp(seconds, -kFarthestSeconds, kFarthestSeconds)));
}

// Adds in whole seconds, where the clamped delay cannot overflow the sum, then puts back the
// fraction of now: 100.25 plus 60 gives 160.25. At or past the limit the fraction is left out, so
// the result stays on the bound.
std::chrono::system_clock::time_point Later(std::chrono::system_clock::time_point now, std::chrono::seconds delay) {
  const auto whole = std::chrono::floor<std::chrono::seconds>(now);
  const long long by = std::clamp<long long>(delay.count(), -2 * kFarthestSeconds, 2 * kFarthestSeconds);
  const long long target = whole.time_since_epoch().count() + by;
  if (std::llabs(target) >= kFarthestSeconds) return FromUnixSeconds(target);
  return FromUnixSeconds(target) + (now - whole);
}

// One entry of the file; nullopt when a field is missing or mistyped.
std::optional<PendingNotification> ReadEntry(const Json& entry) {
  if (!entry.is_object()) return std::nullopt;
  for (const char* key : {"title", "body", "category", "repeat"})
    if (!entry.contains(key) || !entry[key].is_string()) return std::nullopt;
  // A number with a fraction, such as 12.5, counts as mistyped too.
  if (!entry.contains("due") || !entry["due"].is_number_integer()) return std::nullopt;
  const std::optional<RepeatInterval> repeat = RepeatFromName(entry["repeat"].get<std::string>());
  if (!repeat) return std::nullopt;
  PendingNotification pending;
  pending.content.title = entry["title"].get<std::string>();
  pending.content.body = entry["body"].get<std::string>();
  pending.content.categoryIdentifier = entry["category"].get<std::string>();
  pending.due = FromUnixSeconds(entry["due"].get<long long>());
  pending.repeat = *repeat;
  return pending;
}

}  // namespace

DesktopLocalNotifications::DesktopLocalNotifications(std::string folder, Clock clock)
    : folder_(std::move(folder)), clock_(std::move(clock)) {}

std::string DesktopLocalNotifications::FilePath() const {
  return engine::FileSystem::Combine(folder_.empty() ? engine::FileSystem::PersistentDataPath() : folder_, kFileName);
}

DesktopLocalNotifications::TimePoint DesktopLocalNotifications::Now() const {
  if (clock_) return clock_();
  if (engine::Engine::HasCurrent()) return engine::Engine::Current().WallClock();
  return std::chrono::system_clock::now();
}

void DesktopLocalNotifications::Initialize() { EnsureLoaded(); }

void DesktopLocalNotifications::EnsureLoaded() const {
  if (loaded_) return;
  // Set before reading, so a missing or damaged file is tried once and later calls work on the
  // list in memory.
  loaded_ = true;
  pending_.clear();
  const std::string path = FilePath();
  if (!engine::FileSystem::Exists(path)) return;
  const std::optional<std::string> text = engine::FileSystem::ReadAllText(path);
  // The depth is checked before the parser sees the text. Parsing without exceptions turns bad
  // JSON into a discarded value, which fails the object test below just as the null for unread or
  // too deep text does.
  Json root = text && engine::Json::DepthWithin(*text) ? Json::parse(*text, nullptr, false) : Json();
  if (!root.is_object() || !root.contains("notifications") || !root["notifications"].is_array()) {
    // Keep the damaged file for a look; the schedule starts empty.
    engine::FileSystem::CopyAside(path, engine::FileSystem::DamagedSuffix());
    engine::Log::Warning("The reminder schedule could not be read; it starts empty");
    return;
  }
  size_t dropped = 0;
  for (const Json& entry : root["notifications"]) {
    if (std::optional<PendingNotification> pending = ReadEntry(entry))
      pending_.push_back(std::move(*pending));
    else
      ++dropped;
  }
  if (dropped > 0) {
    // Kept as it was for a look, then written without them once, so later
    // starts do not copy it again.
    const bool kept = engine::FileSystem::KeepCopy(path, engine::FileSystem::DamagedSuffix()).has_value();
    engine::Log::Warning("The reminder schedule had " + std::to_string(dropped) +
                         " unreadable entries; they are dropped");
    // Without a copy the file is left as it is here, and the dropped entries stay on disk until a
    // change to the schedule rewrites it.
    if (kept) Save();
  }
}

void DesktopLocalNotifications::Save() const {
  // Under a hold only the need to write is noted; the list in memory has already changed, so
  // PendingNotifications shows it at once.
  if (held_ > 0) {
    unsaved_ = true;
    return;
  }
  unsaved_ = false;
  Json list = Json::array();
  for (const PendingNotification& pending : pending_)
    list.push_back(Json{{"title", pending.content.title},
                        {"body", pending.content.body},
                        {"category", pending.content.categoryIdentifier},
                        {"due", UnixSeconds(pending.due)},
                        {"repeat", RepeatName(pending.repeat)}});
  const std::string path = FilePath();
  std::string error;
  if (!engine::FileSystem::WriteAllText(path, Json{{"notifications", std::move(list)}}.dump(2), &error))
    engine::Log::Error("The reminder schedule could not be written: " + error);
}

void DesktopLocalNotifications::CancelAllPendingLocalNotifications() {
  // Loaded even though the list is emptied next: under a hold the file still has the old entries,
  // and a later first load would bring them back.
  EnsureLoaded();
  pending_.clear();
  Save();
}

void DesktopLocalNotifications::ScheduleLocalNotification(const NotificationContent& content,
                                                          std::chrono::seconds delay, RepeatInterval repeat) {
  EnsureLoaded();
  pending_.push_back({content, Later(Now(), delay), repeat});
  Save();
}

void DesktopLocalNotifications::Hold() { ++held_; }

void DesktopLocalNotifications::Release() {
  // Holds nest: with two open, the first Release leaves held_ at 1 and writes nothing, and the
  // second writes if something changed. A Release without a hold does nothing.
  if (held_ > 0 && --held_ == 0 && unsaved_) Save();
}

std::vector<PendingNotification> DesktopLocalNotifications::PendingNotifications() const {
  EnsureLoaded();
  return pending_;
}

std::vector<NotificationContent> DesktopLocalNotifications::TakeDue(TimePoint now) {
  EnsureLoaded();
  // With no earlier check, since equals now, so no entry can be due by now and yet after since:
  // overdue ones move on unseen.
  const TimePoint since = lastCheck_.value_or(now);
  lastCheck_ = now;
  std::vector<NotificationContent> due;
  std::vector<PendingNotification> kept;
  bool changed = false;
  for (PendingNotification& pending : pending_) {
    if (pending.due > now) {
      kept.push_back(std::move(pending));
      continue;
    }
    changed = true;
    // Copied rather than moved, because a repeating entry keeps its content for the next delivery.
    if (pending.due > since) due.push_back(pending.content);
    const std::chrono::seconds period = RepeatPeriod(pending.repeat);
    if (period.count() == 0) continue;
    // Shown once however many periods went by.
    const auto behind = std::chrono::duration_cast<std::chrono::seconds>(now - pending.due);
    // Whole periods missed, plus one, lands just after now. Due at 10:00 every hour and checked at
    // 12:30, it is 9000 s behind; 9000 / 3600 is 2, so it moves 3 hours to 13:00.
    pending.due += period * (behind / period + 1);
    kept.push_back(std::move(pending));
  }
  pending_ = std::move(kept);
  if (changed) Save();
  return due;
}

void DesktopLocalNotifications::ShowDueWhileRunning(engine::Engine& engine) {
  // Starts the window here, so what fell due before this call is not shown by the first frame.
  lastCheck_ = engine.WallClock();
  showDue_ = engine.AddFrameHook(engine::FramePhase::AfterSequences, [this, &engine] {
    for (const NotificationContent& content : TakeDue(engine.WallClock())) ShowReminderBanner(content);
  });
}

}  // namespace platform
