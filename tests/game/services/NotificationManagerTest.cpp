/*
 * Checks the set of reminders the game schedules, using a fake notification service that records
 * the calls. One test calls the scheduler directly with different answers; the other opens the
 * puzzle screen, which sets the answer, cancels the old reminders and schedules new ones. Both
 * compare the result with the same table, in which only the first entry depends on the answer.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "game/data/DataManager.h"
#include "game/puzzle/LevelManager.h"
#include "game/puzzle/PuzzleScreen.h"
#include "game/services/NotificationManager.h"
#include "platform/Services.h"
#include "platform/notifications/FakeLocalNotifications.h"

namespace game {
namespace {

using platform::FakeLocalNotifications;
using platform::RepeatInterval;

// Installed before the puzzle screen opens, removed after it goes.
struct FakeReminders {
  FakeReminders() { platform::Services::SetLocalNotifications(&notifications); }
  // Runs before the member below is destroyed, so the service never points at a fake that is gone.
  ~FakeReminders() { platform::Services::SetLocalNotifications(nullptr); }
  FakeLocalNotifications notifications;
};

struct Reminder {
  int days;
  const char* title;
  const char* body;
};

// The five reminders that stay the same whatever the answer is. The caller supplies the first one,
// which makes six.
const std::vector<Reminder> kRiddles = {
    {3, "Quillmere", "What word looks the same upside down and backwards"},
    {5, "Quillmere", "What can you catch, but not throw?"},
    {7, "Quillmere", "Who eats a lot of iron without getting sick?"},
    {10, "Quillmere", "The tighter you hold, the more it slips away. What's it?"},
    {14, "Quillmere", "Hey! I'm missing you 😢"},
};

void ExpectSchedule(const std::vector<FakeLocalNotifications::Scheduled>& scheduled, const Reminder& first) {
  // Fatal, since the loop indexes by position; that also makes the order of scheduling part of the
  // check. It ends only this helper, not the calling test.
  ASSERT_EQ(scheduled.size(), 6u);
  std::vector<Reminder> table{first};
  table.insert(table.end(), kRiddles.begin(), kRiddles.end());
  for (size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE(table[i].body);
    // Days are compared as hours, so the reminder for day 3 must have a delay of 72 hours.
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
  // Each word of the answer gets a capital, accented letters included: éclair becomes Éclair. An
  // empty answer swaps both title and body for a general greeting.
  for (const Case& c : std::vector<Case>{
           {"ice cream", {1, "Just Guessing", "Have you tried Ice Cream 🤔"}},
           {"éclair", {1, "Just Guessing", "Have you tried Éclair 🤔"}},
           {"", {1, "Quillmere", "Hey! Exciting riddles waiting for you 🤓"}},
       }) {
    SCOPED_TRACE(c.answer);
    // A new fake for each case, so the counts start from zero.
    FakeReminders fake;
    DataManager::currentNotificationAnswer = c.answer;
    NotificationManager::ScheduleLocalNotification();
    EXPECT_EQ(fake.notifications.cancels, 0);  // cancelling is the caller's part
    ExpectSchedule(fake.notifications.scheduled, c.first);
  }
  // The answer is static and would otherwise carry over into later tests.
  DataManager::currentNotificationAnswer.clear();
}

// Base first: the fake is in place before the puzzle screen opens.
struct RemindedPuzzle : FakeReminders, puzzletest::PuzzleScreen {
  // Bases are destroyed in reverse order, so the screen also closes while the fake is still
  // installed.
  RemindedPuzzle() : PuzzleScreen({puzzletest::Level{"ice cream"}, puzzletest::Level{"sea"}}) {}
};

TEST(NotificationManagerTest, OpeningAPuzzleReplacesThePendingRemindersWithSix) {
  RemindedPuzzle puzzle;
  EXPECT_EQ(DataManager::currentNotificationAnswer, "ice cream");
  EXPECT_EQ(puzzle.notifications.cancels, 1);
  EXPECT_EQ(puzzle.notifications.pending.size(), 6u);
  ExpectSchedule(puzzle.notifications.scheduled, {1, "Just Guessing", "Have you tried Ice Cream 🤔"});
  EXPECT_TRUE(puzzle.harness.Log().Contains("Notification scheduled"));

  // Opening it again: cancelled first, so never more than six.
  puzzle.harness.LoadScene("GameScene");
  puzzle.harness.Step();
  EXPECT_EQ(puzzle.notifications.cancels, 2);
  EXPECT_EQ(puzzle.notifications.pending.size(), 6u);
  // The scheduled list keeps everything ever scheduled, 6 + 6 = 12, while pending loses what was
  // cancelled.
  EXPECT_EQ(puzzle.notifications.scheduled.size(), 12u);
  EXPECT_EQ(puzzle.notifications.pending[0].content.body, "Have you tried Ice Cream 🤔");
}

}  // namespace
}  // namespace game
