/*
 * Checks when the rating dialog may appear and that one request yields one answer, using a
 * headless engine whose wall clock the tests move by whole days. A test records a first start,
 * loads a scene, requests a rating and steps frames, then finds buttons by object path and taps
 * them. A new DesktopRatingPrompt on the same harness stands for a new run of the game, so what
 * carries over between runs has to come from stored state. RunAsks packs one such run for the
 * tests of the limits.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "backend/headless/Harness.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/io/PreferenceStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "platform/rating/DesktopRatingPrompt.h"

namespace platform {
namespace {

using Days = std::chrono::duration<int, std::ratio<86400>>;

// A player who first started the game long enough ago for the prompt to show.
void StartedDaysAgo(headless::Harness& h, int days) {
  DesktopRatingPrompt::NoteStart(h.Engine().WallClock() - Days(days));
}

void PassDays(headless::Harness& h, int days) { h.Engine().AdvanceWallClock(Days(days)); }

struct DialogCase {
  const char* name;
  const char* press;  // child of the dialog's sheet
  RatingAction answer;
};

class DesktopRatingPromptTest : public ::testing::TestWithParam<DialogCase> {};

TEST_P(DesktopRatingPromptTest, EachChoiceAnswersOnceAndClosesTheDialog) {
  headless::Harness h;
  h.Engine().RegisterScene("Game", [] {});
  h.LoadScene("Game");
  StartedDaysAgo(h, 10);
  DesktopRatingPrompt prompt("help@example.com", "");
  ASSERT_TRUE(prompt.CanRequestRating());
  std::vector<RatingAction> answers;
  prompt.RequestRating([&](RatingAction action) { answers.push_back(action); });
  h.Step();
  ASSERT_NE(prompt.Dialog(), nullptr);
  EXPECT_FALSE(prompt.CanRequestRating());

  // The case's press is appended to the sheet's path, so "Stars/Star4" looks up
  // RatingPrompt/Sheet/Stars/Star4.
  engine::Object* button = h.Find(std::string("RatingPrompt/Sheet/") + GetParam().press);
  ASSERT_NE(button, nullptr);
  engine::EventSystem::Current().Tap(button);
  h.Step(2);
  // Comparing the whole vector checks the number of calls as well as the value: a second callback
  // would make it two entries long and fail.
  EXPECT_EQ(answers, std::vector<RatingAction>{GetParam().answer});
  EXPECT_EQ(prompt.Dialog(), nullptr);
  EXPECT_EQ(h.Find("RatingPrompt"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Choices, DesktopRatingPromptTest,
                         ::testing::Values(DialogCase{"Rate", "RateButton", RatingAction::Rate},
                                           DialogCase{"Star", "Stars/Star4", RatingAction::Rate},
                                           DialogCase{"Feedback", "FeedbackButton", RatingAction::Feedback},
                                           DialogCase{"Later", "LaterButton", RatingAction::Postpone},
                                           DialogCase{"Never", "NeverButton", RatingAction::Refuse}),
                         [](const auto& paramInfo) { return paramInfo.param.name; });

TEST(DesktopRatingPromptKeysTest, TheBackKeyPostponesAndTheGameHearsNoKeyMeanwhile) {
  headless::Harness h;
  h.Engine().RegisterScene("Game", [] {});
  h.LoadScene("Game");
  StartedDaysAgo(h, 10);
  DesktopRatingPrompt prompt;
  std::vector<RatingAction> answers;
  prompt.RequestRating([&](RatingAction action) { answers.push_back(action); });
  h.Step();
  engine::Input::QueueTextInput("x");
  h.Step();
  // The dialog is open during this frame, so the "x" queued before the step must not reach the
  // game. The "y" typed after closing shows that the block ends with the dialog.
  EXPECT_TRUE(engine::Input::TextTyped().empty());
  engine::Input::QueueKeyDown("Escape");
  h.Step(2);
  EXPECT_EQ(answers, std::vector<RatingAction>{RatingAction::Postpone});
  EXPECT_EQ(prompt.Dialog(), nullptr);
  engine::Input::QueueTextInput("y");
  h.Step();
  EXPECT_EQ(engine::Input::TextTyped(), "y") << "the keyboard is the game's again";
}

TEST(DesktopRatingPromptLimitsTest, AsksOncePerRunAndNeverAfterBeingDisabled) {
  headless::Harness h;
  h.Engine().RegisterScene("Game", [] {});
  h.LoadScene("Game");
  StartedDaysAgo(h, 10);
  {
    DesktopRatingPrompt prompt;
    // The callback ignores its argument because no button is tapped here; the request alone uses
    // up this prompt object, as the last check in the block shows.
    prompt.RequestRating([](RatingAction) {});
    h.LoadScene("Game");  // leaving takes the dialog away unanswered
    EXPECT_EQ(prompt.Dialog(), nullptr);
    EXPECT_FALSE(prompt.CanRequestRating());
  }
  // A later run may ask again, until the player refused or rated.
  DesktopRatingPrompt nextRun;
  EXPECT_TRUE(nextRun.CanRequestRating());
  nextRun.DisableRequests();
  EXPECT_EQ(h.Prefs().GetInt(DesktopRatingPrompt::kDisabledKey), 1);
  // A fresh object has no memory of the DisableRequests call, so it can only refuse by reading the
  // stored flag.
  DesktopRatingPrompt afterThat;
  EXPECT_FALSE(afterThat.CanRequestRating());
  afterThat.RequestRating([](RatingAction) { ADD_FAILURE() << "asked after being disabled"; });
  h.Step();
  EXPECT_EQ(afterThat.Dialog(), nullptr);
}

// One run of the game that asks, as the game does after a solve: whether
// the dialog came up. It goes unanswered (the run ends), unless told.
bool RunAsks(headless::Harness& h, const char* press = nullptr) {
  // Loading the scene again also clears a dialog that an earlier, unanswered run left open.
  h.LoadScene("Game");
  DesktopRatingPrompt prompt;
  // Read before the request, since CanRequestRating turns false once the dialog is up.
  const bool allowed = prompt.CanRequestRating();
  prompt.RequestRating([](RatingAction) {});
  h.Step();
  const bool shown = prompt.Dialog() != nullptr;
  EXPECT_EQ(allowed, shown) << "it shows exactly when it says it may";
  if (shown && press) {
    engine::EventSystem::Current().Tap(h.Find(std::string("RatingPrompt/Sheet/") + press));
    h.Step(2);
  }
  return shown;
}

struct WaitCase {
  int day;  // after the first start
  bool shown;
};

TEST(DesktopRatingPromptLimitsTest, WaitsThreeDaysAfterTheFirstStart) {
  // Days 2 and 3 pin the edge: two full days are too few, exactly three are enough.
  for (const WaitCase c :
       {WaitCase{0, false}, WaitCase{1, false}, WaitCase{2, false}, WaitCase{3, true}, WaitCase{40, true}}) {
    headless::Harness h;
    h.Engine().RegisterScene("Game", [] {});
    DesktopRatingPrompt::NoteStart(h.Engine().WallClock());
    PassDays(h, c.day);
    // If this call overwrote the first record, the wait would start again at zero days and the
    // cases for day 3 and day 40 would fail.
    DesktopRatingPrompt::NoteStart(h.Engine().WallClock());  // a later start keeps the first
    EXPECT_EQ(RunAsks(h), c.shown) << "day " << c.day;
  }
}

TEST(DesktopRatingPromptLimitsTest, NeverWithoutAKnownFirstStart) {
  headless::Harness h;
  h.Engine().RegisterScene("Game", [] {});
  EXPECT_FALSE(RunAsks(h));
  // Text that is not a time counts like a missing record, so no prompt shows. Unlike a valid
  // record, it is replaced by the next NoteStart, and the three days run from there.
  h.Prefs().SetString(DesktopRatingPrompt::kFirstStartKey, "soon");
  EXPECT_FALSE(RunAsks(h));
  DesktopRatingPrompt::NoteStart(h.Engine().WallClock());  // a damaged record starts afresh
  PassDays(h, 3);
  EXPECT_TRUE(RunAsks(h));
}

// Counted from the first start, prompts show on days 3, 103 and 203. Day 204 is refused, and so is
// day 367, only 364 days after the first prompt. On day 369 that prompt is 366 days old and drops
// out, which frees one place; the prompt shown then fills it, leaving days 103, 203 and 369 within
// the year.
TEST(DesktopRatingPromptLimitsTest, AtMostThreeTimesInAnyYear) {
  headless::Harness h;
  h.Engine().RegisterScene("Game", [] {});
  DesktopRatingPrompt::NoteStart(h.Engine().WallClock());
  PassDays(h, 3);
  EXPECT_TRUE(RunAsks(h, "LaterButton"));
  PassDays(h, 100);
  // Left unanswered, unlike the runs before and after it, to show that a prompt counts towards the
  // limit without a tap.
  EXPECT_TRUE(RunAsks(h));
  PassDays(h, 100);
  EXPECT_TRUE(RunAsks(h, "LaterButton"));
  PassDays(h, 1);
  EXPECT_FALSE(RunAsks(h)) << "a fourth within the year";
  PassDays(h, 163);
  EXPECT_FALSE(RunAsks(h)) << "364 days after the first prompt";
  PassDays(h, 2);
  EXPECT_TRUE(RunAsks(h)) << "the first prompt is more than a year ago";
  EXPECT_FALSE(RunAsks(h)) << "three again in the last year";
}

TEST(DesktopRatingPromptLimitsTest, NeverAgainAfterARefusal) {
  headless::Harness h;
  h.Engine().RegisterScene("Game", [] {});
  StartedDaysAgo(h, 10);
  // Refused in the dialog, even if the game did nothing with the answer.
  EXPECT_TRUE(RunAsks(h, "NeverButton"));
  EXPECT_EQ(h.Prefs().GetInt(DesktopRatingPrompt::kDisabledKey), 1);
  // The days add up, so the checks fall 1, 401 and 2401 days after the refusal, well past the
  // point where the yearly limit would allow another prompt.
  for (int days : {1, 400, 2000}) {
    PassDays(h, days);
    EXPECT_FALSE(RunAsks(h)) << days << " days later";
  }
}

TEST(DesktopRatingPromptLimitsTest, ASetBackClockGivesNoExtraPrompt) {
  headless::Harness h;
  h.Engine().RegisterScene("Game", [] {});
  DesktopRatingPrompt::NoteStart(h.Engine().WallClock());
  PassDays(h, 30);
  // Three prompts on the same day use up the year's allowance; no minimum gap between them is
  // expected.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(RunAsks(h));
  // With the start on day 0 and the prompts on day 30, these land on days 29, 10, 1 and -10, the
  // last before the first start. The clock is put back after each, so the cases don't add up.
  for (int back : {1, 20, 29, 40}) {
    PassDays(h, -back);
    EXPECT_FALSE(RunAsks(h)) << back << " days back";
    PassDays(h, back);
  }

  // One prompt so far: going back before it gives none until its day is past.
  headless::Harness once;
  once.Engine().RegisterScene("Game", [] {});
  DesktopRatingPrompt::NoteStart(once.Engine().WallClock());
  PassDays(once, 400);
  EXPECT_TRUE(RunAsks(once));
  // Day 200 is long past the three-day wait and only one prompt was used, so the refusal comes
  // from the prompt recorded in the future, on day 400. Day 401 is past it and may ask again.
  PassDays(once, -200);
  EXPECT_FALSE(RunAsks(once));
  PassDays(once, 201);
  EXPECT_TRUE(RunAsks(once));
}

// The answer counts at once; the dialog only fades away, taking no second tap.
TEST(DesktopRatingPromptLookTest, OpensAndClosesWithATransition) {
  headless::Harness h;
  h.Engine().RegisterScene("Game", [] {});
  h.LoadScene("Game");
  StartedDaysAgo(h, 10);
  DesktopRatingPrompt prompt("help@example.com", "");
  std::vector<RatingAction> answers;
  prompt.RequestRating([&](RatingAction action) { answers.push_back(action); });
  // Few enough frames to catch the sheet partly faded in; the RunFor below lets the transition
  // finish.
  h.Step(4);
  engine::Object* sheet = h.Find("RatingPrompt/Sheet");
  ASSERT_NE(sheet, nullptr);
  EXPECT_GT(engine::CanvasGroup::AlphaOf(sheet), 0);
  EXPECT_LT(engine::CanvasGroup::AlphaOf(sheet), 1);
  h.RunFor(0.2);
  EXPECT_FLOAT_EQ(engine::CanvasGroup::AlphaOf(sheet), 1);
  EXPECT_FLOAT_EQ(sheet->GetTransform()->localScale.x, 1);

  engine::Object* later = h.Find("RatingPrompt/Sheet/LaterButton");
  engine::EventSystem::Current().Tap(later);
  h.Step(3);
  EXPECT_EQ(answers, std::vector<RatingAction>{RatingAction::Postpone});
  // Dialog() is null as soon as the answer is given, while the objects stay in the scene until the
  // fade ends. That is why the fade is checked through Find.
  EXPECT_EQ(prompt.Dialog(), nullptr);
  ASSERT_NE(h.Find("RatingPrompt"), nullptr) << "still fading";
  EXPECT_LT(engine::CanvasGroup::AlphaOf(sheet), 1);
  // Tapped in mid-fade: a button that still reacted would add Refuse as a second answer.
  engine::EventSystem::Current().Tap(h.Find("RatingPrompt/Sheet/NeverButton"));
  h.RunFor(0.25);
  EXPECT_EQ(answers, std::vector<RatingAction>{RatingAction::Postpone}) << "one answer";
  EXPECT_EQ(h.Find("RatingPrompt"), nullptr);
}

}  // namespace
}  // namespace platform
