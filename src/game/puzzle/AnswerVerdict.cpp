/*
 * Decides what a verdict means for the level and plays the reaction to a wrong one. Judge holds
 * the only state, a solved flag that Reset clears, while WrongAnswer is a static sequence that
 * neither reads nor changes it.
 */
#include "game/puzzle/AnswerVerdict.h"

#include "engine/anim/Tween.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/data/Haptics.h"
#include "game/data/MusicManager.h"
#include "game/puzzle/LetterField.h"

namespace game {

AnswerVerdict::Outcome AnswerVerdict::Judge(bool isCorrect) {
  if (solved_) return Outcome::Unchanged;
  if (!isCorrect) return Outcome::Wrong;
  solved_ = true;
  return Outcome::Solved;
}

engine::Sequence AnswerVerdict::WrongAnswer(const Fields& cells, const engine::Ref<engine::Object>& area,
                                            const engine::Color& wrong, const engine::Color& normal) {
  co_await engine::WaitForSeconds{0.5};
  MusicManager::Play("WrongAns");
  haptics::Vibrate(platform::HapticNotification::Error, 1);
  // Copied after the first wait, so both loops visit the same cells even if the screen rebuilds
  // its list meanwhile; cells destroyed since then are skipped.
  const Fields shown = cells;
  for (const auto& ref : shown) {
    if (LetterField* cell = ref.Get()) {
      cell->text->color = wrong;
      cell->ShowWrong(true);
    }
    // The shake before ends where it began, so the answer never drifts.
    engine::Tween::KillAll(area->GetTransform(), true);
    engine::Tween::ShakeX(area->GetTransform(), shakeTime, shakeAmount);
    co_await engine::WaitForFrame{};
  }
  co_await engine::WaitForSeconds{1};
  for (const auto& ref : shown) {
    if (LetterField* cell = ref.Get()) {
      cell->text->color = normal;
      cell->ShowWrong(false);
    }
    co_await engine::WaitForFrame{};
  }
}

}  // namespace game
