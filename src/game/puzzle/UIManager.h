// Folder puzzle, above rewards: the puzzle screen, its board, hints and completion.
// Folders include only their own and lower ones: common -> data -> services ->
// rewards -> puzzle -> screens -> scenes (tools/check_layers.py checks it).
//
// The puzzle screen controller of "GameScene", one per scene. When the level
// state announces a level it types the riddle, lays the answer out in rows
// of cells (some opened by the level), fills the board with the tiles,
// shows them one after another and gives back the letters that hints
// revealed earlier. It judges the answer when the cells are full: a wrong
// one flashes red and shakes, a right one starts the completion, once per
// level. It wires the screen's buttons and, on a keyboard, lets letters be
// typed, Backspace take the last one back and Escape leave.
//
// Two static events belong to it: OnHintUsed (hint index and the revealed
// positions) and OnLevelComplete. Their subscribers are the scene's own and
// let go as they go with it, so the next puzzle screen starts clean.
//
// It keeps the screen's named operations as its entry points; the work is
// its collaborators': AnswerRows (the answer's rows and their fit),
// TileBoard (the tiles, their entrance and the saved reveals),
// KeyboardEntry, AnswerVerdict (the verdict and the wrong-answer sequence),
// CompletionFlow (what a solved level sets going) and Hints.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Signal.h"
#include "game/common/Singleton.h"
#include "game/data/CurrentTask.h"
#include "game/data/GameType.h"
#include "game/data/LevelInfo.h"
#include "game/puzzle/AnswerRows.h"
#include "game/puzzle/AnswerVerdict.h"
#include "game/puzzle/CompletionFlow.h"
#include "game/puzzle/KeyboardEntry.h"
#include "game/rewards/AdRewardTarget.h"

namespace engine {
class Button;
class Image;
class Object;
class ParticleEffect;
class Text;
}  // namespace engine

namespace game {

class Letter;
class LetterField;

class UIManager : public Singleton<UIManager>, public AdRewardTarget {
 public:
  // A template: builds a fresh subtree under the parent and returns its root.
  using Template = AnswerRows::Template;

  engine::Ref<engine::Text> taskText;
  engine::Ref<engine::Text> taskLevel;
  Template letterPrefab;
  Template letterFieldPrefab;
  engine::Ref<engine::Object> lettersBoard;
  engine::Ref<engine::Object> lettersFields;
  Template horizontalLyoutPrefab;
  engine::Ref<engine::Object> levelCompletePanel;
  engine::Ref<engine::Object> coinText;
  engine::Ref<engine::Object> hintsPanel;
  engine::Ref<engine::Object> earnCoinsPanel;
  std::array<engine::Ref<engine::Button>, 3> buttons;  // solve, remove letters, reveal
  engine::Ref<engine::Button> backBtn;
  engine::Ref<engine::Button> earnCoins;
  engine::Ref<engine::ParticleEffect> levelCompleteEffect;
  std::vector<engine::Ref<Letter>> letterList;             // board order
  std::vector<engine::Ref<LetterField>> letterFieldsList;  // answer order

  // The rest of the screen it keeps up to date.
  engine::Ref<engine::Text> categoryCaption;
  engine::Ref<engine::Text> levelCaption;
  engine::Ref<engine::Image> riddlePicture;
  std::array<engine::Ref<engine::Text>, 3> hintPrices;
  engine::Ref<engine::Object> shareButton;  // the sliding GameplayShareBtn
  // Parts of the completion panel, for code that reaches it through the screen.
  engine::Ref<engine::Text> solvedAnswer;
  engine::Ref<engine::Button> continueButton;

  // Colours of the letters in the cells.
  engine::Color letterColor{0, 0, 0, 1};
  engine::Color wrongColor{1, 0, 0, 1};
  engine::Color solvedColor{1, 1, 1, 1};
  engine::Color solvedCellColor{1, 1, 1, 1};

  inline static engine::Signal<UIManager, int, std::vector<int>> OnHintUsed;
  inline static engine::Signal<UIManager> OnLevelComplete;

  void SubscribeForEvents();
  void AddButtonsListeneres();
  void SpawnTask(std::shared_ptr<LevelInfo> data, GameType type);
  std::vector<engine::Ref<Letter>> CreateLetterList(const std::vector<char32_t>& arr);
  std::vector<engine::Ref<LetterField>> CreateLetterFields(const std::vector<char32_t>& arr);
  engine::Sequence SpawnLetters(std::vector<engine::Ref<Letter>> letterList, std::shared_ptr<LevelInfo> data);
  engine::Sequence RevealSavedLetters(std::vector<engine::Ref<LetterField>> fields,
                                      std::vector<engine::Ref<Letter>> letters,
                                      std::vector<char32_t>& rightanswerlList);
  void ClearAll();
  // A right answer solves the level at once: OnLevelComplete records and
  // saves it as passed and its reward is owed (saved too) before the
  // celebration starts, so leaving the screen at any moment after the
  // verdict keeps both.
  void CheckResult(bool isCorrect);
  engine::Sequence WrongAnsAnim();
  // The celebration after a right answer: the answer turns white, the
  // completion panel opens with the solved level's riddle, and the letters
  // turn back.
  engine::Sequence LevelCompleteCoroutine();
  // Opens the hint popup for hint `index`, its purchase going to UseHint.
  void HintClicked(int index);
  // Performs hint `index` (solve, remove letters, reveal) paid with coins
  // and reports it through OnHintUsed.
  void UseHint(int index);
  static void HintEvent(int hint, std::vector<int> obj);
  // Fills the remaining cells, one per frame, until none is left empty (or
  // none can be filled any more).
  engine::Sequence solvePuzzle() override;
  // Credits coins won by a reward and closes the earn-coins popup.
  void RewardEarnCoin(int amount) override;
  // What a rewarded show pays on this screen besides the above.
  void RemoveWrongLettersByAd() override;
  void RevealLetterByAd() override;
  std::optional<int> SolvedLevelCost() const override;
  void CloseHintPopup() override;

  // The right answer was given on this screen (completion runs once).
  bool IsLevelCompleted() const { return verdict_.Solved(); }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowLevelInfo(const std::shared_ptr<LevelInfo>& data, const std::optional<CurrentTask>& task);
  void GoBack();
  bool PopupOpen() const;
  // Each reference the scene always wires is there (once, as the screen wakes).
  void CheckWiring() const;
  void MissingReference(const std::string& what);

  AnswerRows answerRows_;
  KeyboardEntry keyboard_;
  AnswerVerdict verdict_;
  CompletionFlow completion_;
};

}  // namespace game
