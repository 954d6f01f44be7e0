#include "game/puzzle/TypeWriterEffect.h"

#include "engine/anim/Motion.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Utf8.h"
#include "engine/ui/Text.h"

namespace game {

void TypeWriterEffect::Awake() {
  if (!instance) instance = this;
}

engine::Sequence TypeWriterEffect::ShowText(std::string fullTextl) {
  const uint64_t text = ++texts_;
  if (auto* element = GetComponent<engine::Text>()) {
    element->text = fullTextl;
    letters_ = engine::Utf8::Decode(element->PlainText());
  } else {
    letters_ = engine::Utf8::Decode(fullTextl);
  }
  shown_ = 0;
  // Motion turned down: the riddle shows whole at once.
  if (engine::Motion::reduced) {
    Show(letters_.size());
    co_await engine::WaitForFrame{};
    co_return;
  }
  const double start = engine::Time::time();
  for (size_t n = 0; n <= letters_.size(); ++n) {
    if (text != texts_) co_return;
    // Shown whole already (skipped).
    if (shown_ > n) break;
    Show(n);
    // Each character keeps its own time from the start: waits that end on
    // the next frame would otherwise add up and slow the typing down.
    co_await engine::WaitForSeconds{start + static_cast<double>(n + 1) * delay - engine::Time::time()};
  }
  co_await engine::WaitForFrame{};
}

void TypeWriterEffect::ShowTextAnim(const std::string& textt) { Keep(StartSequence(ShowText(textt))); }

void TypeWriterEffect::ShowAll() {
  if (IsTyping()) Show(letters_.size());
}

void TypeWriterEffect::Show(size_t count) {
  shown_ = count;
  currentText = engine::Utf8::Encode(std::u32string_view(letters_).substr(0, count));
  if (auto* element = GetComponent<engine::Text>())
    element->visibleCharacters = count < letters_.size() ? static_cast<int>(count) : -1;
}

}  // namespace game
