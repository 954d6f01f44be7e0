// One answer cell. It shows the letter put into it; the player's letters
// remember their tile (letterReference) so they can go back to the board,
// while letters the game put there itself (opened by the level, revealed by
// a hint) are locked for good. With clear buttons on, a sideways swipe that
// starts on a cell gives every placed letter back, once per swipe.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "game/puzzle/Letter.h"

namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine

namespace game {

class LetterField : public engine::Behaviour,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler {
 public:
  // Screen pixels a swipe has to travel sideways before it clears.
  static constexpr float swipeDistance = 200;

  engine::Ref<engine::Text> text;  // empty while the cell is empty
  bool isEmpty = true;
  bool isLocked = false;
  bool isLast = false;
  bool isDragged = false;
  engine::Ref<Letter> letterReference;
  // The cell's face; tinted while it holds a letter the game put there.
  engine::Ref<engine::Image> background;
  engine::Color emptyColor{1, 1, 1, 1};
  engine::Color lockedColor{1, 1, 1, 1};
  // Drawn over the cell while its row is shown wrong: red alone is not
  // enough for every eye.
  engine::Ref<engine::Object> wrongMark;

  void ShowWrong(bool wrong);
  bool ShowsWrong() const;

  void OnBeginDrag(const engine::PointerEvent& event) override;
  void OnDrag(const engine::PointerEvent& event) override;
  void OnEndDrag(const engine::PointerEvent& event) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool showsLocked_ = false;
};

}  // namespace game
