#include "game/puzzle/UIManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "engine/anim/Animation.h"
#include "engine/anim/Motion.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/RunState.h"
#include "engine/core/Utf8.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/PopupTransition.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/Clips.h"
#include "game/common/SceneNames.h"
#include "game/data/CoinCounter.h"
#include "game/data/ContentFiles.h"
#include "game/data/DataManager.h"
#include "game/data/Haptics.h"
#include "game/data/MusicManager.h"
#include "game/data/Strings.h"
#include "game/puzzle/HintPopup.h"
#include "game/puzzle/Hints.h"
#include "game/puzzle/Letter.h"
#include "game/puzzle/LetterEntry.h"
#include "game/puzzle/LetterField.h"
#include "game/puzzle/LettersBoard.h"
#include "game/puzzle/LevelCompletePanel.h"
#include "game/puzzle/LevelManager.h"
#include "game/puzzle/TypeWriterEffect.h"
#include "game/puzzle/TypedLetters.h"
#include "game/rewards/AdsManager.h"
#include "game/rewards/CoinAnimationManager.h"
#include "game/services/GameplayShareBtn.h"
#include "game/services/NotificationManager.h"
#include "platform/Services.h"

namespace game {
namespace {

// Answer cells: as wide as the widest row allows, up to a comfortable size.
constexpr float kMaxCellWidth = 116;
constexpr float kCellAspect = 1.2f;  // height / width
constexpr float kCellSpacing = 10;
constexpr float kRowSpacing = 16;

constexpr double kTileInterval = 0.06;
constexpr double kAfterTiles = 0.4;
constexpr double kShakeTime = 0.3;
constexpr float kShakeAmount = 0.1f;

void PlaySound(const char* name) {
  if (MusicManager* music = MusicManager::instance.Get()) music->PlaySound(name);
}

engine::RectTransform* RectOf(engine::Object* object) {
  return object ? dynamic_cast<engine::RectTransform*>(object->GetTransform()) : nullptr;
}

std::string Upper(char32_t letter) { return engine::Utf8::Encode(engine::Utf8::ToUpper(letter)); }

// The current category's puzzle, or nothing when the hub cannot say.
std::optional<CurrentTask> CurrentTaskOrNone() {
  DataManager* hub = DataManager::Instance();
  return hub ? hub->TryGetData() : std::nullopt;
}

}  // namespace

bool UIManager::RegisterRunReset() {
  return engine::RunState::OnNewRun([] {
    OnHintUsed.Clear();
    OnLevelComplete.Clear();
  });
}

void UIManager::Awake() {
  Register(this, this);
  try {
    SubscribeForEvents();
  } catch (const std::exception&) {
    engine::Log::Error("You should start the game from 'StartMenu' scene. Or some references are broken");
  }
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowBannerAd();
}

void UIManager::OnDestroy() {
  OnHintUsed.Clear();
  OnLevelComplete.Clear();
  // Left before the reward took off: it is paid now, once.
  if (owedReward_ && owedReward_->coins > 0)
    if (DataManager* hub = DataManager::Instance()) hub->PayOwedCoins(std::exchange(owedReward_->coins, 0));
}

void UIManager::MissingReference(const std::string& what) {
  engine::Log::Error("There is no reference to " + what + " on " + Owner()->Name());
}

void UIManager::SubscribeForEvents() {
  LevelManager::OnLevelStart.Subscribe(
      this, [this](std::shared_ptr<LevelInfo> data, GameType type) { SpawnTask(std::move(data), type); });
  AddButtonsListeneres();
}

void UIManager::AddButtonsListeneres() {
  for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
    if (engine::Button* button = buttons[static_cast<size_t>(i)].Get())
      button->onClick.AddListener(this, [this, i] { HintClicked(i); });
    else
      MissingReference("buttons[" + std::to_string(i) + "]");
  }
  if (engine::Button* button = earnCoins.Get())
    button->onClick.AddListener(this, [this] {
      engine::PopupTransition::Open(earnCoinsPanel.Get());
      PlaySound("blup");
    });
  else
    MissingReference("earnCoins");
  if (engine::Button* button = backBtn.Get())
    button->onClick.AddListener(this, [this] { GoBack(); });
  else
    MissingReference("backBtn");
}

