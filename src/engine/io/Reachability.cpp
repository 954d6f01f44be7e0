/*
 * Picks the answer in a fixed order: a forced value, then the provider's, then local network. Both
 * settings live in one mutex-guarded state, so they may be changed from any thread.
 */
#include "engine/io/Reachability.h"

#include <mutex>
#include <utility>

namespace engine {
namespace {

struct State {
  std::mutex mutex;
  Reachability::Provider provider;
  std::optional<NetworkReachability> forced;
};

// Built on first use, so it also works when called during another file's static initialisation.
State& Shared() {
  static State state;
  return state;
}

}  // namespace

NetworkReachability Reachability::Current() {
  Provider provider;
  {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    if (state.forced) return *state.forced;
    provider = state.provider;
  }
  // Called outside the lock: a provider may take its time.
  return provider ? provider() : NetworkReachability::ViaLocalAreaNetwork;
}

void Reachability::SetProvider(Provider provider) {
  State& state = Shared();
  std::lock_guard lock(state.mutex);
  state.provider = std::move(provider);
}

void Reachability::SetOverride(std::optional<NetworkReachability> reachability) {
  State& state = Shared();
  std::lock_guard lock(state.mutex);
  state.forced = reachability;
}

}  // namespace engine
