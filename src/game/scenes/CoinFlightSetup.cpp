/*
 * Sets up the object that flies the coins, on a canvas of its own. Its tuning passes through three
 * steps whose order matters: values set in code, then the settings read over them, then limits
 * that pull back and log whatever lies out of range.
 */
#include "game/scenes/CoinFlightSetup.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/UI.h"
#include "game/data/GameSettings.h"
#include "game/rewards/CoinAnimationManager.h"
#include "game/screens/widgets/Widgets.h"

namespace game {
namespace {

// Above every screen and popup, so coins fly over the panel they leave.
constexpr int kFlightSortingOrder = 100;
// Coins beyond the pool are paid without a picture, so a larger pool only
// costs memory; a wild value must not exhaust it.
constexpr int32_t kMaxPool = 200;
constexpr float kMaxFlightSeconds = 10;
constexpr float kMaxSpread = 10;

// Needs `low` no greater than `high`, as std::clamp does. A maxCoins of 500 becomes 200 with a
// warning; 60 returns early, unlogged.
template <class T>
void Clamp(const char* key, T& value, T low, T high) {
  const T clamped = std::clamp(value, low, high);
  if (clamped == value) return;
  // Logged before the assignment below, while `value` still holds the rejected number.
  engine::Log::Warning(
      fmt::format("The setting coinAnimation.{} is {}, outside {} to {}; {} is used", key, value, low, high, clamped));
  value = clamped;
}

}  // namespace

void BuildCoinAnimationManager() {
  engine::Object* object = engine::UI::CreateCanvas("CoinAnimationManager", kFlightSortingOrder);
  auto* coins = object->AddComponent<CoinAnimationManager>();
  coins->coinSpritePrefab = [](engine::Object* parent) {
    engine::Object* coin = widgets::Picture(parent, "Coin", "UI/coin", {72, 72});
    // This canvas lies above the buttons, so a coin must not catch their taps.
    if (auto* image = coin->GetComponent<engine::Image>()) image->raycastTarget = false;
    return coin;
  };
  coins->maxCoins = 60;
  coins->minAnimDuration = 0.6f;
  coins->maxAnimDuration = 1.2f;
  coins->easeType = engine::Ease::InOutSine;
  coins->spread = 0.6f;
  const auto& s = GameSettings::Section("coinAnimation");
  GameSettings::Read(s, "maxCoins", coins->maxCoins);
  GameSettings::Read(s, "minAnimDuration", coins->minAnimDuration);
  GameSettings::Read(s, "maxAnimDuration", coins->maxAnimDuration);
  GameSettings::Read(s, "spread", coins->spread);
  Clamp("maxCoins", coins->maxCoins, 0, kMaxPool);
  Clamp("minAnimDuration", coins->minAnimDuration, 0.0f, kMaxFlightSeconds);
  // The limited minimum is the lower bound here, so it must be clamped first: a minimum of 3 lifts
  // a maximum of 1.2 to 3.
  Clamp("maxAnimDuration", coins->maxAnimDuration, coins->minAnimDuration, kMaxFlightSeconds);
  Clamp("spread", coins->spread, 0.0f, kMaxSpread);
}

}  // namespace game