void UIManager::SpawnTask(std::shared_ptr<LevelInfo> data, GameType /*type*/) {
  levelCompleted_ = false;
  // The reminders always count from the puzzle opened last.
  DataManager::currentNotificationAnswer = LevelManager::rightAnswer;
  NotificationManager::Reschedule();
  engine::Log::Info("Notification scheduled");
  if (engine::Object* share = shareButton.Get()) share->SetActive(true);

  if (LevelManager::isLetterRemoved())
    if (engine::Button* remove = buttons[1].Get()) remove->SetInteractable(false);
  coins::RefreshCounter();

  const std::optional<CurrentTask> task = CurrentTaskOrNone();
  if (engine::Text* riddle = taskText.Get()) {
    if (task && task->imageText) {
      riddle->Owner()->SetActive(true);
      if (TypeWriterEffect* typer = TypeWriterEffect::instance.Get()) typer->ShowTextAnim(*task->imageText);
    } else {
      riddle->Owner()->SetActive(false);
    }
  }
  if (engine::Text* caption = taskLevel.Get()) caption->text.clear();
  ShowLevelInfo(data, task);

  letterList = CreateLetterList(LevelManager::fullList);
  letterFieldsList = CreateLetterFields(LevelManager::rightAnswerList);
  StartSequence(SpawnLetters(letterList, data), "UIManager.SpawnLetters");
  PlaySound("start");
}

void UIManager::ShowLevelInfo(const std::shared_ptr<LevelInfo>& data, const std::optional<CurrentTask>& task) {
  const DataManager* hub = DataManager::Instance();
  if (engine::Text* caption = categoryCaption.Get())
    caption->text = task ? engine::Utf8::ToUpper(task->localizedDir) : std::string();
  if (engine::Text* caption = levelCaption.Get())
    caption->text = data ? strings::Say("puzzle.level", {{"n", std::to_string(data->LevelToPlay())}}) : std::string();
  if (engine::Image* picture = riddlePicture.Get()) {
    const std::string sprite = hub ? "Thumbnail/" + hub->currentDir : std::string();
    const bool found = !sprite.empty() && engine::Resources::ResolvePath(sprite, {".svg", ".png"}).has_value();
    picture->sprite = found ? sprite : "UI/star";
  }
  for (size_t i = 0; i < hintPrices.size(); ++i)
    if (engine::Text* price = hintPrices[i].Get()) {
      const std::optional<int> cost = Hints::Price(static_cast<int>(i));
      price->text = cost ? std::to_string(*cost) : std::string();
    }
}

std::vector<engine::Ref<Letter>> UIManager::CreateLetterList(const std::vector<char32_t>& arr) {
  std::vector<engine::Ref<Letter>> tiles;
  engine::Object* board = lettersBoard.Get();
  if (!board || !letterPrefab) return tiles;
  for (char32_t character : arr) {
    engine::Object* object = engine::Object::Instantiate(letterPrefab, board);
    Letter* tile = object ? object->GetComponent<Letter>() : nullptr;
    if (!tile) continue;
    if (engine::Text* text = tile->textField.Get()) text->text = Upper(character);
    tile->Clicked.Subscribe(this, [this](Letter* pressed) {
      LetterEntry::LetterClick(pressed, letterFieldsList, [this](bool isCorrect) { CheckResult(isCorrect); });
    });
    tiles.emplace_back(tile);
  }
  if (auto* sizing = board->GetComponent<LettersBoard>()) sizing->Fit();
  return tiles;
}

