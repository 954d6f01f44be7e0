// Flies coin pictures from where coins were won to a coin counter and pays
// one coin as each lands, so callers that use a flight never credit the
// coins themselves. One manager lives for the whole run (copies brought by
// later scene loads destroy themselves); its coins are made once, as its
// children, and reused: a coin is either waiting in the queue or flying.
#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "engine/anim/Ease.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/common/Singleton_DDOL.h"

namespace engine {
class Object;
}

namespace game {

class CoinAnimationManager : public Singleton_DDOL<CoinAnimationManager> {
 public:
  using Template = std::function<engine::Object*(engine::Object* parent)>;

  Template coinSpritePrefab;
  // Available coins : (coins to pool)
  int32_t maxCoins = 0;
  std::deque<engine::Ref<engine::Object>> coinsQueue;
  // Animation settings
  float minAnimDuration = 0;
  float maxAnimDuration = 0;
  engine::Ease easeType = engine::Ease::Linear;
  float spread = 0;

  // How a landing credits its coin: a new coin (EarnCoins) or one of the
  // coins the hub owes already (PayOwedCoins).
  enum class Payment { Earned, Owed };

  // Starts AnimateCoins on the manager and returns at once. The flight is
  // the manager's: it lands even when the screen that asked for it is gone.
  void Animate(engine::Vec3 collectedCoinPosition, int32_t amount, engine::Vec3 targetPosition, float delay,
               Payment payment = Payment::Earned);
  // After `delay`, sends up to `amount` coins together; each lands after
  // its own random time, plays "coins" and credits one coin. Coins the
  // queue lacks are credited together with the last landing (at once when
  // none can fly); an earned flight's coins are then written to the save.
  engine::Sequence AnimateCoins(engine::Vec3 collectedCoinPosition, int32_t amount, engine::Vec3 targetPosition,
                                float delay, Payment payment = Payment::Earned);
  void PrepareCoins();

 protected:
  void Awake() override;

 private:
  struct Flight {
    Payment payment;
    int32_t inAir;    // coins still flying
    int32_t unflown;  // coins without a picture, paid at the end
  };
  void Land(engine::Ref<engine::Object> coin, const std::shared_ptr<Flight>& flight);
  static void Credit(Payment payment, int32_t coins);
  static void Finish(const Flight& flight);
};

}  // namespace game
