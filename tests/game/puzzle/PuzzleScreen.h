// The puzzle screen as a player meets it, in-process: a content file with
// one category "test", the data hub of the start menu, a music manager that
// records the sounds played, a vibration motor that records its effects,
// and the scene "GameScene" opened on the category. Tiles and cells are
// found by their letters, taps go through the real input path.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "backend/headless/Harness.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Utf8.h"
#include "engine/io/FileSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/data/MusicManager.h"
#include "game/puzzle/Letter.h"
#include "game/puzzle/LetterField.h"
#include "game/puzzle/UIManager.h"
#include "game/scenes/GameScenes.h"
#include "platform/Services.h"
#include "platform/vibration/FakeVibration.h"
#include "support/RecordedSounds.h"

namespace puzzletest {

struct Level {
  Level(std::string answerText, std::string riddleText = "What am I?", std::vector<int> open = {})
      : answer(std::move(answerText)), riddle(std::move(riddleText)), openRange(std::move(open)) {}
  std::string answer;
  std::string riddle;          // empty: none
  std::vector<int> openRange;  // empty: none
};

struct Options {
  int tilesOnBoard = 12;
  bool clearButtons = false;
  std::vector<int> revealed;   // saved revealed positions; empty: none saved
  bool revealedSaved = false;  // save an (empty) revealed list even when `revealed` is empty
  bool lettersRemoved = false;
  int width = 1080;
  int height = 1920;
};

inline headless::HarnessOptions HarnessSetup() {
  headless::HarnessOptions options;
  options.seed = 7;
  options.registerScenes = game::RegisterGameScenes;
  return options;
}

class PuzzleScreen {
 public:
  explicit PuzzleScreen(std::vector<Level> levels, Options options = {}) : harness(HarnessSetup()) {
    platform::Services::SetVibration(&vibration);
    harness.Backend().SetScreenSize(options.width, options.height);
    WriteContent(levels);

    harness.LoadScene("StartMenu");
    hub = game::DataManager::Instance();
    hub->howMuchLettersOnBoard = options.tilesOnBoard;
    hub->hintsCost = {100, 40, 20};
    hub->RemoveClearButtons = options.clearButtons;
    hub->currentDir = "test";
    std::shared_ptr<game::LevelInfo> saved = hub->SaveInstance()->GetDirectoryState("test");
    if (!options.revealed.empty() || options.revealedSaved) saved->revealedLettersIndex = options.revealed;
    saved->isLettersRemoved = options.lettersRemoved;
    hub->SaveInstance()->SetDirectoryState(saved);
    harness.Step();  // the music manager starts

    harness.LoadScene("GameScene");
    harness.Step();  // the level starts: tiles and cells are made
    screen = game::UIManager::Instance();
  }

  ~PuzzleScreen() { platform::Services::SetVibration(nullptr); }

  // Every tile has made its entrance and a saved reveal had its frames.
  void Settle() { harness.RunFor(2); }

  std::vector<game::Letter*> Tiles() const {
    std::vector<game::Letter*> tiles;
    for (const auto& ref : screen->letterList)
      if (game::Letter* tile = ref.Get()) tiles.push_back(tile);
    return tiles;
  }
  std::vector<game::LetterField*> Cells() const {
    std::vector<game::LetterField*> cells;
    for (const auto& ref : screen->letterFieldsList)
      if (game::LetterField* cell = ref.Get()) cells.push_back(cell);
    return cells;
  }
  // The first free tile showing `letter` (upper case, UTF-8).
  game::Letter* Tile(const std::string& letter) const {
    for (game::Letter* tile : Tiles())
      if (tile->Text() == letter && tile->GetButton()->Interactable()) return tile;
    return nullptr;
  }
  // The cells' letters, "." for an empty cell.
  std::string Row() const {
    std::string row;
    for (game::LetterField* cell : Cells()) row += cell->isEmpty ? "." : cell->text->text;
    return row;
  }

  // A finger tap on the object's centre, handled in the next frame.
  void Tap(engine::Object* object) {
    ASSERT_NE(object, nullptr);
    engine::EventSystem::Current().Tap(object);
    harness.Step();
  }
  void TapTile(const std::string& letter) {
    game::Letter* tile = Tile(letter);
    ASSERT_NE(tile, nullptr) << "no free tile " << letter;
    Tap(tile->Owner());
  }
  void TapTiles(const std::vector<std::string>& letters) {
    for (const auto& letter : letters) TapTile(letter);
  }
  // A finger that goes down on the object and moves `dx` screen pixels sideways.
  void Swipe(engine::Object* object, float dx) {
    auto* rect = dynamic_cast<engine::RectTransform*>(object->GetTransform());
    const engine::Vec2 from = rect->ScreenRect().Center();
    engine::Input::QueuePointerDown(from);
    harness.Step();
    for (int i = 1; i <= 10; ++i) {
      engine::Input::QueuePointerMove({from.x + dx * static_cast<float>(i) / 10, from.y});
      harness.Step();
    }
    engine::Input::QueuePointerUp({from.x + dx, from.y});
    harness.Step();
  }

  int SoundCount(const std::string& name) const { return sounds.Count(name); }

  headless::Harness harness;
  platform::FakeVibration vibration;
  testsupport::RecordedSounds sounds;
  game::DataManager* hub = nullptr;
  game::UIManager* screen = nullptr;

 private:
  void WriteContent(const std::vector<Level>& levels) {
    nlohmann::json list = nlohmann::json::array();
    int number = 1;
    for (const Level& level : levels) {
      nlohmann::json entry = {{"number", number++}, {"rightAnswer", level.answer}, {"cost", 0}};
      if (!level.riddle.empty()) entry["imageText"] = level.riddle;
      if (!level.openRange.empty()) entry["openRange"] = level.openRange;
      list.push_back(entry);
    }
    nlohmann::json content = {
        {"randomLetters", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "k", "l", "m", "n", "o", "p", "r", "s", "t"}},
        {"tasksData",
         {{{"name", "test"},
           {"localizedName", "Test things"},
           {"gameType", 0},
           {"orderNumber", 1},
           {"Levels", list}}}}};
    engine::FileSystem::WriteAllText(engine::FileSystem::Combine(harness.DataDir(), "Riddles.json"), content.dump());
  }
};

}  // namespace puzzletest