std::u32string UIManager::LayoutString(const std::vector<char32_t>& answer) {
  const std::u32string whole(answer.begin(), answer.end());
  std::vector<std::u32string> words(1);
  for (char32_t c : whole) {
    if (c == U' ')
      words.emplace_back();
    else
      words.back().push_back(c);
  }
  if (words.size() < 3) return whole;
  std::u32string layout;
  if (words[0].size() + words[1].size() + 1 > 8)
    layout = words[0] + U' ' + words[1] + gapMark + words[2];
  else
    layout = words[0] + gapMark + words[1] + U' ' + words[2];
  // More words than the layout was made for: they share one more row, so
  // every letter still gets its cell.
  for (size_t i = 3; i < words.size(); ++i) layout += (i == 3 ? U' ' : gapMark) + words[i];
  return layout;
}

engine::Object* UIManager::MakeRow() {
  engine::Object* row = engine::Object::Instantiate(horizontalLyoutPrefab, lettersFields.Get());
  rows_.emplace_back(row);
  return row;
}

engine::Object* UIManager::MakeCell(engine::Object* row) { return engine::Object::Instantiate(letterFieldPrefab, row); }

std::vector<engine::Ref<LetterField>> UIManager::CreateLetterFields(const std::vector<char32_t>& arr) {
  std::vector<engine::Ref<LetterField>> cells;
  rows_.clear();
  if (!lettersFields || !horizontalLyoutPrefab || !letterFieldPrefab) return cells;

  int start = -1;
  int length = -1;
  if (const auto& range = LevelManager::openLetterFieldsIndex; range && range->size() >= 2) {
    start = (*range)[0];
    length = (*range)[1];
  }
  const int end = start + length;
  const DataManager* hub = DataManager::Instance();
  const bool clearButtons = hub && hub->RemoveClearButtons;

  engine::Object* row = MakeRow();
  int i = 0;  // cells in the current row
  int p = 0;  // position: every character of the layout but the gaps
  int c = 0;  // pre-opened cells
  for (char32_t character : LayoutString(arr)) {
    if (character == gapMark) {
      engine::Object* gap = MakeCell(row);
      if (auto* animation = gap->GetComponent<engine::Animation>()) animation->SetEnabled(false);
      if (auto* field = gap->GetComponent<LetterField>()) {
        field->emptyColor = {1, 1, 1, 0};
        field->lockedColor = {1, 1, 1, 0};
      }
      if (auto* image = gap->GetComponentInChildren<engine::Image>(true)) {
        image->color = {1, 1, 1, 0};
        image->shadow = 0;
        image->outlineWidth = 0;
      }
      continue;
    }
    if (character == U' ') {
      row = MakeRow();
      i = 0;
      ++p;
      continue;
    }
    // A full row goes on in a row of its own (which may then hold one more).
    const bool overflow = i >= rowLength;
    if (overflow) row = MakeRow();
    engine::Object* object = MakeCell(row);
    LetterField* cell = object->GetComponent<LetterField>();
    if (cell) {
      const bool open = overflow ? (start <= p && p <= end) : (start <= p && p < end);
      if (open) {
        clips::Play(object, "FieldFadeIn");
        if (engine::Text* text = cell->text.Get()) text->text = Upper(character);
        cell->isLocked = true;
        cell->isEmpty = false;
        ++c;
      }
      cells.emplace_back(cell);
      if (clearButtons) AddClearButton(cell);
    }
    i = overflow ? 0 : i + 1;
    ++p;
  }
  if (start != -1) {
    auto& remaining = LevelManager::rightAnswerList;
    const size_t from = static_cast<size_t>(std::max(start, 0));
    if (from < remaining.size()) {
      const size_t count = std::min(static_cast<size_t>(c), remaining.size() - from);
      remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(from),
                      remaining.begin() + static_cast<std::ptrdiff_t>(from + count));
    }
  }
  FitAnswerRows();
  return cells;
}

