// The level grid of the current category: one cell per level, in order.
// Solved cells (orange) show their answer, all in one size, and open the
// share panel; the current one (green) shows a big question mark, pulses a
// little and opens the puzzle; later ones (red) show their number with a
// small lock: they shake and refuse. The grid is rebuilt each
// time the screen is enabled and scrolls to the current level when it
// starts; the back button returns to the start menu.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/data/TaskExample.h"

namespace engine {
class Button;
class Object;
class RectTransform;
class ScrollView;
class Text;
class Transform;
}  // namespace engine

namespace game {

class SharePanel;

class GridLevelPopup : public engine::Behaviour {
 public:
  using Template = std::function<engine::Object*(engine::Object* parent)>;

  inline static std::string currentDir;
  std::vector<TaskExample>* tasks = nullptr;  // the catalogue's own list, read only while the grid is built
  Template gridCellPrefab;
  engine::Ref<engine::Button> backBtn;
  std::vector<engine::Ref<engine::Transform>> ItemList;
  engine::Ref<engine::ScrollView> ScrollView;
  engine::Ref<engine::Object> viewPortTransfrom;
  Template container;
  engine::Ref<engine::Object> newContainer;
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::Text> coinsText;
  engine::Ref<SharePanel> sharePanel;
  engine::Ref<engine::RectTransform> rectTransform;
  int currentLevel = 0;

  static constexpr const char* solvedColor = "#F5A741";
  static constexpr const char* currentColor = "#57D1A0";
  static constexpr const char* lockedColor = "#EE4D51";
  static constexpr const char* currentText = "<size=300>?</size>";

  void AutoScroll(int currentLvlIndex);
  // 1 - index / (levels - 1), clamped to 0..1; 1 with a single level.
  static float ScrollPosition(int currentLvlIndex, size_t levelCount);
  // The one font size the solved cells' answers share: what best fit gives
  // the one that needs the smallest, before the reader's scale; 0 when the
  // texts cannot be measured (they then fit one by one).
  static int SharedAnswerSize(const std::vector<engine::Text*>& answers);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  // The back key does what the screen's back control does: closes the share
  // panel when it is up, otherwise leaves for the start menu.
  void Update() override;
  void OnDisable() override;

 private:
  void SetUpCell(engine::Object* cell, int index);

  size_t levelCount_ = 0;  // kept for later scrolls: the catalogue may be replaced meanwhile
};

}  // namespace game
