#include "game/puzzle/LevelManager.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RunState.h"
#include "engine/core/Utf8.h"
#include "game/common/SceneNames.h"
#include "game/common/Shuffle.h"
#include "game/data/CurrentTask.h"
#include "game/data/DataManager.h"
#include "game/puzzle/UIManager.h"
#include "game/rewards/AdsManager.h"

namespace game {
namespace {

// Completions of a run between two interstitial advertisements.
constexpr int kInterstitialEvery = 3;

constexpr const char* kStartFromMenu =
    "You should start the game from 'StartMenu' scene. Or some references are broken";
constexpr size_t kCostSlots = 6;

// Decimal digits with an optional sign, within 32 bits: such answers get digit decoys.
bool IsWholeNumber(std::string_view text) {
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  }
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
  return error == std::errc() && end == text.data() + text.size();
}

std::string WithoutSpaces(std::string text) {
  std::erase(text, ' ');
  return text;
}

}  // namespace

// Every launch starts with empty state and the digit pool built (the
// subscribers of a run went with its objects).
std::vector<char32_t> LevelRun::DigitPool() {
  std::vector<char32_t> digits;
  digits.reserve(30);
  for (int round = 0; round < 3; ++round)
    for (char32_t d = U'0'; d <= U'9'; ++d) digits.push_back(d);
  return digits;
}

bool LevelManager::RegisterRunReset() {
  return engine::RunState::OnNewRun([] {
    run_ = LevelRun{};
    LevelState::Reset();
  });
}

void LevelManager::Awake() {
  Initialize();
  // Made even when the level could not be built; they end with this object.
  Keep(UIManager::OnHintUsed.Subscribe([](int hint, std::vector<int> data) { SetLevelState(hint, data); }));
  Keep(UIManager::OnLevelComplete.Subscribe([] { SetNewGameState(); }));
}

void LevelManager::Start() { OnLevelStart.Raise(infoTosave, type); }

void LevelManager::OnEnable() { LevelState::PuzzleOpened(); }

void LevelManager::OnDisable() {
  ENGINE_ASSERT(LevelState::PuzzleOpen(), "a puzzle screen closed that never opened");
  LevelState::PuzzleClosed();
}

void LevelManager::OnApplicationPause(bool) { SaveCurrentGameState(); }

void LevelManager::OnApplicationQuit() { SaveCurrentGameState(); }

void LevelManager::OnDestroy() {
  // The screen's level-start listener goes with the screen itself.
  SaveCurrentGameState();
}

void LevelManager::Initialize() {
  hintsCost.assign(kCostSlots, 0);
  // Each step assigns only once it has succeeded, so a failure leaves what it
  // and every later step would have set as the previous level had it.
  auto fail = [] { engine::Log::Error(kStartFromMenu); };
  DataManager* hub = DataManager::Instance();
  if (!hub) return fail();
  const std::optional<CurrentTask> task = hub->TryGetData();
  if (!task) return fail();
  // Opened without a category chosen (or one the content no longer has):
  // there is no puzzle to build.
  if (!hub->GetTasksInfo(hub->currentDir)) return fail();

  type = task->gameType;
  infoTosave = task->savedData;

  std::string answer = engine::Utf8::ToLower(task->rightAnswer);
  std::string noSpaces = WithoutSpaces(answer);
  rightAnswer = std::move(answer);
  rightAnswerNoSpaces = std::move(noSpaces);
  completeLvlCoins = task->levelCost;

  openLetterFieldsIndex = task->openLetterFieldsIndexes;

  if (hub->hintsCost.size() < 3) return fail();
  hintsCost[2] = hub->hintsCost[2];
  hintsCost[1] = hub->hintsCost[1];
  hintsCost[0] = hub->hintsCost[0];

  std::optional<std::vector<char32_t>> tiles = DrawLetters(hub->randomLetters, hub->howMuchLettersOnBoard);
  if (!tiles) return fail();
  Shuffle(*tiles);
  fullList = std::move(*tiles);

  std::vector<int> revealed;
  if (infoTosave && infoTosave->revealedLettersIndex) revealed = *infoTosave->revealedLettersIndex;
  revealedLetterIndex = std::move(revealed);
}

