// Folder data, above common: the hub, content, saves, settings and what the puzzle being played shares (LevelState).
// Folders include only their own and lower ones: common -> data -> services ->
// rewards -> puzzle -> screens -> scenes (tools/check_layers.py checks it).
//
// The data hub: the one long-lived object that loads the puzzle catalogue,
// opens the progress store and holds the coin balance, resolves the puzzle
// to play in a category, carries the game-wide settings set on its scene
// object, pays and charges coins, opens further categories as the opened
// ones are finished, and keeps the vibration, haptics and privacy switches.
// It keeps its named operations and fields; the work is done by its
// collaborators: the Catalogue, the ProgressRecords (the store, its path
// and whether memory is ahead of the file), the CoinLedger (the balance's
// one write path) and the PlayerSwitches. levelsData, path, dictionary,
// coins and saveInstance are read-only faces of them.
// Balance changes and opened categories live in the store's memory; the
// save file is written when a level's record is stored, when the language
// changes, after a daily reward, once an earned coin flight has landed (an
// advertisement's, a share's, a doubled daily reward's), and when the app
// goes to the background or quits with changes not yet written. The balance saturates: it never
// wraps past the largest 32-bit value and never goes below 0. It is
// created with the start menu; a copy made by a later load of that scene
// destroys itself, so Instance() is always the first hub.
//
// A content file that is missing, unreadable or malformed logs one error
// and leaves the catalogue as it was (at start-up: none, so no categories);
// the progress store opens regardless.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "game/data/Catalogue.h"
#include "game/data/CoinLedger.h"
#include "game/data/CurrentTask.h"
#include "game/data/LevelInfo.h"
#include "game/data/PlayerSwitches.h"
#include "game/data/PreferenceKeys.h"
#include "game/data/ProgressRecords.h"
#include "game/data/SaveManager.h"
#include "game/data/TasksDictionary.h"

namespace engine {
class Transform;
}

namespace game {

class DataManager : public engine::Behaviour {
  // The collaborators come first: the read-only fields below are faces of them.
  CoinLedger ledger_;
  Catalogue catalogue_;
  ProgressRecords progress_;
  PlayerSwitches switches_;
  CurrentTask dictionary_;

 public:
  static constexpr const char* VIBRATEPPSKEY = kVibrateKey;
  static constexpr const char* PRIVACYPPSKEY = kPrivacyKey;
  static constexpr const char* TAPTICPPSKEY = kTapticKey;

  std::vector<char32_t> randomLetters;  // decoy pool, replaced by every content load
  std::vector<engine::Color> colors;    // one per category row; entry 0 for the puzzle screen
  int32_t howMuchLettersOnBoard = 0;    // tiles on the board, 8 to 14
  int32_t defaultWinCoins = 0;          // reward of a level whose cost is 0
  int32_t startCoins = 0;               // balance of a new save
  inline static engine::Signal<DataManager> coinsUpdated;
  bool enableLevelLocking = false;
  int32_t unlockedAtStart = 2;
  int32_t unlockStep = 1;
  std::vector<int> unlockDoodlesCount;  // per category row: puzzles to solve before it shows open
  bool RemoveClearButtons = false;
  std::string currentDir;
  const Catalogue::Categories& levelsData = catalogue_.All();  // absent until content was loaded
  const std::string& path = progress_.Path();                  // the save file, once the store is open
  const CurrentTask& dictionary = dictionary_;                 // working record of GetData
  const CoinLedger::View coins{ledger_};                       // the balance; it changes through Ledger()
  std::vector<std::string> Languages;
  std::vector<int> hintsCost;  // by hint index: solve, remove wrong letters, reveal a letter
  const std::unique_ptr<SaveManager>& saveInstance = progress_.OwnedStore();
  inline static int32_t gameCount = 0;                  // puzzles completed in this run
  inline static std::string currentNotificationAnswer;  // answer of the puzzle on screen

  DataManager();

  // The live hub, or null before the first one was created (or once it is gone).
  static DataManager* Instance() { return instance_.Get(); }
  SaveManager* SaveInstance() const { return progress_.Store(); }
  // The balance's one write path (what a test or a debug tool sets it through).
  CoinLedger& Ledger() { return ledger_; }
  const CoinLedger& Ledger() const { return ledger_; }

  void InitLanguage();
  // Loads the content file; the language name does not change which file.
  // Reads the language's content file (data/ContentFiles); one that
  // cannot be used falls back to the English file with a warning.
  void LoadLocalizedText(const std::string& language);
  void InitializeSaveData();

