// The state of the puzzle being played: the answer in the forms the board
// and the checks need, the shuffled tile letters, this puzzle's hint
// prices, the category's progress record and the hints used on it. A
// behaviour of the puzzle scene whose state is static, so the rest of the
// puzzle screen reads it as LevelManager::rightAnswer and so on, and it
// stays readable after the scene has gone until the next puzzle.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Signal.h"
#include "game/data/GameType.h"
#include "game/data/LevelInfo.h"
#include "game/data/LevelState.h"

namespace game {

// Everything static of LevelManager for one run, put back whole when a new
// run starts, so a field added here starts clean by construction.
struct LevelRun {
  // Digits 0-9 three times: the decoys of numeric answers.
  static std::vector<char32_t> DigitPool();

  std::string rightAnswer;
  std::string rightAnswerNoSpaces;
  int32_t completeLvlCoins = 0;
  std::vector<char32_t> rightAnswerList;
  std::vector<char32_t> fullList;
  std::shared_ptr<std::vector<int>> openLetterFieldsIndex;
  std::shared_ptr<LevelInfo> infoTosave;
  GameType type = GameType::Default;
  std::vector<int> revealedLetterIndex;
  std::vector<char32_t> numberList = DigitPool();
};

class LevelManager : public engine::Behaviour {
  inline static LevelRun run_;

 public:
  inline static std::string& rightAnswer = run_.rightAnswer;                  // lower-cased, spaces kept
  inline static std::string& rightAnswerNoSpaces = run_.rightAnswerNoSpaces;  // one answer cell per code point
  inline static int32_t& completeLvlCoins = run_.completeLvlCoins;
  inline static std::vector<char32_t>& rightAnswerList =
      run_.rightAnswerList;                                           // letters still to be found (spaces included)
  inline static std::vector<char32_t>& fullList = run_.fullList;      // the tiles' letters, shuffled
  inline static std::vector<int>& hintsCost = LevelState::hintsCost;  // six prices by hint index; 3 to 5 are 0
  // The pre-filled run of cells: first, count.
  inline static std::shared_ptr<std::vector<int>>& openLetterFieldsIndex = run_.openLetterFieldsIndex;
  inline static std::shared_ptr<LevelInfo>& infoTosave = run_.infoTosave;
  inline static GameType& type = run_.type;
  inline static std::vector<int>& revealedLetterIndex = run_.revealedLetterIndex;
  inline static engine::Signal<LevelManager, std::shared_ptr<LevelInfo>>& OnDataSave = LevelState::OnDataSave;
  inline static engine::Signal<LevelManager, std::shared_ptr<LevelInfo>, GameType>& OnLevelStart =
      LevelState::OnLevelStart;
  inline static std::vector<char32_t>& numberList =
      run_.numberList;  // digits 0-9 three times: decoys of numeric answers

  void Initialize();
  // The board letters before shuffling; reads and sets static state only.
  // Empty when the pool holds fewer decoys than the board needs.
  std::vector<char32_t> CreateListOfLetters(const std::vector<char32_t>& rndList);

  static void SetLevelState(int hint, const std::vector<int>& data);
  static void SetNewGameState();
  static void SaveCurrentGameState();
  static bool isLetterRemoved();
  static int previousLevel();
  // Leaves a solved puzzle: the category's next level, or the start menu
  // after its last one (`data` already holds the advanced level). Counts
  // the completion in gameCount and shows an interstitial every third.
  static void LeaveSolvedLevel(const std::shared_ptr<LevelInfo>& data);
  static std::shared_ptr<LevelInfo> GetCurrentState() { return infoTosave; }
  static const std::vector<int>& GetCostValues() { return hintsCost; }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  // The answer's letters and `board` minus their count decoys drawn from the
  // pool, unshuffled; nothing when the pool is too small.
  static std::optional<std::vector<char32_t>> DrawLetters(const std::vector<char32_t>& rndList, int board);
  // Static state starts each run as at launch. Calling into LevelManager.cpp
  // from here makes every user link that reset in.
  static bool RegisterRunReset();
  inline static const bool runResetRegistered_ = RegisterRunReset();
};

}  // namespace game
