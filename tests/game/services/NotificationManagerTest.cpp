/*
 * Checks which reminders the game schedules, when each falls due and that a new schedule replaces
 * the old one. Three of the tests put a recording fake behind platform::Services, and the last of
 * them also runs the desktop service against a folder on disk. The answer to hint at travels
 * through the static DataManager::currentNotificationAnswer and the service through a global
 * pointer, so both outlast a single test. The answer has to be in place before reminders are
 * built, and a service has to be unregistered before it is destroyed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "backend/headless/Harness.h"
#include "engine/io/PreferenceStore.h"
#include "game/data/DataManager.h"
#include "game/data/PreferenceKeys.h"
#include "game/puzzle/LevelManager.h"
#include "game/puzzle/PuzzleScreen.h"
#include "game/services/NotificationManager.h"
#include "platform/Services.h"
#include "platform/notifications/DesktopLocalNotifications.h"
#include "platform/notifications/FakeLocalNotifications.h"
#include "support/TempDir.h"

namespace game {
namespace {

using platform::FakeLocalNotifications;
using platform::RepeatInterval;

// Installed before the puzzle screen opens, removed after it goes.
struct FakeReminders {
  // The member is constructed before this body runs, so the registered address is that of a live
  // object.
  FakeReminders() { platform::Services::SetLocalNotifications(&notifications); }
  // Runs before the member is destroyed, so the global pointer is not left on a dead fake.
  ~FakeReminders() { platform::Services::SetLocalNotifications(nullptr); }
  FakeLocalNotifications notifications;
};

struct Reminder {
  int days;
  const char* title;
  const char* body;
};

// The reminders that stay the same whatever the answer is, in the order they are scheduled.
// ExpectSchedule puts the varying day 1 reminder in front of these five to make six.
const std::vector<Reminder> kRiddles = {
    {3, "Quillmere", "What word looks the same upside down and backwards"},
    {5, "Quillmere", "What can you catch, but not throw?"},
    {7, "Quillmere", "Who eats a lot of iron without getting sick?"},
    {10, "Quillmere", "The tighter you hold, the more it slips away. What's it?"},
    {14, "Quillmere", "Hey! I'm missing you 😢"},
};

void ExpectSchedule(const std::vector<FakeLocalNotifications::Scheduled>& scheduled, const Reminder& first) {
  // A failed ASSERT leaves only this function, so the calling test carries on. It keeps the loop
  // from indexing past the end of a short schedule.
  ASSERT_EQ(scheduled.size(), 6u);
  std::vector<Reminder> table{first};
  table.insert(table.end(), kRiddles.begin(), kRiddles.end());
  for (size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE(table[i].body);
    // Days become hours: day 3 must be scheduled with 72 hours and day 14 with 336.
    EXPECT_EQ(scheduled[i].delay, std::chrono::hours(24 * table[i].days));
    EXPECT_EQ(scheduled[i].repeat, RepeatInterval::EveryWeek);
    EXPECT_EQ(scheduled[i].content.title, table[i].title);
    EXPECT_EQ(scheduled[i].content.body, table[i].body);
    EXPECT_EQ(scheduled[i].content.categoryIdentifier, "QuillmereNotification");
  }
}

TEST(NotificationManagerTest, SixWeeklyRemindersTheFirstNamingTheAnswer) {
  struct Case {
    std::string answer;
    Reminder first;
  };
  // The second case needs title-casing beyond ASCII, from é to É. With an empty answer there is
  // nothing to name, so both the title and the body switch to the general ones.
  for (const Case& c : std::vector<Case>{
           {"ice cream", {1, "Just Guessing", "Have you tried Ice Cream 🤔"}},
           {"éclair", {1, "Just Guessing", "Have you tried Éclair 🤔"}},
           {"", {1, "Quillmere", "Hey! Exciting riddles waiting for you 🤓"}},
       }) {
    SCOPED_TRACE(c.answer);
    // A fresh fake for each case, because its records add up over its life and ExpectSchedule
    // wants exactly six.
    FakeReminders fake;
    DataManager::currentNotificationAnswer = c.answer;
    NotificationManager::ScheduleLocalNotification();
    EXPECT_EQ(fake.notifications.cancels, 0);  // cancelling is the caller's part
    ExpectSchedule(fake.notifications.scheduled, c.first);
  }
  DataManager::currentNotificationAnswer.clear();
}

// Each language frames the bare, title-cased answer as a word to try, so it
// reads whatever the answer's grammar would ask for.
TEST(NotificationManagerTest, TheFirstReminderNamesTheAnswerAsAWordInEachLanguage) {
  headless::Harness harness;
  struct Case {
    const char* language;
    const char* title;
    const char* body;
  };
  for (const Case& c : std::vector<Case>{
           {"english", "Just Guessing", "Have you tried Black Hole 🤔"},
           {"deutsch", "Nur so eine Idee", "Ist die Antwort vielleicht „Black Hole“? 🤔"},
           {"francais", "Petite intuition", "Et si c’était «\u00a0Black Hole\u00a0»\u00a0? 🤔"},
           {"espanol", "Solo una corazonada", "¿Y si la respuesta es «Black Hole»? 🤔"},
       }) {
    SCOPED_TRACE(c.language);
    // One harness serves all four cases, so Reminders() has to follow the language set at the time
    // of the call.
    harness.Prefs().SetString(kLanguageKey, c.language);
    DataManager::currentNotificationAnswer = "black hole";
    const auto reminders = NotificationManager::Reminders();
    EXPECT_EQ(reminders[0].title, c.title);
    EXPECT_EQ(reminders[0].body, c.body);
  }
  DataManager::currentNotificationAnswer.clear();
}

// Base first: the fake is in place before the puzzle screen opens.
struct RemindedPuzzle : FakeReminders, puzzletest::PuzzleScreen {
  // Two levels are given, and the first is the one that opens, so "ice cream" is the answer
  // expected below.
  RemindedPuzzle() : PuzzleScreen({puzzletest::Level{"ice cream"}, puzzletest::Level{"sea"}}) {}
};

TEST(NotificationManagerTest, OpeningAPuzzleReplacesThePendingRemindersWithSix) {
  RemindedPuzzle puzzle;
  // The test never assigns the answer itself; opening the puzzle has to do it before the reminders
  // are built.
  EXPECT_EQ(DataManager::currentNotificationAnswer, "ice cream");
  EXPECT_EQ(puzzle.notifications.cancels, 1);
  EXPECT_EQ(puzzle.notifications.pending.size(), 6u);
  // Must come before the second opening: scheduled records every call and is not emptied by a
  // cancel, so it would then hold twelve.
  ExpectSchedule(puzzle.notifications.scheduled, {1, "Just Guessing", "Have you tried Ice Cream 🤔"});
  EXPECT_TRUE(puzzle.harness.Log().Contains("Notification scheduled"));

  // Opening it again: cancelled first, so never more than six.
  puzzle.harness.LoadScene("GameScene");
  puzzle.harness.Step();
  EXPECT_EQ(puzzle.notifications.cancels, 2);
  EXPECT_EQ(puzzle.notifications.pending.size(), 6u);
  EXPECT_EQ(puzzle.notifications.scheduled.size(), 12u);
  EXPECT_EQ(puzzle.notifications.pending[0].content.body, "Have you tried Ice Cream 🤔");
}

TEST(NotificationManagerTest, ReschedulingCancelsThenSchedulesSixAndStoresThemInOneWrite) {
  headless::Harness harness;
  testsupport::TempDir dir;
  DataManager::currentNotificationAnswer = "ice cream";
  {
    FakeReminders fake;
    // If this survived, there would be seven pending and the first body would be "old".
    fake.notifications.ScheduleLocalNotification({"old", "old", "x"}, std::chrono::hours(1), RepeatInterval::None);
    NotificationManager::Reschedule();
    EXPECT_EQ(fake.notifications.cancels, 1);
    ASSERT_EQ(fake.notifications.pending.size(), 6u);
    EXPECT_EQ(fake.notifications.pending[0].content.body, "Have you tried Ice Cream 🤔");
  }
  // A folder that cannot be written: every write the schedule tries is logged.
  const std::string blocker = dir.path() + "/file";
  ASSERT_TRUE(engine::FileSystem::WriteAllText(blocker, "x"));
  // The first folder lies below a regular file, so it cannot be created; the second is writable.
  for (const std::string& folder : {blocker + "/reminders", dir.path()}) {
    SCOPED_TRACE(folder);
    platform::DesktopLocalNotifications service(folder);
    platform::Services::SetLocalNotifications(&service);
    // Starts the count of failed writes at zero for each folder.
    harness.Log().Clear();
    NotificationManager::Reschedule();
    NotificationManager::Reschedule();
    platform::Services::SetLocalNotifications(nullptr);
    // Six, not twelve, after two calls, and six even where nothing could be written: the schedule
    // in memory does not depend on the file.
    EXPECT_EQ(service.PendingNotifications().size(), 6u);
    size_t failedWrites = 0;
    for (const std::string& line : harness.Log().Texts())
      failedWrites += line.find("could not be written") != std::string::npos ? 1 : 0;
    // Two calls with one write each give 2. A write for the cancel and for each of the six
    // reminders would give 14.
    EXPECT_EQ(failedWrites, folder == dir.path() ? 0u : 2u);
  }
  // A new service knows only what the file holds, so this shows that the single write carried all
  // six, in order.
  platform::DesktopLocalNotifications reread(dir.path());
  const std::vector<platform::PendingNotification> pending = reread.PendingNotifications();
  ASSERT_EQ(pending.size(), 6u);
  EXPECT_EQ(pending[0].content.body, "Have you tried Ice Cream 🤔");
  EXPECT_EQ(pending[5].content.body, "Hey! I'm missing you 😢");
  DataManager::currentNotificationAnswer.clear();
}

}  // namespace
}  // namespace game
