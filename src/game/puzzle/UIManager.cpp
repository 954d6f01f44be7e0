/*
 * Runs the puzzle screen: it waits for OnLevelStart, builds tiles and answer cells from
 * LevelManager's static state, and passes presses, keys and hints to the helpers that do the work.
 * SpawnTask fills letterList and letterFieldsList, which the keyboard, the hints and the
 * animations then share. Tile presses and the reveals of solvePuzzle both report to CheckResult,
 * where verdict_ decides whether the solved or the wrong-answer sequence starts. A solved level is
 * recorded before OnLevelComplete is raised, and OnDestroy has completion_ settle what is still
 * open.
 */
#include "game/puzzle/UIManager.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Utf8.h"
#include "engine/core/Wiring.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/PopupTransition.h"
#include "engine/ui/Text.h"
#include "game/common/SceneNames.h"
#include "game/data/CoinCounter.h"
#include "game/data/DataManager.h"
#include "game/data/MusicManager.h"
#include "game/data/Strings.h"
#include "game/puzzle/HintPopup.h"
#include "game/puzzle/Hints.h"
#include "game/puzzle/Letter.h"
#include "game/puzzle/LetterEntry.h"
#include "game/puzzle/LetterField.h"
#include "game/puzzle/LevelManager.h"
#include "game/puzzle/TileBoard.h"
#include "game/puzzle/TypeWriterEffect.h"
#include "game/rewards/AdsManager.h"
#include "game/rewards/CoinAnimationManager.h"
#include "game/services/NotificationManager.h"

namespace game {
namespace {

// The current category's puzzle, or nothing when the hub cannot say.
std::optional<CurrentTask> CurrentTaskOrNone() {
  DataManager* hub = DataManager::Instance();
  return hub ? hub->TryGetData() : std::nullopt;
}

}  // namespace

void UIManager::Awake() {
  Register(this, this);
  CheckWiring();
  // A failure while subscribing is logged and goes no further, so the banner below still shows.
  try {
    SubscribeForEvents();
  } catch (const std::exception&) {
    engine::Log::Error("You should start the game from 'StartMenu' scene. Or some references are broken");
  }
  AdsManager::ShowBanner();
}

// The screen can be left while LevelCompleteCoroutine is still running; settling here does not
// depend on that sequence reaching its end.
void UIManager::OnDestroy() { completion_.PayWhatIsOwed(); }

void UIManager::CheckWiring() const {
  // The scene always wires these. The buttons report their own absence as
  // they are wired (AddButtonsListeneres), as the screen always has.
  ENGINE_CHECK_WIRED(taskText);
  ENGINE_CHECK_WIRED(taskLevel);
  ENGINE_CHECK_WIRED(letterPrefab);
  ENGINE_CHECK_WIRED(letterFieldPrefab);
  ENGINE_CHECK_WIRED(lettersBoard);
  ENGINE_CHECK_WIRED(lettersFields);
  ENGINE_CHECK_WIRED(horizontalLyoutPrefab);
  ENGINE_CHECK_WIRED(levelCompletePanel);
  ENGINE_CHECK_WIRED(coinText);
  ENGINE_CHECK_WIRED(hintsPanel);
  ENGINE_CHECK_WIRED(earnCoinsPanel);
  ENGINE_CHECK_WIRED(levelCompleteEffect);
  ENGINE_CHECK_WIRED(categoryCaption);
  ENGINE_CHECK_WIRED(levelCaption);
  ENGINE_CHECK_WIRED(riddlePicture);
  ENGINE_CHECK_WIRED(hintPrices[0]);
  ENGINE_CHECK_WIRED(hintPrices[1]);
  ENGINE_CHECK_WIRED(hintPrices[2]);
  ENGINE_CHECK_WIRED(shareButton);
  ENGINE_CHECK_WIRED(solvedAnswer);
  ENGINE_CHECK_WIRED(continueButton);
}

// Logs and returns, so a missing button costs only its own listener and the others are still
// wired.
void UIManager::MissingReference(const std::string& what) {
  engine::Log::Error("There is no reference to " + what + " on " + Owner()->Name());
}

void UIManager::SubscribeForEvents() {
  // The signal is static and outlives the scene, while the handler holds `this`. Keep ties the
  // subscription to this screen, so that a later level start does not call into a destroyed one.
  Keep(LevelManager::OnLevelStart.Subscribe(
      [this](std::shared_ptr<LevelInfo> data, GameType type) { SpawnTask(std::move(data), type); }));
  AddButtonsListeneres();
}

void UIManager::AddButtonsListeneres() {
  // A button's place in `buttons` is its hint index, captured by value; reordering the list in the
  // scene changes which hint each button opens.
  for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
    if (engine::Button* button = buttons[static_cast<size_t>(i)].Get())
      button->onClick.AddListener(this, [this, i] { HintClicked(i); });
    else
      MissingReference("buttons[" + std::to_string(i) + "]");
  }
  if (engine::Button* button = earnCoins.Get())
    button->onClick.AddListener(this, [this] {
      engine::PopupTransition::Open(earnCoinsPanel.Get());
      MusicManager::Play("blup");
    });
  else
    MissingReference("earnCoins");
  if (engine::Button* button = backBtn.Get())
    button->onClick.AddListener(this, [this] { GoBack(); });
  else
    MissingReference("backBtn");
}

