// Static state that lives for one run of the application (a launch). Classes
// with such state register a reset here; every new engine starts a new run,
// so in-process tests begin each run the way a fresh launch would.
#pragma once

#include <functional>

namespace engine {

class RunState {
 public:
  // Returns true so it can initialise a namespace-scope constant.
  static bool OnNewRun(std::function<void()> reset);
  static void StartNewRun();
};

}  // namespace engine