void UIManager::AddClearButton(LetterField* cell) {
  auto* button = cell->Owner()->AddComponent<engine::Button>();
  engine::Ref<LetterField> target(cell);
  button->onClick.AddListener([target] { LetterEntry::Clear(target.Get()); });
}

void UIManager::FitAnswerRows() {
  engine::RectTransform* area = RectOf(lettersFields.Get());
  if (!area) return;
  fittedArea_ = area->Size();
  size_t widest = 1;
  size_t rowCount = 0;
  for (const auto& ref : rows_)
    if (engine::Object* row = ref.Get()) {
      widest = std::max(widest, row->ChildCount());
      ++rowCount;
    }
  const float n = static_cast<float>(widest);
  float width = std::min(kMaxCellWidth, (fittedArea_.x - kCellSpacing * (n - 1)) / n);
  float height = width * kCellAspect;
  if (rowCount > 0) {
    const float rows = static_cast<float>(rowCount);
    const float tallest = (fittedArea_.y - kRowSpacing * (rows - 1)) / rows;
    if (height > tallest) {
      height = tallest;
      width = height / kCellAspect;
    }
  }
  width = std::floor(std::max(width, 1.0f));
  height = std::floor(std::max(height, 1.0f));

  if (auto* grid = lettersFields->GetComponent<engine::GridLayout>()) {
    grid->constraint = engine::GridConstraint::FixedColumnCount;
    grid->constraintCount = 1;
    grid->cellSize = {fittedArea_.x, height};
    grid->spacing = {0, kRowSpacing};
  }
  for (const auto& ref : rows_) {
    engine::Object* row = ref.Get();
    if (!row) continue;
    if (auto* layout = row->GetComponent<engine::HorizontalLayout>()) layout->spacing = kCellSpacing;
    if (engine::RectTransform* rect = RectOf(row)) rect->SetSize({fittedArea_.x, height});
    for (size_t k = 0; k < row->ChildCount(); ++k) {
      engine::Object* cell = row->Child(k);
      if (engine::RectTransform* rect = RectOf(cell)) rect->SetSize({width, height});
      if (auto* field = cell->GetComponent<LetterField>())
        if (engine::Text* text = field->text.Get()) text->fontSize = static_cast<int>(height * 0.56f);
    }
  }
}

engine::Sequence UIManager::SpawnLetters(std::vector<engine::Ref<Letter>> letterList, std::shared_ptr<LevelInfo> data) {
  for (const auto& ref : letterList) {
    if (Letter* tile = ref.Get()) {
      // The tile's face and letter start switched off: this is its entrance.
      if (auto* image = tile->Owner()->GetComponentInChildren<engine::Image>(true)) image->Owner()->SetActive(true);
      if (auto* text = tile->Owner()->GetComponentInChildren<engine::Text>(true)) text->Owner()->SetActive(true);
      clips::Play(tile->Owner(), "FadeIn");
    }
    co_await engine::WaitForSeconds{kTileInterval};
  }
  co_await engine::WaitForSeconds{kAfterTiles};
  if (data && data->revealedLettersIndex) {
    try {
      StartSequence(RevealSavedLetters(letterFieldsList, letterList, LevelManager::rightAnswerList),
                    "UIManager.RevealSavedLetters");
    } catch (const std::exception&) {
      engine::Log::Error("an error occured");
    }
  }
  if (data && data->isLettersRemoved)
    LetterEntry::RemoveWrongLetters(letterFieldsList, letterList, LevelManager::rightAnswerList);
}