// LevelManager's answer, fullList and rightAnswerList must be filled before the signal is raised:
// the board is built from them here, not from `data`.
void UIManager::SpawnTask(std::shared_ptr<LevelInfo> data, GameType /*type*/) {
  // While the verdict stands at solved, Update reads no typed letters, so a new level has to clear
  // it.
  verdict_.Reset();
  NotificationManager::RemindOf(LevelManager::rightAnswer);
  shareButton->SetActive(true);

  // With the wrong letters already gone from this level, the button of that hint is shut; Update
  // then dims it to 0.45.
  if (LevelManager::isLetterRemoved())
    if (engine::Button* remove = buttons[1].Get()) remove->SetInteractable(false);
  coins::RefreshCounter();

  const std::optional<CurrentTask> task = CurrentTaskOrNone();
  if (task && task->imageText) {
    taskText->Owner()->SetActive(true);
    // ShowText takes its text by value, so the typing can run on after the local `task` is gone.
    if (TypeWriterEffect* typer = TypeWriterEffect::instance.Get()) typer->ShowTextAnim(*task->imageText);
  } else {
    taskText->Owner()->SetActive(false);
  }
  taskLevel->text.clear();
  ShowLevelInfo(data, task);

  letterList = CreateLetterList(LevelManager::fullList);
  letterFieldsList = CreateLetterFields(LevelManager::rightAnswerList);
  Keep(StartSequence(SpawnLetters(letterList, data)));
  MusicManager::Play("start");
}

void UIManager::ShowLevelInfo(const std::shared_ptr<LevelInfo>& data, const std::optional<CurrentTask>& task) {
  const DataManager* hub = DataManager::Instance();
  categoryCaption->text = task ? engine::Utf8::ToUpper(task->localizedDir) : std::string();
  levelCaption->text =
      data ? strings::Say("puzzle.level", {{"n", std::to_string(data->LevelToPlay())}}) : std::string();
  const std::string sprite = hub ? "Thumbnail/" + hub->currentDir : std::string();
  // Without a hub, or when the category has neither an .svg nor a .png thumbnail, the star stands
  // in. A currentDir of "animals" looks for "Thumbnail/animals".
  const bool found = !sprite.empty() && engine::Resources::ResolvePath(sprite, {".svg", ".png"}).has_value();
  riddlePicture->sprite = found ? sprite : "UI/star";
  for (size_t i = 0; i < hintPrices.size(); ++i) {
    // A hint without a price gets an empty label, which also clears the text of the level before.
    const std::optional<int> cost = Hints::Price(static_cast<int>(i));
    hintPrices[i]->text = cost ? std::to_string(*cost) : std::string();
  }
}

std::vector<engine::Ref<Letter>> UIManager::CreateLetterList(const std::vector<char32_t>& arr) {
  // The handler reads letterFieldsList at the moment of the press, not now, which is why SpawnTask
  // can make the tiles before the cells.
  return TileBoard::Create(lettersBoard.Get(), letterPrefab, arr, this, [this](Letter* pressed) {
    LetterEntry::LetterClick(pressed, letterFieldsList, [this](bool isCorrect) { CheckResult(isCorrect); });
  });
}

