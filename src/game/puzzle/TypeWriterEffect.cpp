#include "game/puzzle/TypeWriterEffect.h"

#include "engine/core/Object.h"
#include "engine/core/Utf8.h"
#include "engine/ui/Text.h"

namespace game {

void TypeWriterEffect::Awake() {
  if (!instance) instance = this;
}

engine::Sequence TypeWriterEffect::ShowText(std::string fullTextl) {
  const std::u32string letters = engine::Utf8::Decode(fullTextl);
  for (size_t n = 0; n <= letters.size(); ++n) {
    currentText = engine::Utf8::Encode(std::u32string_view(letters).substr(0, n));
    if (auto* text = GetComponent<engine::Text>()) text->text = currentText;
    co_await engine::WaitForSeconds{delay};
  }
  co_await engine::WaitForFrame{};
}

void TypeWriterEffect::ShowTextAnim(const std::string& textt) {
  StartSequence(ShowText(textt), "TypeWriterEffect.ShowText");
}

}  // namespace game