engine::Sequence UIManager::RevealSavedLetters(std::vector<engine::Ref<LetterField>> fields,
                                               std::vector<engine::Ref<Letter>> letters,
                                               std::vector<char32_t>& rightanswerlList) {
  std::vector<int> work = LevelManager::revealedLetterIndex;
  const std::u32string answer = engine::Utf8::Decode(LevelManager::rightAnswerNoSpaces);
  while (!work.empty()) {
    const int p = work.front();
    work.erase(work.begin());
    if (p < 0 || static_cast<size_t>(p) >= answer.size() || static_cast<size_t>(p) >= fields.size()) continue;
    LetterField* cell = fields[static_cast<size_t>(p)].Get();
    // A position saved twice already holds its letter.
    if (!cell || !cell->isEmpty) continue;
    Letter* tile = LetterEntry::FreeTileWith(letters, answer[static_cast<size_t>(p)]);
    // No free tile shows the letter: skip the position rather than wait for one.
    if (!tile) continue;
    LetterEntry::LockIn(fields, static_cast<size_t>(p), tile, rightanswerlList);
    co_await engine::WaitForFrame{};
  }
}

void UIManager::ClearAll() { LetterEntry::ClearAll(letterFieldsList); }

void UIManager::CheckResult(bool isCorrect) {
  // Once solved, the level stays solved: later verdicts change nothing.
  if (levelCompleted_) return;
  if (isCorrect) {
    levelCompleted_ = true;
    RecordSolvedLevel();
    StartSequence(LevelCompleteCoroutine(), "UIManager.LevelCompleteCoroutine");
  } else {
    StartSequence(WrongAnsAnim(), "UIManager.WrongAnsAnim");
  }
}

engine::Sequence UIManager::WrongAnsAnim() {
  co_await engine::WaitForSeconds{0.5};
  PlaySound("WrongAns");
  haptics::Vibrate(platform::HapticNotification::Error, 1);
  const std::vector<engine::Ref<LetterField>> cells = letterFieldsList;
  for (const auto& ref : cells) {
    if (LetterField* cell = ref.Get()) {
      if (engine::Text* text = cell->text.Get()) text->color = wrongColor;
      cell->ShowWrong(true);
    }
    if (engine::Object* area = lettersFields.Get()) {
      // The shake before ends where it began, so the answer never drifts.
      engine::Tween::KillAll(area->GetTransform(), true);
      engine::Tween::ShakeX(area->GetTransform(), kShakeTime, kShakeAmount);
    }
    co_await engine::WaitForFrame{};
  }
  co_await engine::WaitForSeconds{1};
  for (const auto& ref : cells) {
    if (LetterField* cell = ref.Get()) {
      if (engine::Text* text = cell->text.Get()) text->color = letterColor;
      cell->ShowWrong(false);
    }
    co_await engine::WaitForFrame{};
  }
}

void UIManager::RecordSolvedLevel() {
  // Read before OnLevelComplete moves the save on: still the solved level.
  const std::optional<CurrentTask> task = CurrentTaskOrNone();
  solvedRiddle_ = task && task->imageText ? *task->imageText : std::string();
  // Owed before the level is saved as passed, so the same write keeps both.
  if (DataManager* hub = DataManager::Instance(); hub && LevelManager::completeLvlCoins > 0) {
    hub->OweCoins(LevelManager::completeLvlCoins);
    owedReward_ = std::make_shared<OwedReward>(OwedReward{LevelManager::completeLvlCoins});
    engine::Object* panel = levelCompletePanel.Get();
    if (LevelCompletePanel* complete = panel ? panel->GetComponent<LevelCompletePanel>() : nullptr)
      complete->owedReward = owedReward_;
  }
  OnLevelComplete.Raise();
}

