/*
 * Keeps reset callbacks and runs them in registration order.
 */
#include "engine/core/RunState.h"

#include <vector>

namespace engine {
namespace {

// Built on first use, so registration during static initialisation finds it ready.
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}

}  // namespace

bool RunState::OnNewRun(std::function<void()> reset) {
  Resets().push_back(std::move(reset));
  return true;
}

void RunState::StartNewRun() {
  for (auto& reset : Resets()) reset();
}

}  // namespace engine