std::vector<char32_t> LevelManager::CreateListOfLetters(const std::vector<char32_t>& rndList) {
  const DataManager* hub = DataManager::Instance();
  return DrawLetters(rndList, hub ? hub->howMuchLettersOnBoard : 0).value_or(std::vector<char32_t>{});
}

std::optional<std::vector<char32_t>> LevelManager::DrawLetters(const std::vector<char32_t>& rndList, int board) {
  const std::u32string answer = engine::Utf8::Decode(rightAnswerNoSpaces);
  std::vector<char32_t> pool = IsWholeNumber(rightAnswerNoSpaces) ? numberList : rndList;
  const std::u32string withSpaces = engine::Utf8::Decode(rightAnswer);

  const size_t decoys =
      board > static_cast<int>(answer.size()) ? static_cast<size_t>(board) - answer.size() : size_t{0};
  // Each pool entry is drawn at most once.
  if (pool.size() < decoys) return std::nullopt;

  std::vector<char32_t> letters(answer.begin(), answer.end());
  letters.reserve(answer.size() + decoys);
  for (size_t i = 0; i < decoys; ++i) {
    const auto r = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool.size())));
    letters.push_back(pool[r]);
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(r));
  }
  rightAnswerList.assign(withSpaces.begin(), withSpaces.end());
  return letters;
}

void LevelManager::SetLevelState(int hint, const std::vector<int>& data) {
  if (!infoTosave) return;
  switch (hint) {
    case 0:
      infoTosave->lettersOppened += 1;
      break;
    case 1:
      infoTosave->isLettersRemoved = true;
      break;
    case 2:
      infoTosave->revealedLettersIndex = data;
      break;
    default:
      break;
  }
}

void LevelManager::SetNewGameState() {
  revealedLetterIndex.clear();
  if (!infoTosave) return;  // no level was ever opened
  // In the record itself: the store may hold the same one. A damaged record
  // below 1 was played as level 1.
  infoTosave->currentLevel = infoTosave->LevelToPlay() + 1;
  const int32_t level = infoTosave->currentLevel;

  std::string dir = infoTosave->directoryName;
  DataManager* hub = DataManager::Instance();
  if (const std::optional<CurrentTask> task = hub ? hub->TryGetData() : std::nullopt)
    dir = task->currentDir;
  else
    engine::Log::Error(kStartFromMenu);
  auto next = std::make_shared<LevelInfo>(std::move(dir));
  next->currentLevel = level;
  infoTosave = std::move(next);
  SaveCurrentGameState();
}

void LevelManager::SaveCurrentGameState() { OnDataSave.Raise(infoTosave); }

bool LevelManager::isLetterRemoved() { return infoTosave && infoTosave->isLettersRemoved; }

int LevelManager::previousLevel() {
  if (!infoTosave || infoTosave->currentLevel < 1) return 0;
  return infoTosave->currentLevel - 1;
}

void LevelManager::LeaveSolvedLevel(const std::shared_ptr<LevelInfo>& data) {
  DataManager* hub = DataManager::Instance();
  std::string next = kGameScene;
  if (data && hub) {
    // Past the category's end, or where the hub has no puzzle to open.
    const std::optional<CurrentTask> task = hub->TryGetData(data->directoryName);
    if (!task || data->currentLevel > task->dirLength) next = kStartMenuScene;
  } else {
    next = kStartMenuScene;
  }
  engine::SceneManager::LoadScene(next);
  ++DataManager::gameCount;
  if (DataManager::gameCount % kInterstitialEvery == 0)
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitialAd();
}

}  // namespace game
