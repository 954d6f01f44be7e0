#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "backend/headless/Harness.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/io/PreferenceStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "platform/rating/DesktopRatingPrompt.h"

namespace platform {
namespace {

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
  DesktopRatingPrompt prompt("help@example.com", "");
  ASSERT_TRUE(prompt.CanRequestRating());
  std::vector<RatingAction> answers;
  prompt.RequestRating([&](RatingAction action) { answers.push_back(action); });
  h.Step();
  ASSERT_NE(prompt.Dialog(), nullptr);
  EXPECT_FALSE(prompt.CanRequestRating());

  engine::Object* button = h.Find(std::string("RatingPrompt/Sheet/") + GetParam().press);
  ASSERT_NE(button, nullptr);
  engine::EventSystem::Current().Tap(button);
  h.Step(2);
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
  DesktopRatingPrompt prompt;
  std::vector<RatingAction> answers;
  prompt.RequestRating([&](RatingAction action) { answers.push_back(action); });
  h.Step();
  engine::Input::QueueTextInput("x");
  h.Step();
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
  {
    DesktopRatingPrompt prompt;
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
  DesktopRatingPrompt afterThat;
  EXPECT_FALSE(afterThat.CanRequestRating());
  afterThat.RequestRating([](RatingAction) { ADD_FAILURE() << "asked after being disabled"; });
  h.Step();
  EXPECT_EQ(afterThat.Dialog(), nullptr);
}

// The answer counts at once; the dialog only fades away, taking no second tap.
TEST(DesktopRatingPromptLookTest, OpensAndClosesWithATransition) {
  headless::Harness h;
  h.Engine().RegisterScene("Game", [] {});
  h.LoadScene("Game");
  DesktopRatingPrompt prompt("help@example.com", "");
  std::vector<RatingAction> answers;
  prompt.RequestRating([&](RatingAction action) { answers.push_back(action); });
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
  EXPECT_EQ(prompt.Dialog(), nullptr);
  ASSERT_NE(h.Find("RatingPrompt"), nullptr) << "still fading";
  EXPECT_LT(engine::CanvasGroup::AlphaOf(sheet), 1);
  engine::EventSystem::Current().Tap(h.Find("RatingPrompt/Sheet/NeverButton"));
  h.RunFor(0.25);
  EXPECT_EQ(answers, std::vector<RatingAction>{RatingAction::Postpone}) << "one answer";
  EXPECT_EQ(h.Find("RatingPrompt"), nullptr);
}

}  // namespace
}  // namespace platform