engine::Sequence UIManager::LevelCompleteCoroutine() {
  co_await engine::WaitForSeconds{0.5};
  PlaySound("reward");
  if (engine::ParticleEffect* effect = levelCompleteEffect.Get(); effect && !engine::Motion::reduced) effect->Play();
  haptics::Vibrate(platform::HapticNotification::Success, 2);
  const std::vector<engine::Ref<LetterField>> cells = letterFieldsList;
  for (const auto& ref : cells) {
    if (LetterField* cell = ref.Get()) {
      if (engine::Text* text = cell->text.Get()) text->color = solvedColor;
      // White letters need a face they show on.
      if (engine::Image* face = cell->background.Get()) face->color = solvedCellColor;
    }
    co_await engine::WaitForSeconds{0.03};
  }
  if (AdsManager* ads = AdsManager::Instance()) ads->HideBannerAd();
  engine::Object* panel = levelCompletePanel.Get();
  if (panel) panel->SetActive(true);
  if (LevelCompletePanel* complete = panel ? panel->GetComponent<LevelCompletePanel>() : nullptr)
    if (engine::Text* question = complete->questionText.Get()) question->text = solvedRiddle_;
  const engine::Ref<GameplayShareBtn> share(engine::Object::FindObjectOfType<GameplayShareBtn>());
  if (GameplayShareBtn* button = share.Get()) button->MoveRight();
  co_await engine::WaitForSeconds{1};
  for (const auto& ref : cells) {
    if (LetterField* cell = ref.Get())
      if (engine::Text* text = cell->text.Get()) text->color = letterColor;
    co_await engine::WaitForFrame{};
  }
  if (GameplayShareBtn* button = share.Get()) button->Owner()->SetActive(false);
}

void UIManager::HintClicked(int index) {
  PlaySound("blup");
  const DataManager* hub = DataManager::Instance();
  if (!hub || index < 0 || static_cast<size_t>(index) >= hub->hintsCost.size()) return;
  engine::Object* popup = hintsPanel.Get();
  if (!popup) return;
  engine::PopupTransition::Open(popup);
  if (auto* hints = popup->GetComponent<HintPopup>()) {
    hints->Initialize(index);
    hints->OnHintClicked = [this](int hint) { UseHint(hint); };
  }
}

void UIManager::UseHint(int index) { Hints::UseWithCoins(*this, index); }

void UIManager::HintEvent(int hint, std::vector<int> obj) { OnHintUsed.Raise(hint, std::move(obj)); }

engine::Sequence UIManager::solvePuzzle() {
  if (AdsManager* ads = AdsManager::Instance()) ads->HideBannerAd();
  LetterEntry::ClearAll(letterFieldsList);
  // The remaining-letters list keeps the answer's spaces, so the cells
  // decide the end: none empty, or none that a free tile could fill (the
  // player took the tile meanwhile).
  auto fillable = [this] {
    const std::u32string answer = engine::Utf8::Decode(LevelManager::rightAnswerNoSpaces);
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
    co_await engine::WaitForFrame{};
  }
  co_await engine::WaitForSeconds{0.5};
}

void UIManager::RewardEarnCoin(int amount) {
  // The flight credits each coin as it lands on the counter.
  CoinAnimationManager* coins = CoinAnimationManager::Instance();
  if (engine::Object* counter = coinText.Get(); coins && counter)
    coins->Animate({0, 0, 0}, amount, counter->GetTransform()->Position(), 0);
  engine::PopupTransition::Close(earnCoinsPanel.Get());
}

void UIManager::GoBack() {
  if (AdsManager* ads = AdsManager::Instance()) ads->HideBannerAd();
  engine::SceneManager::LoadScene(kPuzzlesScene);
}

bool UIManager::PopupOpen() const {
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
        return;
      }
    GoBack();
    return;
  }
  if (engine::RectTransform* area = RectOf(lettersFields.Get()); area && !(area->Size() == fittedArea_))
    FitAnswerRows();
  // A hint button out of play shows it.
  for (const auto& ref : buttons)
    if (engine::Button* button = ref.Get())
      if (auto* group = button->GetComponent<engine::CanvasGroup>()) group->alpha = button->Interactable() ? 1 : 0.45f;
  if (engine::Object* panel = levelCompletePanel.Get(); panel && panel->ActiveInHierarchy()) {
    // Return takes the way on, as the continue button does.
    auto* complete = panel->GetComponent<LevelCompletePanel>();
    engine::Button* next = complete ? complete->continueButton.Get() : nullptr;
    if (next && next->Owner()->ActiveInHierarchy() && engine::Input::UseKeyDown("Return")) next->Press();
  }
  if (levelCompleted_ || PopupOpen()) return;
  if (engine::Input::UseKeyDown("Backspace")) TakeBackLetter();
  const std::string& typed = engine::Input::TextTyped();
  if (!typed.empty())
    for (char32_t letter : engine::Utf8::Decode(typed)) TypeLetter(letter);
}

