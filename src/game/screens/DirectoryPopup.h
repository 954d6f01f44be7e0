// The category list of the start menu: one row per category, ordered by
// order number, each with its thumbnail, colour, title and either its
// progress or a lock saying how many more puzzles open it. Before the rows
// are built, the unlocking rule opens further categories once every opened
// one is finished. An open row makes its category current and opens the
// level grid; a locked one shakes and refuses.
//
// Settings shorter than the list: `colors` starts over from its first entry
// (no colours at all: white rows), and a row without its own threshold in
// `unlockDoodlesCount` uses the last one given (none at all: 0), so a
// shorter list never opens a later row earlier than the last listed one.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/data/CurrentTask.h"
#include "game/data/LevelInfo.h"

namespace engine {
class Object;
}

namespace game {

class DirectoryPopup : public engine::Behaviour {
 public:
  using Template = std::function<engine::Object*(engine::Object* parent)>;

  engine::Ref<engine::Object> mainTransform;
  Template directoryButtonPrefab;
  std::shared_ptr<LevelInfo> currentInfo;
  std::optional<std::vector<std::string>> openedDirs;
  CurrentTask currentTask;
  engine::Ref<engine::Object> GridCellPanel;
  int colorIndex = 0;
  int solvedDoodles = 0;
  // Room between rows, reference pixels; the list grows by it with each row.
  float rowSpacing = 0;

  void SpawnDirectories();
  void SetDirectoryData(engine::Object* go, const std::string& dirName, int index);
  bool CheckIsCompleted();
  bool CheckIsLocked(const std::string& dirName) const;
  // The category's thumbnail resource ("Thumbnail/<name>"), or nullopt
  // (logged) when there is none.
  std::optional<std::string> CreateSprite(const std::string& dirName);

  // The threshold and colour a row position gets (see above).
  static int Threshold(const std::vector<int>& thresholds, int index);
  // Puzzles solved in a category of `levels` by its record.
  static int SolvedIn(const LevelInfo& record, size_t levels);
  static size_t ColorSlot(size_t colorCount, int index);

  // A closed row's badge in place of its chevron and its meter towards
  // opening, `progress` from 0 to 1; an open row gets its chevron back.
  // Rows without these pieces are left as they are.
  static void ShowLockDressing(engine::Object* row, bool locked, engine::Color rowColor, float progress);
  // The share of the meter filled, or -1 when the row shows none.
  static float UnlockProgress(engine::Object* row);
  // The tap answer on the row's locks: a short grow and settle.
  static void BounceLocks(engine::Object* row);

 protected:
  void Start() override;
};

}  // namespace game
