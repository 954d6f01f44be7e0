// The driver's hold on the rating prompt: a driven run installs the fake
// prompt, and {"cmd":"rating"} reads or scripts it (docs/driver.md).
#pragma once

namespace platform {
class FakeRatingPrompt;
}

namespace app {

class Driver;

void RegisterRatingCommands(Driver& driver, platform::FakeRatingPrompt& prompt);

}  // namespace app
