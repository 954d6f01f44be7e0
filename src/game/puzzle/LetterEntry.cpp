/*
 * Moves letters between the board's tiles and the answer cells. A placed letter shows in three
 * facts that change together: the tile's button stops being interactable, the cell's text and
 * isEmpty change, and letterReference ties the cell to its tile so that Clear can undo the move.
 * LockIn sets no letterReference, so ClearAll and ClearField pass over the cells a hint filled.
 * Taps and reveals both end in CheckAnswer, which reads the joined cell texts, so the cells must
 * be up to date before it runs.
 */
#include "game/puzzle/LetterEntry.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/Tween.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/Clips.h"
#include "game/data/MusicManager.h"
#include "game/puzzle/Letter.h"
#include "game/puzzle/LetterField.h"
#include "game/puzzle/LevelManager.h"

namespace game {
namespace {

std::string Joined(const std::vector<char32_t>& letters) {
  return engine::Utf8::Encode(std::u32string_view(letters.data(), letters.size()));
}

const std::string& TextOf(const LetterField& field) { return field.text->text; }

engine::Image* ImageOf(engine::Button* button) {
  if (auto* own = button->GetComponent<engine::Image>()) return own;
  return button->Owner()->GetComponentInChildren<engine::Image>(true);
}

// Only alpha differs from zero, so the tint stays. An alpha of 1.0 goes to 0.5 and back to 1.0,
// which holds only while disabling and enabling alternate.
constexpr engine::Color kHalf{0, 0, 0, 0.5f};

}  // namespace

void LetterEntry::LetterClick(Letter* letter, const Fields& list, const Verdict& checkResult) {
  if (!letter) return;
  LetterField* target = nullptr;
  // The first gap in row order wins, not the cell after the last letter: with cells A, empty, C
  // the next letter goes into the middle one.
  for (const auto& ref : list)
    if (LetterField* field = ref.Get(); field && field->isEmpty) {
      target = field;
      break;
    }
  if (target) {
    clips::Play(letter->Owner(), "FadeOut");
    // The tile is switched off directly and not through DisableButton, so its image keeps its
    // alpha; Clear switches it back on the same way.
    if (engine::Button* button = letter->GetButton()) button->SetInteractable(false);
    target->text->text = letter->Text();
    clips::Play(target->Owner(), "FieldFadeIn");
    target->isEmpty = false;
    target->letterReference = letter;
    // The mark is taken off the whole row before it is set, so a single cell carries it and
    // ClearField knows which letter to take back.
    for (const auto& ref : list)
      if (LetterField* field = ref.Get()) field->isLast = false;
    target->isLast = true;
    MusicManager::Play("blup");
  }
  engine::Log::Info("rightanserlist  " + Joined(LevelManager::rightAnswerList));
  // Judged only when a letter was placed, so tapping on with a full row does not raise the same
  // verdict again.
  if (target) CheckAnswer(list, checkResult);
}

void LetterEntry::CheckAnswer(const Fields& fields, const Verdict& checkResult) {
  std::string entered;
  for (const auto& ref : fields)
    if (const LetterField* field = ref.Get()) entered += TextOf(*field);
  const std::string& answer = LevelManager::rightAnswerNoSpaces;
  // Empty cells add nothing to the joined text, so a five-letter answer with four cells filled
  // stops here without a verdict.
  if (engine::Utf8::Length(entered) < engine::Utf8::Length(answer)) return;
  // LevelManager keeps the answer in lower case while the cells show capitals, hence the
  // conversion before comparing.
  if (checkResult) checkResult(entered == engine::Utf8::ToUpper(answer));
}

void LetterEntry::Clear(LetterField* item) {
  if (!item) return;
  if (item->isLocked) {
    // Finish a shake still under way first, so repeated taps never drift.
    engine::Tween::KillAll(item->GetTransform(), true);
    engine::Tween::ShakeX(item->GetTransform(), refuseShakeTime, refuseShakeAmount);
    MusicManager::Play("wrong");
    return;
  }
  if (item->isEmpty) return;
  // Read before letterReference is reset below. Without a tile the cell is still emptied, and
  // nothing goes back to the board.
  Letter* tile = item->letterReference.Get();
  if (tile) clips::Play(tile->Owner(), "FadeIn");
  clips::Play(item->Owner(), "FieldFadeOut");
  MusicManager::Play("delete");
  item->text->text.clear();
  item->isEmpty = true;
  if (tile)
    if (engine::Button* button = tile->GetButton()) button->SetInteractable(true);
  item->letterReference.Reset();
  item->isLast = false;
}

void LetterEntry::ClearAll(const Fields& list) {
  // The lock is tested here because Clear would answer a locked cell with a shake and the refusal
  // sound.
  for (const auto& ref : list)
    if (LetterField* field = ref.Get(); field && field->letterReference && !field->isLocked) Clear(field);
  MusicManager::Play("delete");
}

void LetterEntry::ClearField(const Fields& list) {
  for (size_t i = 0; i < list.size(); ++i) {
    LetterField* field = list[i].Get();
    if (!field || !field->isLast || !field->letterReference) continue;
    MusicManager::Play("delete");
    Clear(field);
    // The mark moves to a cell the loop has already passed, so one call takes back one letter even
    // though the loop runs on.
    if (i >= 1)
      if (LetterField* previous = list[i - 1].Get()) previous->isLast = true;
  }
}

void LetterEntry::DisableButton(engine::Button* button) {
  if (!button) return;
  clips::Play(button->Owner(), "FadeOut");
  button->SetInteractable(false);
  if (engine::Image* image = ImageOf(button)) image->color = image->color - kHalf;
}

void LetterEntry::EnableButton(engine::Button* button) {
  if (!button) return;
  clips::Play(button->Owner(), "FadeIn");
  button->SetInteractable(true);
  if (engine::Image* image = ImageOf(button)) image->color = image->color + kHalf;
}

void LetterEntry::RemoveWrongLetters(const Fields& fields, const Letters& letters,
                                     const std::vector<char32_t>& rightLetters) {
  // Comes first so that the tiles the player had placed are interactable again and get sorted into
  // needed letters and decoys with the rest.
  ClearAll(fields);
  const std::u32string answer = engine::Utf8::Decode(LevelManager::rightAnswerNoSpaces);
  std::vector<std::string> needed;
  for (size_t q = 0; q < fields.size() && q < answer.size(); ++q) {
    const LetterField* field = fields[q].Get();
    const std::string wanted = engine::Utf8::Encode(answer[q]);
    // One entry for each open cell, repeats included: for "hello" with nothing locked the list
    // holds two l's.
    if (!field || field->isEmpty || engine::Utf8::ToLower(TextOf(*field)) != wanted) needed.push_back(wanted);
  }
  std::string joined;
  for (const std::string& letter : needed) joined += letter;
  engine::Log::Info("newlist " + joined);

  const size_t n = rightLetters.size();
  // The most decoys that may stay: 3 letters left allow 3, 5 allow 2, and 8 or more allow 1.
  const int cap = n < 4 ? 3 : (n < 8 ? 2 : 1);
  int kept = 0;
  for (const auto& ref : letters) {
    Letter* tile = ref.Get();
    engine::Button* button = tile ? tile->GetButton() : nullptr;
    if (!button || !button->Interactable()) continue;
    const std::string letter = engine::Utf8::ToLower(tile->Text());
    if (auto it = std::find(needed.begin(), needed.end(), letter); it != needed.end()) {
      // Each tile kept uses up one entry, so with two l's needed a third L tile counts as a decoy.
      needed.erase(it);
      continue;
    }
    // Until the cap is reached a decoy stays with a chance of one in three, so fewer than the cap
    // may remain. With a cap of 2 and two kept, 2 + 1 > 2 sends every later decoy away.
    if (kept + 1 > cap) {
      DisableButton(button);
      ++kept;
    } else if (engine::Random::Range(0, 3) == 0) {
      ++kept;
    } else {
      DisableButton(button);
    }
  }
}

bool LetterEntry::RevealLetter(const Fields& fields, const Letters& letters, std::vector<char32_t>& rightLetters,
                               const Verdict& checkResult, const std::function<void()>& onRevealSucess) {
  const std::u32string answer = engine::Utf8::Decode(LevelManager::rightAnswerNoSpaces);
  std::vector<size_t> empty;
  // Cells the player has filled are not candidates, even when their letter is wrong.
  for (size_t q = 0; q < fields.size() && q < answer.size(); ++q)
    if (const LetterField* field = fields[q].Get(); field && field->isEmpty) empty.push_back(q);
  if (empty.empty()) return false;
  const size_t p = empty[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(empty.size())))];
  engine::Log::Info("before reveal rightanslist " + Joined(rightLetters));

  // Null when, for instance, the only matching tile already sits in another cell.
  Letter* tile = FreeTileWith(letters, answer[p]);
  // Recorded either way: with its tile back on the board the next start
  // of the level reveals it. Before the verdict, which may move the level on.
  LevelManager::revealedLetterIndex.push_back(static_cast<int>(p));
  bool revealed = false;
  if (tile) {
    MusicManager::Play("blup");
    LockIn(fields, p, tile, rightLetters);
    // The letter must be locked in first, since the verdict reads the cells.
    CheckAnswer(fields, checkResult);
    if (onRevealSucess) onRevealSucess();
    revealed = true;
  }
  return revealed;
}

