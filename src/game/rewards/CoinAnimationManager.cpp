#include "game/rewards/CoinAnimationManager.h"

#include <utility>

#include "engine/anim/Tween.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/data/DataManager.h"
#include "game/data/MusicManager.h"

namespace game {

void CoinAnimationManager::Awake() {
  Singleton_DDOL<CoinAnimationManager>::Awake();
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
                                   float delay) {
  StartSequence(AnimateCoins(collectedCoinPosition, amount, targetPosition, delay));
}

engine::Sequence CoinAnimationManager::AnimateCoins(engine::Vec3 collectedCoinPosition, int32_t amount,
                                                    engine::Vec3 targetPosition, float delay) {
  co_await engine::WaitForSeconds{delay};
  for (int32_t i = 0; i < amount; ++i) {
    if (coinsQueue.empty()) continue;
    engine::Ref<engine::Object> coin = coinsQueue.front();
    coinsQueue.pop_front();
    engine::Object* object = coin.Get();
    if (!object) continue;
    object->SetActive(true);
    const float x = engine::Random::Range(-spread, spread);
    object->GetTransform()->SetPosition(collectedCoinPosition + engine::Vec3{x, 0, 0});
    const float duration = engine::Random::Range(minAnimDuration, maxAnimDuration);
    engine::Tween::Move(object->GetTransform(), targetPosition, duration).SetEase(easeType).OnComplete([this, coin] {
      Land(coin);
    });
  }
}

void CoinAnimationManager::Land(engine::Ref<engine::Object> coin) {
  if (MusicManager* music = MusicManager::instance.Get()) music->PlaySound("coins");
  if (engine::Object* object = coin.Get()) {
    object->SetActive(false);
    coinsQueue.push_back(std::move(coin));
  }
  if (DataManager* hub = DataManager::Instance()) hub->EarnCoins(1);
}

}  // namespace game
