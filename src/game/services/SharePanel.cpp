/*
 * Fills the solved-puzzle panel and runs the share as a sequence spread over several frames. SetUp
 * stores the plain answer and its open range; a press on the share button later reads both through
 * Share and ShareScreenShot. The sequence covers the answer with MaskedAnswer, swaps the buttons
 * for the challenge, waits for the frame to end, asks the share sheet for the screenshot and then
 * puts the panel back.
 */
#include "game/services/SharePanel.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Utf8.h"
#include "engine/core/Wiring.h"
#include "engine/ui/Button.h"
#include "engine/ui/PopupTransition.h"
#include "engine/ui/Text.h"
#include "game/common/TextForms.h"
#include "game/data/MusicManager.h"
#include "game/data/Strings.h"
#include "game/services/StorePage.h"
#include "platform/Services.h"

namespace game {

void SharePanel::SetUp(const std::string& str, std::optional<std::vector<int>> arr,
                       std::optional<std::string> hintText) {
  wordString = str;
  openRange = std::move(arr);
  wordText->text = text::FirstCharToUpper(str);
  // A level without a riddle hides the whole text object, so the riddle of the level shown before
  // can't linger.
  imageText->Owner()->SetActive(hintText.has_value());
  if (hintText) imageText->text = *hintText;
}

void SharePanel::Awake() {
  // Checked on the first showing, before the buttons are given their handlers.
  if (!(ENGINE_CHECK_WIRED(wordText) && ENGINE_CHECK_WIRED(imageText) && ENGINE_CHECK_WIRED(shareBtn) &&
        ENGINE_CHECK_WIRED(backBtn) && ENGINE_CHECK_WIRED(messageText) && ENGINE_CHECK_WIRED(buttonGroup) &&
        ENGINE_CHECK_WIRED(challengePanel)))
    SetEnabled(false);
}

void SharePanel::OnEnable() {
  // The handlers go when the panel hides, so the click sound lives with them.
  shareBtn->onClick.AddListener(this, [this] {
    MusicManager::Play("blup");
    Share();
  });
  backBtn->onClick.AddListener(this, [this] {
    MusicManager::Play("blup");
    engine::PopupTransition::Close(Owner());
  });
}

void SharePanel::OnDisable() {
  shareBtn->onClick.RemoveAllListeners();
  backBtn->onClick.RemoveAllListeners();
}

void SharePanel::Share() { Keep(StartSequence(ShareScreenShot())); }

std::string SharePanel::MaskedAnswer(const std::string& answer, const std::optional<std::vector<int>>& range) {
  // Decoded first so that the range counts characters, not UTF-8 bytes; an accented letter takes
  // one blank.
  const std::u32string word = engine::Utf8::Decode(answer);
  std::u32string masked(word.size(), kBlank);
  if (!range || range->size() < 2) return engine::Utf8::Encode(masked);
  const int64_t length = static_cast<int64_t>(word.size());
  const int64_t first = (*range)[0];
  // The range holds a start and a length, not two positions: {1, 2} on "tulip" gives end 3 and the
  // result "_ul__". The sum is made in 64 bits, so two large ints can't overflow it.
  const int64_t end = first + (*range)[1];
  const int64_t from = std::clamp<int64_t>(first, 0, length);
  // The lower bound is from, not 0, so a negative length opens nothing. A start before the word
  // loses its outside part: {-1, 3} on "tulip" ends at 2 and gives "tu___".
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
    // The size test comes first because the entries are read only if both exist. A misfit is
    // merely logged; the share goes on with the trimmed range.
    const bool fits =
        range.size() >= 2 && range[0] >= 0 && range[1] >= 0 && static_cast<int64_t>(range[0]) + range[1] <= length;
    if (!fits)
      engine::Log::Warning("The open range of \"" + wordString + "\" does not fit it; only its part inside shows");
  }
  const std::string masked = MaskedAnswer(wordString, openRange);

  // The panel looks the way it was before, even when it goes away mid-share.
  struct Restore {
    engine::Ref<SharePanel> self;
    // Runs when the sequence's frame is destroyed, whether it reached its end or was dropped at a
    // wait. The panel may be gone by then, hence the look through the Ref instead of a plain this.
    ~Restore() {
      SharePanel* panel = self.Get();
      if (!panel) return;
      panel->wordText->text = panel->wordString;
      panel->challengePanel->SetActive(false);
      panel->buttonGroup->SetActive(true);
      panel->messageText->text = strings::Say(kPanelText);
    }
  };

  wordText->text = masked;
  challengePanel->SetActive(true);
  buttonGroup->SetActive(false);
  messageText->text = strings::Say(kChallengeText);
  // Has to exist before the first wait, since the sequence can be dropped there and nothing else
  // would bring the buttons back.
  Restore restore{engine::Ref<SharePanel>(this)};
  // Lets a frame be drawn with the masked answer and without buttons before the picture is taken.
  co_await engine::WaitForEndOfFrame{};
  platform::Services::GetShareSheet().ShareScreenshotWithText(kFileName,
                                                              strings::Say(kMessage) + "\n" + StorePage::Address(), "");
  // Holds the masked look for another half second; restore then undoes it as the sequence ends.
  co_await engine::WaitForSeconds{0.5};
}

}  // namespace game
