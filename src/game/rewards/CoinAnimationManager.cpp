/*
 * Runs each flight as a sequence over one shared pool. PrepareCoins fills coinsQueue with inactive
 * coins, AnimateCoins takes them from the front and Land puts them back at the end, so flights
 * that overlap draw on the same coins. Credit is given in Land, one coin at a time; AnimateCoins
 * itself touches the hub just to forgive owed coins that found no picture.
 */
#include "game/rewards/CoinAnimationManager.h"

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
  StartSequence(AnimateCoins(collectedCoinPosition, amount, targetPosition, delay, payment),
                "CoinAnimationManager.AnimateCoins");
}

engine::Sequence CoinAnimationManager::AnimateCoins(engine::Vec3 collectedCoinPosition, int32_t amount,
                                                    engine::Vec3 targetPosition, float delay, Payment payment) {
  co_await engine::WaitForSeconds{delay};
  int32_t dropped = 0;
  for (int32_t i = 0; i < amount; ++i) {
    if (coinsQueue.empty()) {
      ++dropped;
      continue;
    }
    engine::Ref<engine::Object> coin = coinsQueue.front();
    coinsQueue.pop_front();
    engine::Object* object = coin.Get();
    // The coin was destroyed while it waited. Its dead reference has already left the queue, so it
    // isn't tried again.
    if (!object) {
      ++dropped;
      continue;
    }
    const float x = engine::Random::Range(-spread, spread);
    const float duration = engine::Random::Range(minAnimDuration, maxAnimDuration);
    if (engine::Motion::reduced) {
      // Motion turned down: no coin crosses the screen, but each still
      // lands on the counter in its time, one coin at a time.
      engine::Tween::Value(0, 1, duration, {}).BindTo(object).OnComplete([this, coin, payment] {
        // The coin stays hidden but out of the queue until now, so no other flight can take it
        // meanwhile.
        Land(coin, payment);
      });
      continue;
    }
    object->SetActive(true);
    // Scatters the starting points sideways by up to spread either way; the coins still meet at
    // one target.
    object->GetTransform()->SetPosition(collectedCoinPosition + engine::Vec3{x, 0, 0});
    engine::Tween::Move(object->GetTransform(), targetPosition, duration)
        .SetEase(easeType)
        .OnComplete([this, coin, payment] { Land(coin, payment); });
  }
  // Dropped coins never reach Land, so their debt is settled here: 10 owed coins with 7 live ones
  // in the queue leave 3 to forgive, while the other 7 are paid as they land.
  if (payment == Payment::Owed && dropped > 0)
    if (DataManager* hub = DataManager::Instance()) hub->ForgiveOwedCoins(dropped);
}

void CoinAnimationManager::Land(engine::Ref<engine::Object> coin, Payment payment) {
  if (MusicManager* music = MusicManager::instance.Get()) music->PlaySound("coins");
  // A coin destroyed by now isn't queued again, but the credit below doesn't depend on it.
  if (engine::Object* object = coin.Get()) {
    object->SetActive(false);
    coinsQueue.push_back(std::move(coin));
  }
  if (DataManager* hub = DataManager::Instance()) {
    if (payment == Payment::Owed) {
      hub->PayOwedCoins(1);
    } else {
      hub->EarnCoins(1);
    }
  }
}

}  // namespace game
