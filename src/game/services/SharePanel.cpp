#include "game/services/SharePanel.h"

#include <utility>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/common/StaticBehaviors.h"

namespace game {

void SharePanel::SetUp(const std::string& str, std::optional<std::vector<int>> arr,
                       std::optional<std::string> hintText) {
  wordString = str;
  openRange = std::move(arr);
  if (engine::Text* word = wordText.Get()) word->text = StaticBehaviors::FirstCharToUpper(str);
  if (engine::Text* riddle = imageText.Get()) {
    riddle->Owner()->SetActive(hintText.has_value());
    if (hintText) riddle->text = *hintText;
  }
}

}  // namespace game
