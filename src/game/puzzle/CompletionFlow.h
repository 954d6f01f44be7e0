// What a solved level sets going on the puzzle screen. At the verdict it
// keeps the solved level's riddle and owes the level's reward, before the
// save moves on, so one write keeps both; then the celebration: the
// answer turns white, the completion panel opens with that riddle, the
// share button slides out and the letters turn back. Whatever of the
// reward has not taken off when the screen goes is paid then, once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class Object;
class ParticleEffect;
}  // namespace engine

namespace game {

struct OwedReward;
class LetterField;

class CompletionFlow {
 public:
  using Fields = std::vector<engine::Ref<LetterField>>;

  // Seconds between two cells turning white.
  static constexpr double cellInterval = 0.03;

  // The screen's parts the celebration uses, read as it gets to them.
  struct Stage {
    const Fields& cells;
    const engine::Ref<engine::ParticleEffect>& effect;
    const engine::Ref<engine::Object>& panel;
    const engine::Color& solved;
    const engine::Color& solvedCell;
    const engine::Color& letter;
  };

  // The level was solved: keeps `riddle` for the panel and owes the
  // level's reward, handing it to the panel on `panel`.
  void Record(std::string riddle, engine::Object* panel);
  engine::Sequence Celebrate(Stage stage);
  // The screen goes: the part of the reward that has not taken off is paid.
  void PayWhatIsOwed();

 private:
  std::string solvedRiddle_;
  std::shared_ptr<OwedReward> owedReward_;
};

}  // namespace game
