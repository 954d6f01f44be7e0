/*
 * Converts repeat intervals to names and back through one table, and to their length in seconds.
 * The desktop reminder file stores these names, so changing one makes existing entries unreadable
 * and they are dropped on loading.
 */
#include "platform/notifications/LocalNotifications.h"

#include <array>
#include <utility>

namespace platform {
namespace {

constexpr std::array<std::pair<RepeatInterval, const char*>, 5> kNames{{
    {RepeatInterval::None, "none"},
    {RepeatInterval::EveryMinute, "minute"},
    {RepeatInterval::EveryHour, "hour"},
    {RepeatInterval::EveryDay, "day"},
    {RepeatInterval::EveryWeek, "week"},
}};

}  // namespace

const char* RepeatName(RepeatInterval repeat) {
  for (const auto& [value, name] : kNames)
    if (value == repeat) return name;
  return "none";
}

std::optional<RepeatInterval> RepeatFromName(std::string_view name) {
  // The match is exact, so "Day" gives nullopt.
  for (const auto& [value, known] : kNames)
    if (name == known) return value;
  return std::nullopt;
}

// The desktop service's TakeDue reads a zero period as "does not repeat".
std::chrono::seconds RepeatPeriod(RepeatInterval repeat) {
  using std::chrono::seconds;
  switch (repeat) {
    case RepeatInterval::None:
      return seconds(0);
    case RepeatInterval::EveryMinute:
      return seconds(60);
    case RepeatInterval::EveryHour:
      return seconds(3600);
    case RepeatInterval::EveryDay:
      return seconds(86400);
    case RepeatInterval::EveryWeek:
      return seconds(7 * 86400);
  }
  return seconds(0);
}

}  // namespace platform
