// The verdict on a full answer row: the first right one solves the level
// and every later verdict on this screen changes nothing; a wrong one
// plays the wrong-answer sequence (sound, vibration, the letters red one
// per frame while the answer area shakes, then black again).
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class Object;
}

namespace game {

class LetterField;

class AnswerVerdict {
 public:
  using Fields = std::vector<engine::Ref<LetterField>>;

  enum class Outcome { Unchanged, Solved, Wrong };

  // Seconds and world units of the answer area's shake.
  static constexpr double shakeTime = 0.3;
  static constexpr float shakeAmount = 0.1f;

  // What a verdict means now: once solved, the level stays solved.
  Outcome Judge(bool isCorrect);
  // The right answer was given since the level started.
  bool Solved() const { return solved_; }
  // A new level starts unsolved.
  void Reset() { solved_ = false; }

  // The wrong-answer sequence over the cells, shaking `area`. The cells
  // and colours are the screen's own, read as the sequence gets to them.
  static engine::Sequence WrongAnswer(const Fields& cells, const engine::Ref<engine::Object>& area,
                                      const engine::Color& wrong, const engine::Color& normal);

 private:
  bool solved_ = false;
};

}  // namespace game
