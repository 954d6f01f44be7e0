/*
 * Lets a script answer a rating request in the player's place. The fake prompt keeps the callback
 * of a waiting request; the "rating" command turns a word into an action, hands it to that
 * callback, and then reports the prompt's state.
 */
#include "app/DriverRatingCommands.h"

#include <string>
#include <utility>

#include "app/Driver.h"
#include "platform/rating/FakeRatingPrompt.h"

namespace app {
namespace {

platform::RatingAction ParseAnswer(const std::string& answer) {
  if (answer == "refuse") return platform::RatingAction::Refuse;
  if (answer == "postpone") return platform::RatingAction::Postpone;
  if (answer == "feedback") return platform::RatingAction::Feedback;
  if (answer == "rate") return platform::RatingAction::Rate;
  throw CommandError("field \"answer\" must be \"refuse\", \"postpone\", \"feedback\" or \"rate\"");
}

}  // namespace

void RegisterRatingCommands(Driver& driver, platform::FakeRatingPrompt& prompt) {
  driver.Register("rating", [&prompt](const Driver::Json& command) {
    if (command.contains("canRequest")) prompt.canRequest = Driver::RequireBool(command, "canRequest");
    if (command.contains("answer")) {
      // The word is parsed before the callback is touched, so a misspelt answer throws and the
      // request keeps waiting.
      const platform::RatingAction action = ParseAnswer(Driver::RequireString(command, "answer"));
      if (!prompt.lastCallback) throw CommandError("no rating request is waiting for an answer");
      // One answer per request, as the player gives it.
      platform::RatingPrompt::Callback callback = std::move(prompt.lastCallback);
      // A moved-from std::function has an unspecified value, so it is emptied explicitly. This
      // happens before the call, so that a new request made inside the callback is not wiped
      // afterwards.
      prompt.lastCallback = nullptr;
      callback(action);
    }
    return Driver::Json{{"requests", prompt.requests},
                        {"waiting", static_cast<bool>(prompt.lastCallback)},
                        {"canRequest", prompt.canRequest},
                        {"disabled", prompt.disabled}};
  });
}

}  // namespace app