void UIManager::TypeLetter(char32_t letter) {
  // The space bar is no letter of an answer: it shows the riddle whole.
  if (letter == U' ') {
    if (TypeWriterEffect* typer = TypeWriterEffect::instance.Get()) typer->ShowAll();
    return;
  }
  const std::string language = content::ChosenLanguage();
  // A letter that matches the next cell a hint already filled is that
  // cell's, typed over, rather than one more tile for the next empty cell.
  int firstEmpty = -1;
  for (size_t i = 0; i < letterFieldsList.size() && firstEmpty < 0; ++i)
    if (const LetterField* cell = letterFieldsList[i].Get(); cell && cell->isEmpty) firstEmpty = static_cast<int>(i);
  if (firstEmpty != typedAt_) {
    typedAt_ = firstEmpty;
    typedOver_ = 0;
  }
  int filledRun = firstEmpty < 0 ? 0 : firstEmpty;
  while (filledRun > 0) {
    const LetterField* before = letterFieldsList[static_cast<size_t>(filledRun - 1)].Get();
    if (!before || !before->isLocked) break;
    --filledRun;
  }
  if (const int next = filledRun + typedOver_; firstEmpty >= 0 && next < firstEmpty) {
    const LetterField* cell = letterFieldsList[static_cast<size_t>(next)].Get();
    const std::u32string shown = cell && cell->text.Get() ? engine::Utf8::Decode(cell->text->text) : std::u32string();
    if (shown.size() == 1 && TypedLetterTakes(letter, shown[0], language, false)) {
      ++typedOver_;
      return;
    }
  }
  // The same letter first, then one the language lets it stand for.
  for (bool exactOnly : {true, false})
    for (const auto& ref : letterList) {
      Letter* tile = ref.Get();
      if (!tile || !tile->IsFree()) continue;
      const std::u32string shown = engine::Utf8::Decode(tile->Text());
      if (shown.size() == 1 && TypedLetterTakes(letter, shown[0], language, exactOnly)) {
        tile->GetButton()->Press();
        return;
      }
    }
}

void UIManager::TakeBackLetter() {
  for (const auto& ref : letterFieldsList)
    if (const LetterField* cell = ref.Get(); cell && cell->isLast && cell->letterReference) {
      LetterEntry::ClearField(letterFieldsList);
      return;
    }
  // No cell is marked last (its letter went back already): take the
  // rightmost letter the player placed.
  for (auto it = letterFieldsList.rbegin(); it != letterFieldsList.rend(); ++it)
    if (LetterField* cell = it->Get(); cell && cell->letterReference && !cell->isLocked) {
      LetterEntry::Clear(cell);
      return;
    }
}

void UIManager::RemoveWrongLettersByAd() { Hints::UseFromAdvertisement(*this, Hints::kRemoveWrongLetters); }

void UIManager::RevealLetterByAd() { Hints::UseFromAdvertisement(*this, Hints::kRevealLetter); }

std::optional<int> UIManager::SolvedLevelCost() const {
  DataManager* hub = DataManager::Instance();
  std::vector<TaskExample>* levels = hub ? hub->GetTasksInfo(hub->currentDir) : nullptr;
  const int index = LevelManager::previousLevel() - 1;
  if (!levels || index < 0 || static_cast<size_t>(index) >= levels->size()) return std::nullopt;
  return (*levels)[static_cast<size_t>(index)].cost;
}

void UIManager::CloseHintPopup() {
  if (HintPopup* popup = engine::Object::FindObjectOfType<HintPopup>()) engine::PopupTransition::Close(popup->Owner());
}

}  // namespace game
