// The level grid's share panel: shows a solved puzzle (its riddle and its
// answer) and shares a picture of it with the answer hidden except for the
// level's open range. The share and back handlers are attached while the
// panel is shown and dropped when it is hidden.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine

namespace game {

class SharePanel : public engine::Behaviour {
 public:
  static constexpr const char* kFileName = "puzzleScreen";
  // Screen-text keys (data/Strings).
  static constexpr const char* kMessage = "share.message";
  static constexpr const char* kChallengeText = "share.challenge";
  static constexpr const char* kPanelText = "share.blanks";
  static constexpr char32_t kBlank = U'_';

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
  void Share();
  engine::Sequence ShareScreenShot();

  // The answer as the shared picture shows it: every character (spaces
  // too) a blank, except those of the open range. A range with fewer than
  // two entries opens nothing; one that reaches outside the answer is cut
  // to the part inside it.
  static std::string MaskedAnswer(const std::string& answer, const std::optional<std::vector<int>>& range);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
