/*
 * Shows the hub's balance on the tagged counter and pulses an object when asked; the two are
 * separate calls, and neither changes the balance. Running pulses are kept in one map for the
 * whole program, so a second call finds the first and ends it before starting its own.
 */
#include "game/data/CoinCounter.h"

#include <unordered_map>

#include "engine/anim/Motion.h"
#include "engine/anim/Tween.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"

namespace game::coins {
namespace {

constexpr engine::Vec3 kPulseDepth{0.2f, 0.2f, 0};
constexpr double kPulseLeg = 0.25;
// An even number of yoyo legs ends at the starting scale; an odd one would leave the object
// shrunk.
constexpr int kPulseLegs = 4;

// The running pulse of each object, by its transform's handle.
std::unordered_map<uint64_t, engine::TweenHandle>& Pulses() {
  static std::unordered_map<uint64_t, engine::TweenHandle> pulses;
  return pulses;
}

uint64_t Key(engine::TrackedId id) { return (uint64_t{id.index} << 32) | id.generation; }

}  // namespace

std::string CounterText(int32_t coins) {
  if (coins <= 999) return std::to_string(coins);
  return std::to_string(coins / 1000) + "K";
}

void RefreshCounter() {
  DataManager* hub = DataManager::Instance();
  engine::Object* counter = engine::Object::FindWithTag("coinText");
  engine::Text* text = counter ? counter->GetComponent<engine::Text>() : nullptr;
  if (hub && text) text->text = CounterText(hub->GetCoinsCount());
}

void PulseCounter(engine::Transform* counter) {
  // The number changing says it all when motion is turned down.
  if (!counter || engine::Motion::reduced) return;
  auto& pulses = Pulses();
  std::erase_if(pulses, [](const auto& entry) { return !entry.second.IsActive(); });
  const uint64_t key = Key(counter->Id());
  // Has to precede the reading of localScale below: starting from a half-shrunk 0.9 would make 0.9
  // the new resting size.
  if (auto it = pulses.find(key); it != pulses.end()) it->second.Kill(true);
  pulses[key] = engine::Tween::Scale(counter, counter->localScale - kPulseDepth, kPulseLeg)
                    .SetEase(engine::Ease::Linear)
                    .SetLoops(kPulseLegs, engine::LoopType::Yoyo);
}

}  // namespace game::coins