  // Both throw std::runtime_error when no catalogue is loaded (or the store
  // is not open); callers report it.
  CurrentTask GetData();
  CurrentTask GetData(const std::string& dirName);
  // The same resolution (currentDir is set all the same), or nothing where
  // GetData would throw.
  std::optional<CurrentTask> TryGetData();
  std::optional<CurrentTask> TryGetData(const std::string& dirName);
  // The levels of the first category with that key (the catalogue's own
  // list), or null.
  std::vector<TaskExample>* GetTasksInfo(const std::string& dirname);

  // Stores the record and writes the whole save.
  void SaveGameState(std::shared_ptr<LevelInfo> data);
  int32_t GetCoinsCount() const { return ledger_.Balance(); }
  // Adds to the balance (saturating), refreshes the counter and raises
  // coinsUpdated, even for 0. Writes no file.
  void EarnCoins(int value);
  // A reward won but paid later, coin by coin, by its flight: owed coins
  // are written into the saved balance at once, so leaving or a crash
  // before they land loses nothing; PayOwedCoins moves landed ones into the
  // balance (as EarnCoins does), ForgiveOwedCoins drops ones that will
  // never fly. Both take at most what is owed.
  void OweCoins(int value);
  void PayOwedCoins(int value);
  void ForgiveOwedCoins(int value);
  int32_t OwedCoins() const { return ledger_.Owed(); }
  // Charges the level's price of the hint (an index without a price costs
  // nothing), plays "coins", refreshes the counter and pulses `obj` when
  // given. Callers buy only what the balance covers; it stops at 0 anyway.
  void SpendCoins(int hintIndex, engine::Transform* obj);
  // Writes the save when coins or progress changed since the last write.
  void SaveUnsavedChanges();
  // After a language change every stored solve-hint count restarts at 0;
  // writes the save file.
  void ZeroingHintAfterLanguageChanged();

  // Keys of the categories open from the start (orderNumber up to
  // unlockedAtStart, in file order) followed by every stored record's key;
  // repeats are kept.
  std::vector<std::string> GetUnlockedDirs() const;
  // Gives the first unlockStep categories of `sorted` that are not in
  // `opened` (each key once) a stored level-1 record, in memory only.
  void UnlockNextLevels(const std::vector<std::string>& opened, const std::vector<const TasksDictionary*>& sorted);
  // The catalogue by orderNumber, ascending; equal numbers keep file order.
  std::vector<const TasksDictionary*> SortedCategories() const { return catalogue_.Sorted(); }
  // Whether every listed category has been played to its end (an empty
  // list, or a category without levels, counts as finished; one the hub
  // cannot resolve, without a catalogue or a store, does not). Resolves
  // each key, so currentDir ends as the last one.
  bool AreDirsCompleted(const std::vector<std::string>& opened);
  // What the category list applies each time it is built: with level
  // locking on, opens the next categories once every opened one is
  // finished and returns the opened keys; with it off, touches nothing and
  // returns nullopt.
  std::optional<std::vector<std::string>> ApplyUnlockingRule();

  void SetVibrate() { switches_.SetVibrate(); }
  int IsVibrate() const { return switches_.IsVibrate(); }
  void SetTaptic() { switches_.SetTaptic(); }
  int IsTaptic() const { return switches_.IsTaptic(); }
  void SetPrivacy(bool value) { switches_.SetPrivacy(value); }
  bool ShowPrivacy() const { return switches_.ShowPrivacy(); }

 protected:
  void Awake() override;
  // Coins won or spent and categories opened since the last write (a daily
  // reward or an advertisement's coins in the menu) would be lost with the
  // app: they are written when it goes to the background or quits. While a
  // puzzle is open its level state writes on those occasions instead.
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  // Loads one language's file. With `fallingBack`, a file that cannot be
  // used is only warned about and false returned, so the caller reads the
  // English one; otherwise its fault is logged as an error.
  bool LoadContentFile(const std::string& language, bool fallingBack);
  void SaveUnlessPuzzleOpen();

  inline static engine::Ref<DataManager> instance_;
  inline static engine::Ref<DataManager> saveSubscriber_;  // the hub subscribed to OnDataSave this run

  // Every launch starts without a hub and with the run-wide values at zero.
  // Calling into DataManager.cpp from here links that reset into every user.
  static bool RegisterRunReset();
  inline static const bool runResetRegistered_ = RegisterRunReset();
};

}  // namespace game