std::vector<engine::Ref<LetterField>> UIManager::CreateLetterFields(const std::vector<char32_t>& arr) {
  AnswerRows::OpenRange open;
  // The pair is first cell and count: {2, 3} is a run of three cells starting at 2. With no pair,
  // or fewer than two values, `open` keeps its default.
  if (const auto& range = LevelManager::openLetterFieldsIndex; range && range->size() >= 2)
    open = {(*range)[0], (*range)[1]};
  const DataManager* hub = DataManager::Instance();
  const bool clearButtons = hub && hub->RemoveClearButtons;
  return answerRows_.Build({lettersFields.Get(), horizontalLyoutPrefab, letterFieldPrefab}, arr, open, clearButtons,
                           LevelManager::rightAnswerList);
}

engine::Sequence UIManager::SpawnLetters(std::vector<engine::Ref<Letter>> letters, std::shared_ptr<LevelInfo> data) {
  // Deal holds the member letterFieldsList by reference and so sees the cells as they are after
  // the entrances; the tiles and the level data are handed over to it.
  return TileBoard::Deal(*this, letterFieldsList, std::move(letters), std::move(data));
}

engine::Sequence UIManager::RevealSavedLetters(std::vector<engine::Ref<LetterField>> fields,
                                               std::vector<engine::Ref<Letter>> letters,
                                               std::vector<char32_t>& rightanswerlList) {
  return TileBoard::RestoreReveals(std::move(fields), std::move(letters), rightanswerlList);
}

void UIManager::ClearAll() { LetterEntry::ClearAll(letterFieldsList); }

void UIManager::CheckResult(bool isCorrect) {
  // Only a Solved or Wrong outcome starts a sequence. A report that leaves the verdict unchanged
  // does nothing, so the celebration is not started again by it.
  switch (verdict_.Judge(isCorrect)) {
    case AnswerVerdict::Outcome::Solved: {
      // Read before OnLevelComplete moves the save on: still the solved level.
      const std::optional<CurrentTask> task = CurrentTaskOrNone();
      // A level without riddle text is recorded with an empty one.
      completion_.Record(task && task->imageText ? *task->imageText : std::string(), levelCompletePanel.Get());
      OnLevelComplete.Raise();
      Keep(StartSequence(LevelCompleteCoroutine()));
      break;
    }
    case AnswerVerdict::Outcome::Wrong:
      Keep(StartSequence(WrongAnsAnim()));
      break;
    case AnswerVerdict::Outcome::Unchanged:
      break;
  }
}

engine::Sequence UIManager::WrongAnsAnim() {
  return AnswerVerdict::WrongAnswer(letterFieldsList, lettersFields, wrongColor, letterColor);
}

engine::Sequence UIManager::LevelCompleteCoroutine() {
  return completion_.Celebrate(
      {letterFieldsList, levelCompleteEffect, levelCompletePanel, solvedColor, solvedCellColor, letterColor});
}

void UIManager::HintClicked(int index) {
  MusicManager::Play("blup");
  const DataManager* hub = DataManager::Instance();
  // An index outside the hub's price list stops here, before the popup opens; the click sound has
  // played by then.
  if (!hub || index < 0 || static_cast<size_t>(index) >= hub->hintsCost.size()) return;
  engine::PopupTransition::Open(hintsPanel.Get());
  if (auto* hints = hintsPanel->GetComponent<HintPopup>()) {
    hints->Initialize(index);
    // Assigned rather than added: each opening replaces the handler of the last one, so a
    // confirmation uses one hint however often the popup was opened.
    hints->OnHintClicked = [this](int hint) { UseHint(hint); };
  }
}

void UIManager::UseHint(int index) { Hints::UseWithCoins(*this, index); }

void UIManager::HintEvent(int hint, std::vector<int> obj) { OnHintUsed.Raise(hint, std::move(obj)); }