Letter* LetterEntry::FreeTileWith(const Letters& letters, char32_t letter) {
  const std::string wanted = engine::Utf8::Encode(engine::Utf8::ToUpper(letter));
  for (const auto& ref : letters) {
    Letter* candidate = ref.Get();
    const engine::Button* button = candidate ? candidate->GetButton() : nullptr;
    // Looks at the button alone and not at IsShown, so a tile whose text is not switched on yet
    // can match too.
    if (button && button->Interactable() && engine::Utf8::ToUpper(candidate->Text()) == wanted) return candidate;
  }
  return nullptr;
}

void LetterEntry::LockIn(const Fields& fields, size_t position, Letter* tile, std::vector<char32_t>& rightLetters) {
  LetterField* cell = position < fields.size() ? fields[position].Get() : nullptr;
  ENGINE_ASSERT(cell && tile, "a letter locked into a cell or from a tile that is not there");
  if (!cell || !tile) return;
  // The letters still to find skip the locked cells before this one.
  int locked = 0;
  for (size_t q = 0; q < position; ++q)
    if (const LetterField* before = fields[q].Get(); before && before->isLocked) ++locked;
  cell->text->text = engine::Utf8::ToUpper(tile->Text());
  cell->isEmpty = false;
  cell->isLocked = true;
  // Each earlier lock has shortened the list by one, so position 3 with one locked cell before it
  // means index 2. An index past the end erases nothing.
  if (const int index = static_cast<int>(position) - locked;
      index >= 0 && static_cast<size_t>(index) < rightLetters.size())
    rightLetters.erase(rightLetters.begin() + index);
  clips::Play(tile->Owner(), "FadeOut");
  clips::Play(cell->Owner(), "FieldFadeIn");
  // In use at once, so neither a tap nor the decoy removal takes it meanwhile.
  if (engine::Button* button = tile->GetButton()) button->SetInteractable(false);
}

}  // namespace game
