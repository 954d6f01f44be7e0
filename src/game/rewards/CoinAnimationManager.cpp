#include "game/rewards/CoinAnimationManager.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/anim/Motion.h"
#include "engine/anim/Tween.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/data/DataManager.h"
#include "game/data/MusicManager.h"

namespace game {

void CoinAnimationManager::Awake() {
  Singleton_DDOL<CoinAnimationManager>::Awake();
  // A copy must not build a pool of its own before it goes.
  if (!IsLiveInstance()) return;
  PrepareCoins();
}

void CoinAnimationManager::PrepareCoins() {
  if (!coinSpritePrefab) return;
  for (int32_t i = 0; i < maxCoins; ++i) {
    engine::Object* coin = engine::Object::Instantiate(coinSpritePrefab, Owner());
    if (!coin) continue;
    coin->SetActive(false);
    coinsQueue.emplace_back(coin);
  }
}

void CoinAnimationManager::Animate(engine::Vec3 collectedCoinPosition, int32_t amount, engine::Vec3 targetPosition,
                                   float delay, Payment payment) {
  Keep(StartSequence(AnimateCoins(collectedCoinPosition, amount, targetPosition, delay, payment)));
}

engine::Sequence CoinAnimationManager::AnimateCoins(engine::Vec3 collectedCoinPosition, int32_t amount,
                                                    engine::Vec3 targetPosition, float delay, Payment payment) {
  co_await engine::WaitForSeconds{delay};
  if (amount <= 0) co_return;
  // Every coin of a reward is paid: those the pool has no picture for are
  // paid together with the last one to land, so the panel never promises
  // more than the balance gets.
  auto flight = std::make_shared<Flight>(Flight{payment, 0, amount});
  const size_t flying = std::min(coinsQueue.size(), static_cast<size_t>(amount));
  for (size_t i = 0; i < flying; ++i) {
    engine::Ref<engine::Object> coin = coinsQueue.front();
    coinsQueue.pop_front();
    engine::Object* object = coin.Get();
    if (!object) continue;
    --flight->unflown;
    ++flight->inAir;
    const float x = engine::Random::Range(-spread, spread);
    const float duration = engine::Random::Range(minAnimDuration, maxAnimDuration);
    if (engine::Motion::reduced) {
      // Motion turned down: no coin crosses the screen, but each still
      // lands on the counter in its time, one coin at a time.
      engine::Tween::Value(0, 1, duration, {}).BindTo(object).OnComplete([this, coin, flight] { Land(coin, flight); });
      continue;
    }
    object->SetActive(true);
    object->GetTransform()->SetPosition(collectedCoinPosition + engine::Vec3{x, 0, 0});
    engine::Tween::Move(object->GetTransform(), targetPosition, duration)
        .SetEase(easeType)
        .OnComplete([this, coin, flight] { Land(coin, flight); });
  }
  if (flight->inAir == 0) Finish(*flight);
}

void CoinAnimationManager::Land(engine::Ref<engine::Object> coin, const std::shared_ptr<Flight>& flight) {
  MusicManager::Play("coins");
  if (engine::Object* object = coin.Get()) {
    object->SetActive(false);
    coinsQueue.push_back(std::move(coin));
  }
  Credit(flight->payment, 1);
  if (--flight->inAir == 0) Finish(*flight);
}

void CoinAnimationManager::Credit(Payment payment, int32_t coins) {
  if (coins <= 0) return;
  if (DataManager* hub = DataManager::Instance()) {
    if (payment == Payment::Owed) {
      hub->PayOwedCoins(coins);
    } else {
      hub->EarnCoins(coins);
    }
  }
}

void CoinAnimationManager::Finish(const Flight& flight) {
  Credit(flight.payment, flight.unflown);
  // Owed coins were written when they were won; earned ones are the
  // player's money from now on, so they are written once, as they arrive.
  if (flight.payment == Payment::Earned)
    if (DataManager* hub = DataManager::Instance()) hub->SaveUnsavedChanges();
}

}  // namespace game
