/*
 * Shows a solved word and shares a picture of it as a challenge with letters hidden. SetUp stores
 * the word and the open range, and ShareScreenShot later builds the masked text from them, so it
 * has to come before a share. For the picture the sequence swaps the word, message and button
 * group, and a guard object in its frame takes the challenge look off again.
 */
#include "game/services/SharePanel.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/PopupTransition.h"
#include "engine/ui/Text.h"
#include "game/common/TextForms.h"
#include "game/data/MusicManager.h"
#include "game/data/Strings.h"
#include "game/services/StorePage.h"
#include "platform/Services.h"

namespace game {
namespace {

// These two helpers skip references that are unset or whose object is gone.
void SetActive(const engine::Ref<engine::Object>& object, bool active) {
  if (engine::Object* o = object.Get()) o->SetActive(active);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.Get()) t->text = value;
}

}  // namespace

void SharePanel::SetUp(const std::string& str, std::optional<std::vector<int>> arr,
                       std::optional<std::string> hintText) {
  wordString = str;
  openRange = std::move(arr);
  SetText(wordText, text::FirstCharToUpper(str));
  // Without a hint the riddle's object is hidden, so text from an earlier word cannot show.
  if (engine::Text* riddle = imageText.Get()) {
    riddle->Owner()->SetActive(hintText.has_value());
    if (hintText) riddle->text = *hintText;
  }
}

void SharePanel::OnEnable() {
  // The handlers go when the panel hides, so the click sound lives with them.
  if (engine::Button* button = shareBtn.Get())
    button->onClick.AddListener(this, [this] {
      Click();
      Share();
    });
  if (engine::Button* button = backBtn.Get())
    button->onClick.AddListener(this, [this] {
      Click();
      engine::PopupTransition::Close(Owner());
    });
}

// OnEnable adds the handlers anew each time; if they stayed, a reopened panel would share twice on
// one press. This also removes listeners that other components put on these buttons.
void SharePanel::OnDisable() {
  if (engine::Button* button = shareBtn.Get()) button->onClick.RemoveAllListeners();
  if (engine::Button* button = backBtn.Get()) button->onClick.RemoveAllListeners();
}

void SharePanel::Click() {
  if (MusicManager* music = MusicManager::instance.Get()) music->PlaySound("blup");
}

void SharePanel::Share() { StartSequence(ShareScreenShot(), "SharePanel.ShareScreenShot"); }

// The range is a start and a count, in characters and not bytes: "planet" with {1, 3} shows l, a
// and n and blanks the rest. Both ends are clamped to the word, so {4, 5} shows only e and t, and
// a negative count shows nothing. No range, or one with fewer than two numbers, blanks everything.
std::string SharePanel::MaskedAnswer(const std::string& answer, const std::optional<std::vector<int>>& range) {
  const std::u32string word = engine::Utf8::Decode(answer);
  std::u32string masked(word.size(), kBlank);
  if (!range || range->size() < 2) return engine::Utf8::Encode(masked);
  const int64_t length = static_cast<int64_t>(word.size());
  const int64_t first = (*range)[0];
  const int64_t end = first + (*range)[1];
  const int64_t from = std::clamp<int64_t>(first, 0, length);
  const int64_t to = std::clamp<int64_t>(end, from, length);
  for (int64_t i = from; i < to; ++i) masked[static_cast<size_t>(i)] = word[static_cast<size_t>(i)];
  return engine::Utf8::Encode(masked);
}

engine::Sequence SharePanel::ShareScreenShot() {
  const std::string blanks = MaskedAnswer(wordString, std::nullopt);
  engine::Log::Info(blanks);
  if (openRange) {
    const std::vector<int>& range = *openRange;
    const int64_t length = static_cast<int64_t>(engine::Utf8::Length(wordString));
    // This decides only whether to warn, since MaskedAnswer clamps by itself. The sum is taken in
    // 64 bits so two large ints cannot overflow.
    const bool fits =
        range.size() >= 2 && range[0] >= 0 && range[1] >= 0 && static_cast<int64_t>(range[0]) + range[1] <= length;
    if (!fits)
      engine::Log::Warning("The open range of \"" + wordString + "\" does not fit it; only its part inside shows");
  }
  const std::string masked = MaskedAnswer(wordString, openRange);

  // The panel looks the way it was before, even when it goes away mid-share.
  struct Restore {
    // A Ref and not a plain pointer: the sequence's frame may be destroyed together with the
    // panel, and then there is nothing to reset.
    engine::Ref<SharePanel> self;
    ~Restore() {
      SharePanel* panel = self.Get();
      if (!panel) return;
      SetText(panel->wordText, panel->wordString);
      SetActive(panel->challengePanel, false);
      SetActive(panel->buttonGroup, true);
      SetText(panel->messageText, strings::Say(kPanelText));
    }
  };

  SetText(wordText, masked);
  SetActive(challengePanel, true);
  // Keeps the buttons out of the picture, and a second press from starting another share
  // meanwhile.
  SetActive(buttonGroup, false);
  SetText(messageText, strings::Say(kChallengeText));
  Restore restore{engine::Ref<SharePanel>(this)};
  co_await engine::WaitForEndOfFrame{};
  platform::Services::GetShareSheet().ShareScreenshotWithText(kFileName,
                                                              strings::Say(kMessage) + "\n" + StorePage::Address(), "");
  // Holds the challenge look for half a second after the share call; the guard runs when the
  // sequence ends.
  co_await engine::WaitForSeconds{0.5};
}

}  // namespace game
