// The level grid's share panel: shows a solved puzzle (its riddle and its
// answer) and shares a picture of it with the answer hidden except for the
// level's open range.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine

namespace game {

class SharePanel : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> wordText;
  engine::Ref<engine::Text> imageText;
  engine::Ref<engine::Button> shareBtn;
  engine::Ref<engine::Button> backBtn;
  engine::Ref<engine::Text> messageText;
  engine::Ref<engine::Object> buttonGroup;
  std::string wordString;
  std::optional<std::vector<int>> openRange;
  engine::Ref<engine::Object> challengePanel;

  // Shows the solved level `str` (its open range and riddle, either absent).
  void SetUp(const std::string& str, std::optional<std::vector<int>> arr, std::optional<std::string> hintText);
};

}  // namespace game
