/*
 * Builds the cells of one category's grid as the popup is enabled and destroys them as it is
 * disabled. OnEnable works out the index of the level to play, SetUpCell compares each cell's
 * index with it to choose look and tap action, and the solved answers are then brought to a common
 * size. Start scrolls afterwards, relying on the index and the level count that OnEnable left
 * behind. The tap listeners outlive the build, so they carry their own copies of what they need
 * from the task list.
 */
#include "game/screens/GridLevelPopup.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/anim/Motion.h"
#include "engine/anim/Tween.h"
#include "engine/core/Object.h"
#include "engine/core/Wiring.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/PopupTransition.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/common/Ink.h"
#include "game/common/SceneNames.h"
#include "game/data/DataManager.h"
#include "game/data/MusicManager.h"
#include "game/screens/MainMenuManager.h"
#include "game/screens/StaticBehaviors.h"
#include "game/services/SharePanel.h"

namespace game {
namespace {

// White stands in for text that does not parse as a colour.
engine::Color Html(const char* text) { return engine::Color::FromHtml(text).value_or(engine::Color{1, 1, 1, 1}); }

// The current cell breathes a few times as the grid opens, then rests: it
// draws the eye without keeping the screen busy.
constexpr float kPulseScale = 1.08f;
constexpr double kPulseLeg = 0.7;
// An even number of yoyo legs ends at the starting scale: six legs of 0.7 s make three pulses over
// 4.2 s. An odd number would leave the cell enlarged.
constexpr int kPulseLegs = 6;

// Cells are read by child position: 0 is the lock, 1 the face that holds the answer. A missing
// cell, face or text gives null, which the callers check.
engine::Text* AnswerText(engine::Object* cell) {
  engine::Object* face = cell ? cell->Child(1) : nullptr;
  return face ? face->GetComponentInChildren<engine::Text>(true) : nullptr;
}

}  // namespace

// Measures every answer in its own box and keeps the smallest fit. With fits of 40, 32 and 36 the
// shared size is 32; a reader scale of 1.25 turns that into 25.6, cut to 25. The texts must be
// non-null and already hold their final wording.
int GridLevelPopup::SharedAnswerSize(const std::vector<engine::Text*>& answers) {
  if (answers.empty() || !engine::Text::fitSize) return 0;
  int shared = 0;
  for (const engine::Text* text : answers) {
    const auto* rect = dynamic_cast<const engine::RectTransform*>(text->Owner()->GetTransform());
    const int fits = engine::Text::fitSize(*text, rect ? rect->Size() : engine::Vec2{});
    // Zero means nothing has been measured yet, so the first fit is taken as it is; a plain
    // minimum starting from 0 would stay at 0.
    shared = shared ? std::min(shared, fits) : fits;
  }
  // Measured with the reader's scale: the size asked for is the one before it.
  const float grow = std::max(1.0f, engine::Text::readerScale);
  const int own = static_cast<int>(static_cast<float>(shared) / grow);
  // The floor is the first answer's minimum size, which stands for the whole set.
  return std::max(answers.front()->minSize, own);
}

float GridLevelPopup::ScrollPosition(int currentLvlIndex, size_t levelCount) {
  // Dividing by levels - 1 needs at least two levels: one would divide by zero, and none would
  // wrap the unsigned count.
  if (levelCount < 2) return 1;
  // Index 3 of 7 levels gives 1 - 3/6 = 0.5. An index past the last cell, such as 7 of 7, falls
  // below zero and is clamped to the end of the list.
  const float position = 1.0f - static_cast<float>(currentLvlIndex) / static_cast<float>(levelCount - 1);
  return std::clamp(position, 0.0f, 1.0f);
}

void GridLevelPopup::Awake() {
  rectTransform = dynamic_cast<engine::RectTransform*>(Owner()->GetTransform());
  // Checked here rather than in Start: the grid is filled as the popup is enabled.
  if (!(ENGINE_CHECK_WIRED(backBtn) && ENGINE_CHECK_WIRED(ScrollView) && ENGINE_CHECK_WIRED(viewPortTransfrom) &&
        ENGINE_CHECK_WIRED(coinsText) && ENGINE_CHECK_WIRED(sharePanel) && ENGINE_CHECK_WIRED(container) &&
        ENGINE_CHECK_WIRED(gridCellPrefab)))
    SetEnabled(false);
}

void GridLevelPopup::OnEnable() {
  DataManager* hub = DataManager::Instance();
  if (hub) coinsText->text = std::to_string(hub->GetCoinsCount());

  // This method runs at each enabling, so without clearing first the listeners would pile up and
  // one tap would act several times.
  backBtn->onClick.RemoveAllListeners();
  backBtn->onClick.AddListener([] {
    MusicManager::Play("blup");
    // The player came from the category list: that is where they return.
    MainMenuManager::OpenCategoryListNext();
    StaticBehaviors::LoadScene(kStartMenuScene);
  });

  currentDir = hub ? hub->currentDir : std::string();
  tasks = hub ? hub->GetTasksInfo(currentDir) : nullptr;
  engine::Object* grid = engine::Object::Instantiate(container, viewPortTransfrom.Get());
  newContainer = grid;

  // LevelToPlay counts from 1 and cells from 0: level 4 to play gives index 3, so cells 0 to 2 are
  // solved. Without a record the first cell is the current one.
  currentLevel = 0;
  // The grid trusts the catalogue; without one it shows no cells.
  if (const std::optional<CurrentTask> task = hub ? hub->TryGetData(currentDir) : std::nullopt)
    currentLevel = task->savedData->LevelToPlay() - 1;

  const int count = tasks ? static_cast<int>(tasks->size()) : 0;
  levelCount_ = static_cast<size_t>(count);
  std::vector<engine::Text*> answers;
  for (int i = 0; i < count; ++i) {
    engine::Object* cell = engine::Object::Instantiate(gridCellPrefab, grid);
    SetUpCell(cell, i);
    // Collected after SetUpCell, because the measure needs the answer already written. The current
    // cell's question mark and the hidden faces of locked cells stay out, or they would distort
    // the shared size.
    if (engine::Text* answer = AnswerText(cell); answer && i < currentLevel) answers.push_back(answer);
  }
  // Answers read as one set: all take the size the longest of them fits.
  if (const int size = SharedAnswerSize(answers))
    for (engine::Text* answer : answers) answer->fontSize = size;

  ScrollView->content = dynamic_cast<engine::RectTransform*>(grid->GetTransform());
  if (auto* layout = grid->GetComponent<engine::GridLayout>()) layout->cellSize = {279, 190};
}

// Needs a non-null task list and an index inside it. An index below currentLevel is solved, an
// equal one is current and a higher one is locked. The lock and the face are never active
// together.
void GridLevelPopup::SetUpCell(engine::Object* cell, int index) {
  const TaskExample& task = (*tasks)[static_cast<size_t>(index)];
  engine::Object* lock = cell->Child(0);
  engine::Object* face = cell->Child(1);
  engine::Text* text = AnswerText(cell);
  engine::Text* number = lock ? lock->GetComponentInChildren<engine::Text>(true) : nullptr;
  auto* image = cell->GetComponent<engine::Image>();
  auto* button = cell->GetComponent<engine::Button>();
  const bool solved = index < currentLevel;
  const bool current = index == currentLevel;

  const engine::Color fill = Html(solved ? solvedColor : current ? currentColor : lockedColor);
  if (image) image->color = fill;
  if (text) text->color = ink::On(fill);
  if (lock) lock->SetActive(!solved && !current);
  if (face) face->SetActive(solved || current);
  if (text && (solved || current)) text->text = solved ? task.rightAnswer : currentText;
  if (number) {
    number->text = std::to_string(index + 1);
    number->color = ink::On(fill);
  }
  if (current && face && !engine::Motion::reduced)
    engine::Tween::Scale(face->GetTransform(), {kPulseScale, kPulseScale, 1}, kPulseLeg)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(kPulseLegs, engine::LoopType::Yoyo);
  // A cell without a button keeps its look but gets no tap action.
  if (!button) return;

  if (solved) {
    // Copied out of the task, since the tap comes long after the build and the list may have been
    // replaced by then.
    const std::string answer = task.rightAnswer;
    const std::optional<std::vector<int>> openRange =
        task.openRange ? std::optional<std::vector<int>>(*task.openRange) : std::nullopt;
    const std::optional<std::string> riddle = task.imageText;
    button->onClick.AddListener(this, [this, answer, openRange, riddle] {
      engine::PopupTransition::Open(sharePanel->Owner());
      sharePanel->SetUp(answer, openRange, riddle);
      MusicManager::Play("blup");
    });
  } else if (current) {
    button->onClick.AddListener([] {
      MusicManager::Play("blup");
      StaticBehaviors::LoadScene(kGameScene);
    });
  } else {
    // The button is the cell's own: the cell is there whenever it is pressed.
    engine::Ref<engine::Object> self(cell);
    button->onClick.AddListener([self] {
      // Ends the tweens still running on the cell, so that quick taps don't stack one shake on
      // another.
      engine::Tween::KillAll(self->GetTransform(), true);
      engine::Tween::ShakeX(self->GetTransform(), 0.3, 0.1f);
      MusicManager::Play("wrong");
      StaticBehaviors::VibrateTaptic(platform::HapticNotification::Error, 1);
    });
  }
}

void GridLevelPopup::Update() {
  if (!engine::Input::UseKeyDown("Escape")) return;
  // Pressing the button itself, instead of repeating its actions here, keeps key and tap on one
  // path.
  engine::Button* back =
      engine::PopupTransition::IsOpen(sharePanel->Owner()) ? sharePanel->backBtn.Get() : backBtn.Get();
  back->Press();
}

void GridLevelPopup::Start() {
  ScrollView->SetVerticalNormalizedPosition(1);
  AutoScroll(currentLevel);
}

void GridLevelPopup::AutoScroll(int currentLvlIndex) {
  ScrollView->SetVerticalNormalizedPosition(ScrollPosition(currentLvlIndex, levelCount_));
}

void GridLevelPopup::OnDisable() {
  // The next enabling makes a new grid; leaving this one would put two into the same viewport.
  if (engine::Object* grid = newContainer.Get()) engine::Object::Destroy(grid);
  newContainer = {};
}

}  // namespace game
