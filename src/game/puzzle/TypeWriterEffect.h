// Types a text into the text element it sits on, one character (code
// point) at a time, `delay` seconds apart: from none shown to all in
// length + 1 steps. The element gets the whole text at once and shows a
// growing number of its characters, so the text is laid out once and each
// character appears where it stays. The first one created serves as
// `instance`; once its object is gone the next puzzle screen's one takes
// over.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace game {

class TypeWriterEffect : public engine::Behaviour {
 public:
  static constexpr float kDefaultDelay = 0.04f;

  float delay = kDefaultDelay;
  // The characters shown so far, as the text reads (without tags).
  std::string currentText;
  inline static engine::Ref<TypeWriterEffect> instance;

  engine::Sequence ShowText(std::string fullTextl);
  // Starts ShowText on this behaviour (for scene wiring).
  void ShowTextAnim(const std::string& textt);
  // The player does not want to wait: the whole text shows now and the
  // typing ends.
  void ShowAll();
  // Some of the text is still to come.
  bool IsTyping() const { return shown_ < letters_.size(); }

 protected:
  void Awake() override;

 private:
  void Show(size_t count);

  std::u32string letters_;  // the text as it reads
  size_t shown_ = 0;
  uint64_t texts_ = 0;  // a newer text stops the typing of an older one
};

}  // namespace game
