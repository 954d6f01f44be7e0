/*
 * Exercises the desktop reminder service: its JSON file, its handling of damaged or extreme data,
 * the rules for what is due, and the banner that shows it. Most tests open services on a temporary
 * folder through Schedule, where opening a second service on the same folder stands for a restart
 * of the game. Time is passed to TakeDue or moved on the engine's wall clock, so nothing waits for
 * real days. The first TakeDue of a service marks the start of the game and passes over what is
 * already due; later calls return what has come due since.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "backend/headless/Harness.h"
#include "engine/core/Object.h"
#include "engine/io/FileSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "platform/notifications/DesktopLocalNotifications.h"
#include "platform/notifications/ReminderBanner.h"
#include "support/TempDir.h"

namespace platform {
namespace {

using std::chrono::hours;
using std::chrono::seconds;
using TimePoint = std::chrono::system_clock::time_point;

constexpr auto kDay = hours(24);
// A fixed moment in whole seconds, since the file stores due moments as seconds and they must
// compare equal after a reload.
const TimePoint kStart = TimePoint(seconds(1'800'000'000));

NotificationContent Content(const std::string& title, const std::string& body) {
  return {title, body, "QuillmereNotification"};
}

// A service on a folder of its own with a clock the test moves.
struct Schedule {
  testsupport::TempDir folder;
  TimePoint now = kStart;
  // Captures this, so a Schedule must not be copied or moved, and has to outlive the services
  // opened from it.
  DesktopLocalNotifications::Clock clock = [this] { return now; };

  // Each call builds a new service that reads the folder afresh, which is how the tests restart
  // the game.
  DesktopLocalNotifications Open() const { return DesktopLocalNotifications(folder.path(), clock); }
  // Reads the file without the service, so the tests see what is really on disk. A missing file
  // becomes JSON null, while damaged text makes parse throw and fails the test.
  nlohmann::json File() const {
    return nlohmann::json::parse(
        engine::FileSystem::ReadAllText(folder.path() + "/" + DesktopLocalNotifications::kFileName).value_or("null"));
  }
};

TEST(DesktopLocalNotificationsTest, TheScheduleSurvivesARestartAndCancelAllReplacesIt) {
  Schedule schedule;
  {
    DesktopLocalNotifications service = schedule.Open();
    service.ScheduleLocalNotification(Content("Just Guessing", "Have you tried Ice Cream 🤔"), kDay,
                                      RepeatInterval::EveryWeek);
    service.ScheduleLocalNotification(Content("Quillmere", "Hey! I'm missing you 😢"), 14 * kDay, RepeatInterval::None);
  }
  // Checking the raw JSON pins the stored names and units; a round trip through the service alone
  // would not notice a change of format.
  const nlohmann::json file = schedule.File();
  ASSERT_EQ(file["notifications"].size(), 2u);
  EXPECT_EQ(file["notifications"][0]["body"], "Have you tried Ice Cream 🤔");
  // The file keeps the absolute moment, 1800086400, not the delay, so the time the game spends
  // closed counts towards it.
  EXPECT_EQ(file["notifications"][0]["due"], 1'800'000'000 + 86400);
  EXPECT_EQ(file["notifications"][0]["repeat"], "week");

  DesktopLocalNotifications restarted = schedule.Open();
  const std::vector<PendingNotification> pending = restarted.PendingNotifications();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].content.title, "Just Guessing");
  EXPECT_EQ(pending[0].content.categoryIdentifier, "QuillmereNotification");
  EXPECT_EQ(pending[0].due, kStart + kDay);
  EXPECT_EQ(pending[0].repeat, RepeatInterval::EveryWeek);
  EXPECT_EQ(pending[1].due, kStart + 14 * kDay);
  EXPECT_EQ(pending[1].repeat, RepeatInterval::None);

  restarted.CancelAllPendingLocalNotifications();
  EXPECT_TRUE(restarted.PendingNotifications().empty());
  // The service is still alive here, so the cancel has to reach the file at once and not on
  // destruction.
  EXPECT_TRUE(schedule.File()["notifications"].empty());
  EXPECT_TRUE(schedule.Open().PendingNotifications().empty());
}

// The copies kept of damaged schedule files, by name.
std::vector<std::string> KeptCopies(const std::string& folder) {
  // The names keep the order ListFiles gives them; the next test relies on the older copy coming
  // first.
  std::vector<std::string> kept;
  for (const std::string& name : engine::FileSystem::ListFiles(folder))
    if (name.starts_with(std::string(DesktopLocalNotifications::kFileName) + ".corrupt-")) kept.push_back(name);
  return kept;
}

TEST(DesktopLocalNotificationsTest, ADamagedFileIsSetAsideAndTheScheduleStartsEmpty) {
  Schedule schedule;
  const std::string path = schedule.folder.path() + "/" + DesktopLocalNotifications::kFileName;
  ASSERT_TRUE(engine::FileSystem::WriteAllText(path, "{\"notifications\": [tru"));
  // Starts before the service opens, so that messages from reading the file are caught.
  engine::LogCapture log;
  DesktopLocalNotifications service = schedule.Open();
  EXPECT_TRUE(service.PendingNotifications().empty());
  ASSERT_EQ(KeptCopies(schedule.folder.path()).size(), 1u);
  EXPECT_TRUE(log.Contains("The reminder schedule could not be read; it starts empty"));
  service.ScheduleLocalNotification(Content("Quillmere", "x"), kDay, RepeatInterval::EveryDay);
  // File() parses again, so the first write after the damage has put a valid file in place.
  EXPECT_EQ(schedule.File()["notifications"].size(), 1u);

  // A second damaged file is kept beside the first, not over it.
  ASSERT_TRUE(engine::FileSystem::WriteAllText(path, "not json either"));
  DesktopLocalNotifications again = schedule.Open();
  EXPECT_TRUE(again.PendingNotifications().empty());
  const std::vector<std::string> kept = KeptCopies(schedule.folder.path());
  ASSERT_EQ(kept.size(), 2u);
  // The contents are compared as well as the count, because the copies must hold the damaged text
  // unchanged.
  EXPECT_EQ(engine::FileSystem::ReadAllText(schedule.folder.path() + "/" + kept[0]), "{\"notifications\": [tru");
  EXPECT_EQ(engine::FileSystem::ReadAllText(schedule.folder.path() + "/" + kept[1]), "not json either");
}

TEST(DesktopLocalNotificationsTest, UnreadableEntriesAreDroppedWithTheFileKeptAside) {
  Schedule schedule;
  const std::string path = schedule.folder.path() + "/" + DesktopLocalNotifications::kFileName;
  // The first entry is complete; the second has a number for a title and lacks the other fields.
  // The first is due about 22 days before kStart, yet it stays pending, since reading alone does
  // not move or drop a past reminder.
  const std::string original =
      R"({"notifications": [{"title": "Quillmere", "body": "b", "category": "c", "due": 1798102800,)"
      R"( "repeat": "week"}, {"title": 7}]})";
  ASSERT_TRUE(engine::FileSystem::WriteAllText(path, original));
  engine::LogCapture log;
  DesktopLocalNotifications service = schedule.Open();
  EXPECT_EQ(service.PendingNotifications().size(), 1u);
  // A copy as it was; the file is written with the readable entry alone at once.
  const std::vector<std::string> kept = KeptCopies(schedule.folder.path());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(engine::FileSystem::ReadAllText(schedule.folder.path() + "/" + kept[0]), original);
  EXPECT_EQ(schedule.File()["notifications"].size(), 1u);
  EXPECT_TRUE(log.Contains("The reminder schedule had 1 unreadable entries; they are dropped"));

  // Later starts read it clean: no second copy.
  for (int start = 0; start < 3; ++start) EXPECT_EQ(schedule.Open().PendingNotifications().size(), 1u);
  // The rewritten file has nothing left to drop, so three more starts add no copies to the one
  // already there.
  EXPECT_EQ(KeptCopies(schedule.folder.path()).size(), 1u);
}

// A moment the clock cannot hold (an edited file, a wild delay) is pulled in
// to 200 years from 1970, so it and its distance to now stay on the clock.
TEST(DesktopLocalNotificationsTest, MomentsFarPastTheClockAreHeldAtItsReach) {
  // 31,557,600 seconds are 365.25 days. A 64-bit count of nanoseconds reaches about 292 years, and
  // kStart lies some 57 years after 1970, so even the earliest moment is only about 257 years away
  // from it.
  const TimePoint farthest = TimePoint(seconds(200LL * 31'557'600));
  const TimePoint earliest = TimePoint(-seconds(200LL * 31'557'600));
  Schedule schedule;
  const std::string path = schedule.folder.path() + "/" + DesktopLocalNotifications::kFileName;
  // The two due values are the limits of a signed 64-bit integer, so they parse as numbers and
  // have to be held back before they become time points.
  ASSERT_TRUE(engine::FileSystem::WriteAllText(
      path, R"({"notifications": [)"
            R"({"title": "Late", "body": "b", "category": "c", "due": 9223372036854775807, "repeat": "week"},)"
            R"({"title": "Early", "body": "b", "category": "c", "due": -9223372036854775808, "repeat": "week"}]})"));
  DesktopLocalNotifications service = schedule.Open();
  std::vector<PendingNotification> pending = service.PendingNotifications();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].due, farthest);
  EXPECT_EQ(pending[1].due, earliest);

  // The early one moves on by its week to just after now, unseen.
  EXPECT_TRUE(service.TakeDue(kStart).empty());
  // Whole weeks from the earliest moment pass kStart after 13,412 steps and land 16 hours beyond
  // it, inside the window checked below. The late entry is not due and stays where it was.
  pending = service.PendingNotifications();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].due, farthest);
  EXPECT_GT(pending[1].due, kStart);
  EXPECT_LE(pending[1].due, kStart + 7 * kDay);

  // Adding such a delay to now would overflow, so it has to be limited before the sum. New
  // reminders go to the end of the list, not into order of due moment, hence the indexes 2 and 3
  // below.
  service.ScheduleLocalNotification(Content("Never", "c"), seconds::max(), RepeatInterval::None);
  service.ScheduleLocalNotification(Content("Long ago", "d"), seconds::min(), RepeatInterval::None);
  pending = service.PendingNotifications();
  ASSERT_EQ(pending.size(), 4u);
  EXPECT_EQ(pending[2].due, farthest);
  EXPECT_EQ(pending[3].due, earliest);
}

TEST(DesktopLocalNotificationsTest, DueRemindersShowOnceAndMoveOnByTheirRepeat) {
  Schedule schedule;
  DesktopLocalNotifications service = schedule.Open();
  // Without this call the next TakeDue would count as the start and pass over whatever was due by
  // then.
  EXPECT_TRUE(service.TakeDue(schedule.now).empty());  // the game starts
  service.ScheduleLocalNotification(Content("Weekly", "a"), kDay, RepeatInterval::EveryWeek);
  service.ScheduleLocalNotification(Content("Once", "b"), 3 * kDay, RepeatInterval::None);

  // The limit is inclusive: one second early gives nothing, the exact moment gives the reminder.
  EXPECT_TRUE(service.TakeDue(kStart + kDay - seconds(1)).empty());
  std::vector<NotificationContent> due = service.TakeDue(kStart + kDay);
  ASSERT_EQ(due.size(), 1u);
  EXPECT_EQ(due[0].title, "Weekly");
  // Day 1 plus one week is day 8. The move happens as the reminder is taken, so asking again for
  // the same moment returns nothing.
  EXPECT_EQ(service.PendingNotifications()[0].due, kStart + 8 * kDay);
  EXPECT_TRUE(service.TakeDue(kStart + kDay).empty());

  // Twenty days on: each shows once, the weekly one waits for day 22.
  due = service.TakeDue(kStart + 20 * kDay);
  // The weekly one missed days 8 and 15 but comes back once, and moves to 22, the first of its
  // days after 20. The other, due on day 3, has no repeat and leaves the list.
  ASSERT_EQ(due.size(), 2u);
  const std::vector<PendingNotification> pending = service.PendingNotifications();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].due, kStart + 22 * kDay);
  // A new service sees the same moment, so TakeDue also writes the moved schedule to the file.
  EXPECT_EQ(schedule.Open().PendingNotifications()[0].due, kStart + 22 * kDay);
}

TEST(DesktopLocalNotificationsTest, WhatCameDueWhileTheGameWasClosedPassesUnseen) {
  Schedule schedule;
  // The service is a temporary, gone at the end of this statement; only the file carries the
  // reminder on.
  schedule.Open().ScheduleLocalNotification(Content("Weekly", "a"), kDay, RepeatInterval::EveryWeek);
  DesktopLocalNotifications later = schedule.Open();
  // Day 1 went by before this first call on day 2, so nothing is returned, but the reminder still
  // moves on to day 8, when the service is running and shows it.
  EXPECT_TRUE(later.TakeDue(kStart + 2 * kDay).empty());
  EXPECT_EQ(later.PendingNotifications()[0].due, kStart + 8 * kDay);
  EXPECT_EQ(later.TakeDue(kStart + 8 * kDay).size(), 1u);
}

// Replaces the game's scenes with two that hold a single object each, enough to test a banner
// across a scene change.
headless::HarnessOptions Quiet() {
  headless::HarnessOptions options;
  options.registerScenes = [](engine::Engine& engine) {
    engine.RegisterScene("A", [] { engine::Object::Create("a"); });
    engine.RegisterScene("B", [] { engine::Object::Create("b"); });
  };
  return options;
}

TEST(DesktopLocalNotificationsTest, AReminderDueWhileTheGameRunsShowsAsABannerUntilTapped) {
  testsupport::TempDir folder;
  // Locals are destroyed in reverse order, so declaring the service first keeps it alive for as
  // long as the engine may call on it.
  DesktopLocalNotifications service(folder.path());  // outlives the engine
  headless::Harness harness(Quiet());
  service.ShowDueWhileRunning(harness.Engine());
  ASSERT_TRUE(harness.LoadScene("A"));
  harness.Step();
  service.ScheduleLocalNotification(Content("Just Guessing", "Have you tried Ice Cream 🤔"), kDay,
                                    RepeatInterval::EveryWeek);
  service.ScheduleLocalNotification(Content("Quillmere", "What can you catch, but not throw?"), kDay,
                                    RepeatInterval::EveryWeek);
  // A second of frames with both reminders a day away must not bring up a banner.
  harness.RunFor(1);
  EXPECT_EQ(harness.Find(ReminderBanner::kObjectName), nullptr);

  // Jumps the clock without running frames; the Step after it is the frame that finds both
  // reminders due. Only the first gets a banner, and the second waits its turn.
  harness.Engine().AdvanceWallClock(std::chrono::duration_cast<seconds>(kDay));
  harness.Step();
  engine::Object* banner = harness.Find(ReminderBanner::kObjectName);
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(harness.Find("ReminderBanner/Card/Title")->GetComponent<engine::Text>()->text, "Just Guessing");
  EXPECT_EQ(harness.Find("ReminderBanner/Card/Body")->GetComponent<engine::Text>()->text,
            "Have you tried Ice Cream 🤔");
  EXPECT_TRUE(harness.Log().Contains("Reminder shown: Just Guessing"));

  // It stays over a scene change; a tap brings the next one.
  ASSERT_TRUE(harness.LoadScene("B"));
  harness.Step();
  // The tap goes to the card inside the banner, and the following Step lets the waiting reminder
  // take its place.
  engine::EventSystem::Current().Tap(harness.Find("ReminderBanner/Card"));
  harness.Step();
  EXPECT_EQ(harness.Find("ReminderBanner/Card/Title")->GetComponent<engine::Text>()->text, "Quillmere");
  // The second banner is not tapped, so it has to go by itself once its time is up; the extra 0.1
  // seconds takes the run past that limit.
  harness.RunFor(ReminderBanner::kShowSeconds + 0.1);
  EXPECT_EQ(harness.Find(ReminderBanner::kObjectName), nullptr);
  // Both were scheduled with the same delay and repeat, so they stay level: waiting behind another
  // banner does not shift a reminder's next due moment.
  EXPECT_EQ(service.PendingNotifications()[0].due - service.PendingNotifications()[1].due, seconds(0));
}

// The names are the ones stored in the schedule file, so changing one would make existing files
// unreadable in that field. None has a period of zero, and adding it would never move a due moment
// forward.
TEST(RepeatIntervalTest, NamesAndPeriods) {
  struct Case {
    RepeatInterval repeat;
    const char* name;
    long long seconds;
  };
  for (const Case& c : std::vector<Case>{{RepeatInterval::None, "none", 0},
                                         {RepeatInterval::EveryMinute, "minute", 60},
                                         {RepeatInterval::EveryHour, "hour", 3600},
                                         {RepeatInterval::EveryDay, "day", 86400},
                                         {RepeatInterval::EveryWeek, "week", 604800}}) {
    EXPECT_STREQ(RepeatName(c.repeat), c.name);
    EXPECT_EQ(RepeatFromName(c.name), c.repeat);
    EXPECT_EQ(RepeatPeriod(c.repeat).count(), c.seconds);
  }
  // An unknown name gives no value instead of None, so it cannot be mistaken for a reminder that
  // shows once.
  EXPECT_EQ(RepeatFromName("fortnight"), std::nullopt);
}

}  // namespace
}  // namespace platform