engine::Sequence UIManager::solvePuzzle() {
  AdsManager::HideBanner();
  // The reveals need empty cells and free tiles, so the player's own letters are cleared first.
  LetterEntry::ClearAll(letterFieldsList);
  // The remaining-letters list keeps the answer's spaces, so the cells
  // decide the end: none empty, or none that a free tile could fill (the
  // player took the tile meanwhile).
  auto fillable = [this] {
    const std::u32string answer = engine::Utf8::Decode(LevelManager::rightAnswerNoSpaces);
    // Cell q belongs to letter q of the answer without spaces. For "tea" with cells 0 and 2
    // filled, only a free "e" tile keeps the loop going; without one it ends, where waiting for an
    // empty board position would spin forever.
    for (size_t q = 0; q < letterFieldsList.size() && q < answer.size(); ++q) {
      const LetterField* cell = letterFieldsList[q].Get();
      if (!cell || !cell->isEmpty) continue;
      if (LetterEntry::FreeTileWith(letterList, answer[q])) return true;
    }
    return false;
  };
  while (fillable()) {
    LetterEntry::RevealLetter(letterFieldsList, letterList, LevelManager::rightAnswerList,
                              [this](bool isCorrect) { CheckResult(isCorrect); });
    // One reveal per frame. The player can press tiles in between, so `fillable` looks at the
    // cells and tiles afresh each time round.
    co_await engine::WaitForFrame{};
  }
  // Whoever waits on this sequence goes on half a second after the last reveal at the earliest.
  co_await engine::WaitForSeconds{0.5};
}

void UIManager::RewardEarnCoin(int amount) {
  // The flight credits each coin as it lands on the counter.
  if (CoinAnimationManager* coins = CoinAnimationManager::Instance())
    coins->Animate({0, 0, 0}, amount, coinText->GetTransform()->Position(), 0);
  engine::PopupTransition::Close(earnCoinsPanel.Get());
}

void UIManager::GoBack() {
  // The back button and Escape both leave through here, so the banner shown in Awake is hidden
  // either way.
  AdsManager::HideBanner();
  engine::SceneManager::LoadScene(kPuzzlesScene);
}

bool UIManager::PopupOpen() const {
  // The completion panel counts here, so keys do not reach the board behind it. Escape leaves that
  // panel out of its own list and goes back to the puzzles instead.
  for (const engine::Ref<engine::Object>& popup : {hintsPanel, earnCoinsPanel, levelCompletePanel})
    if (engine::PopupTransition::IsOpen(popup.Get())) return true;
  return false;
}

void UIManager::Update() {
  if (engine::Input::UseKeyDown("Escape")) {
    // Back closes a popup first, like the phone's back key.
    for (const engine::Ref<engine::Object>& popup : {hintsPanel, earnCoinsPanel})
      if (engine::PopupTransition::IsOpen(popup.Get())) {
        engine::PopupTransition::Close(popup.Get());
        // One press does one thing: it closes the hints popup, else the coins popup, and only with
        // neither open does it leave the screen.
        return;
      }
    GoBack();
    return;
  }
  answerRows_.FitIfResized(lettersFields.Get());
  // A hint button out of play shows it.
  for (const auto& ref : buttons)
    if (engine::Button* button = ref.Get())
      if (auto* group = button->GetComponent<engine::CanvasGroup>()) group->alpha = button->Interactable() ? 1 : 0.45f;
  // Return takes the way on, as the continue button does.
  if (levelCompletePanel->ActiveInHierarchy() && continueButton->Owner()->ActiveInHierarchy() &&
      engine::Input::UseKeyDown("Return"))
    continueButton->Press();
  // Typed letters count only on an unsolved level with no popup open. Return is handled above this
  // test because it is needed just when the level is solved.
  if (verdict_.Solved() || PopupOpen()) return;
  keyboard_.Read(letterFieldsList, letterList);
}

// The same kind of hint as UseHint gives, but through the advertisement path instead of the coin
// one.
void UIManager::RemoveWrongLettersByAd() { Hints::UseFromAdvertisement(*this, Hints::kRemoveWrongLetters); }

void UIManager::RevealLetterByAd() { Hints::UseFromAdvertisement(*this, Hints::kRevealLetter); }

std::optional<int> UIManager::SolvedLevelCost() const {
  DataManager* hub = DataManager::Instance();
  std::vector<TaskExample>* levels = hub ? hub->GetTasksInfo(hub->currentDir) : nullptr;
  // Level numbers start at 1 and the list at 0: level 5 reads entry 4. A level of 0 gives -1 and
  // so no cost, as do a missing hub or category and a number past the end.
  const int index = LevelManager::previousLevel() - 1;
  if (!levels || index < 0 || static_cast<size_t>(index) >= levels->size()) return std::nullopt;
  return (*levels)[static_cast<size_t>(index)].cost;
}

void UIManager::CloseHintPopup() {
  // Finds the popup by type rather than through hintsPanel, and does nothing when there is none.
  if (HintPopup* popup = engine::Object::FindObjectOfType<HintPopup>()) engine::PopupTransition::Close(popup->Owner());
}

}  // namespace game
