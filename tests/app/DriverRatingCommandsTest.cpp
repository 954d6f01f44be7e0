/*
 * Drives the "rating" command with JSON lines against a fake prompt. The fake keeps the game's
 * callback, and the command reports the prompt's state or calls that callback with the answer
 * given.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "app/Driver.h"
#include "app/DriverRatingCommands.h"
#include "backend/headless/Harness.h"
#include "platform/rating/FakeRatingPrompt.h"

namespace app {
namespace {

using Json = nlohmann::json;

TEST(DriverRatingCommandsTest, ReadsScriptsAndAnswersTheFakePrompt) {
  headless::Harness harness;
  Driver driver(harness.Engine());
  platform::FakeRatingPrompt prompt;
  RegisterRatingCommands(driver, prompt);
  auto send = [&](const char* line) { return Json::parse(driver.Handle(line)); };

  EXPECT_EQ(send(R"({"cmd":"rating"})"),
            Json::parse(R"({"ok":true,"requests":0,"waiting":false,"canRequest":true,"disabled":false})"));
  // Nothing has been requested yet, so there is no callback to call.
  EXPECT_EQ(send(R"({"cmd":"rating","answer":"rate"})")["error"], "no rating request is waiting for an answer");

  std::vector<platform::RatingAction> answers;
  prompt.RequestRating([&](platform::RatingAction action) { answers.push_back(action); });
  EXPECT_EQ(send(R"({"cmd":"rating"})")["waiting"], true);
  // An unknown answer is refused without using up the request, since the next command can still
  // answer it.
  EXPECT_EQ(send(R"({"cmd":"rating","answer":"sometimes"})")["ok"], false);
  // One command can answer and change canRequest together, and its reply shows the state after
  // both.
  const Json answered = send(R"({"cmd":"rating","answer":"postpone","canRequest":false})");
  EXPECT_EQ(answered["waiting"], false);
  EXPECT_EQ(answered["canRequest"], false);
  // Exactly one entry shows that the refused "sometimes" never reached the callback.
  EXPECT_EQ(answers, std::vector<platform::RatingAction>{platform::RatingAction::Postpone});
  EXPECT_FALSE(prompt.CanRequestRating());
  // Answered once only.
  EXPECT_EQ(send(R"({"cmd":"rating","answer":"refuse"})")["ok"], false);
}

}  // namespace
}  // namespace app
