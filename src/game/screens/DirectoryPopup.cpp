/*
 * Fills the category list with one row per category and decides which rows are open. Start leads
 * to SpawnDirectories, which walks the sorted categories, adds each one's solved puzzles to a
 * running total and lets SetDirectoryData dress the row by comparing that total with a threshold.
 * The members currentTask and currentInfo describe the row being dressed, while solvedDoodles and
 * colorIndex carry over from row to row, so the rows must be built in order. Setup failures are
 * thrown as exceptions and caught in one place.
 */
#include "game/screens/DirectoryPopup.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>

#include "engine/anim/Ease.h"
#include "engine/anim/Motion.h"
#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/Utf8.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/common/Ink.h"
#include "game/common/SceneNames.h"
#include "game/data/DataManager.h"
#include "game/data/MusicManager.h"
#include "game/data/Strings.h"
#include "game/rewards/AdsManager.h"
#include "game/screens/StaticBehaviors.h"

namespace game {
namespace {

// Logged for whatever exception stops the list, a missing row part included. The exception's own
// text is not logged.
constexpr const char* kMissingData = "You should set up Tasks Data in Data Manager";

// The named child, or a failure the list reports as missing data.
engine::Object* Part(engine::Object* row, const char* name) {
  engine::Object* part = row->FindChild(name);
  if (!part) throw std::runtime_error(std::string("row has no ") + name);
  return part;
}

template <class T>
T* PartComponent(engine::Object* row, const char* name) {
  // Throws when either the child or its component is missing, so callers can use the result
  // without a check.
  T* component = Part(row, name)->GetComponent<T>();
  if (!component) throw std::runtime_error(std::string("row part has no component: ") + name);
  return component;
}

// The pictures a tap on a closed row bounces: its lock and the badge.
std::vector<engine::Transform*> LockPictures(engine::Object* row) {
  // Both pictures are optional here: a row without them gives an empty list, and the tap then
  // bounces nothing.
  std::vector<engine::Transform*> pictures;
  if (engine::Object* lock = row->FindChild("lockImage"))
    if (engine::Object* icon = lock->FindChild("Icon")) pictures.push_back(icon->GetTransform());
  if (engine::Object* gradient = row->FindChild("directory_gradient"))
    if (engine::Object* badge = gradient->FindChild("LockBadge")) pictures.push_back(badge->GetTransform());
  return pictures;
}

constexpr float kLockBounceScale = 1.25f;
// One way of the bounce. Out and back together take 0.24.
constexpr double kLockBounceHalf = 0.12;

}  // namespace

// The parts are looked up leniently, so a row prefab without chevron, badge or meter still works.
// Progress matters just for the meter.
void DirectoryPopup::ShowLockDressing(engine::Object* row, bool locked, engine::Color rowColor, float progress) {
  const engine::Color ink = ink::On(rowColor);
  if (engine::Object* gradient = row->FindChild("directory_gradient")) {
    if (engine::Object* chevron = gradient->FindChild("Chevron")) chevron->SetActive(!locked);
    if (engine::Object* badge = gradient->FindChild("LockBadge")) badge->SetActive(locked);
  }
  engine::Object* meter = row->FindChild("UnlockMeter");
  if (!meter) return;
  meter->SetActive(locked);
  if (auto* track = meter->GetComponent<engine::Image>()) track->color = {ink.r, ink.g, ink.b, 0.3f};
  if (engine::Object* fill = meter->FindChild("Fill")) {
    if (auto* image = fill->GetComponent<engine::Image>()) image->color = ink;
    if (auto* rect = engine::UI::RectOf(fill)) {
      const float fraction = std::clamp(progress, 0.0f, 1.0f);
      // The right anchor is the fraction of the track's width: 30 of 40 puzzles gives 0.75.
      rect->anchorMax.x = fraction;
      // Nothing solved yet shows an empty track, not a sliver of fill.
      fill->SetActive(fraction > 0);
    }
  }
}

// Reads the progress back from the row's widgets: -1 when the row shows no meter, 0 when the fill
// is hidden, otherwise the fraction set by ShowLockDressing.
float DirectoryPopup::UnlockProgress(engine::Object* row) {
  engine::Object* meter = row ? row->FindChild("UnlockMeter") : nullptr;
  if (!meter || !meter->ActiveSelf()) return -1;
  engine::Object* fill = meter->FindChild("Fill");
  if (!fill || !fill->ActiveSelf()) return 0;
  auto* rect = engine::UI::RectOf(fill);
  return rect ? rect->anchorMax.x : 0;
}

void DirectoryPopup::BounceLocks(engine::Object* row) {
  // With motion turned down the row's dim is the whole answer.
  if (!row || engine::Motion::reduced) return;
  for (engine::Transform* picture : LockPictures(row)) {
    // Ends a bounce still under way and returns to full size, so quick taps don't start from an
    // enlarged picture.
    engine::Tween::KillAll(picture, true);
    picture->localScale = engine::Vec3::One();
    engine::Tween::Scale(picture, {kLockBounceScale, kLockBounceScale, 1}, kLockBounceHalf)
        .SetEase(engine::Ease::OutQuad)
        .SetLoops(2, engine::LoopType::Yoyo);
  }
}

// Rows beyond the list reuse its last value: with {0, 10, 25}, index 5 gives 25. An empty list or
// a negative index gives 0, which asks for no solved puzzles.
int DirectoryPopup::Threshold(const std::vector<int>& thresholds, int index) {
  if (thresholds.empty() || index < 0) return 0;
  return thresholds[std::min(static_cast<size_t>(index), thresholds.size() - 1)];
}

// Colours repeat in turn: with 5 of them, index 7 gets slot 2. An empty palette also gives 0, so
// the caller must check for that before indexing.
size_t DirectoryPopup::ColorSlot(size_t colorCount, int index) {
  return colorCount == 0 || index < 0 ? 0 : static_cast<size_t>(index) % colorCount;
}

int DirectoryPopup::SolvedIn(const LevelInfo& record, size_t levels) {
  // A damaged record past the category's end counts as its end.
  const auto end = static_cast<int32_t>(std::min<size_t>(levels, std::numeric_limits<int32_t>::max()));
  // LevelToPlay is one ahead of the solved count: 8 means 7 solved. In a category of 20 levels, a
  // record of 50 gives 20.
  return std::min(record.LevelToPlay() - 1, end);
}

void DirectoryPopup::Start() {
  if (AdsManager* ads = AdsManager::Instance()) ads->HideBannerAd();
  SpawnDirectories();
}

// Meant to run once per instance: solvedDoodles and colorIndex are not reset here, so a second run
// would count the same puzzles again. On a failure, the rows already made stay and the rest are
// left out.
void DirectoryPopup::SpawnDirectories() {
  DataManager* hub = DataManager::Instance();
  try {
    if (!hub || !hub->levelsData || hub->levelsData->empty() || !directoryButtonPrefab)
      throw std::runtime_error("no categories");
    const std::vector<const TasksDictionary*> sorted = hub->SortedCategories();
    if (hub->enableLevelLocking) {
      openedDirs = hub->GetUnlockedDirs();
      // True as well when nothing is open yet, so the first visit opens the starting categories.
      // The list is read again afterwards to pick up what was added.
      if (CheckIsCompleted()) {
        hub->UnlockNextLevels(*openedDirs, sorted);
        openedDirs = hub->GetUnlockedDirs();
      }
    }
    engine::RectTransform* list = engine::UI::RectOf(Owner());
    int index = 0;
    for (const TasksDictionary* category : sorted) {
      if (!hub->SaveInstance()) throw std::runtime_error("no progress store");
      // Added before the row is dressed, so a category's own puzzles count towards opening it.
      // With 6 solved in the first and 4 in the second, a threshold of 10 opens the second.
      solvedDoodles += SolvedIn(*hub->SaveInstance()->GetDirectoryState(category->name), category->Levels.size());
      engine::Object* row = engine::Object::Instantiate(directoryButtonPrefab, Owner());
      if (engine::RectTransform* rect = engine::UI::RectOf(row); rect && list)
        list->SetHeight(list->Size().y + rect->Size().y + rowSpacing);
      SetDirectoryData(row, category->name, index);
      ++index;
    }
  } catch (const std::exception&) {
    engine::Log::Error(kMissingData);
  }
}

void DirectoryPopup::SetDirectoryData(engine::Object* go, const std::string& dirName, int index) {
  DataManager* hub = DataManager::Instance();
  if (!hub || !go) throw std::runtime_error("no hub or row");
  currentTask = hub->GetData(dirName);
  currentInfo = currentTask.savedData;
  const int total = currentTask.dirLength;
  // A negative length is raised to 0 first, as the cast to size_t would make it enormous. Without
  // a saved record nothing counts as solved.
  const int solved = currentInfo ? SolvedIn(*currentInfo, static_cast<size_t>(std::max(total, 0))) : 0;

  auto* thumbnail = PartComponent<engine::Image>(go, "Image");
  if (std::optional<std::string> sprite = CreateSprite(dirName))
    thumbnail->sprite = *sprite;
  else
    thumbnail->sprite.clear();

  const engine::Color color =
      hub->colors.empty() ? engine::Color{1, 1, 1, 1} : hub->colors[ColorSlot(hub->colors.size(), colorIndex)];
  ++colorIndex;
  if (auto* image = go->GetComponent<engine::Image>()) image->color = color;
  // The offset from the row's colour is taken as an absolute value, so no channel drops below 0.
  // White gives 0.6, 0.59 and 0.8.
  PartComponent<engine::Image>(go, "directory_gradient")->color = {std::abs(color.r - 0.4f), std::abs(color.g - 0.41f),
                                                                   std::abs(color.b - 0.2f), 1};

  PartComponent<engine::Text>(go, "Text1")->text = engine::Utf8::ToUpper(currentTask.localizedDir);
  // The settings give the row's colour; its words take the ink that reads on it.
  for (const char* part : {"Text1", "solvedText", "lockText"})
    PartComponent<engine::Text>(go, part)->color = ink::On(color);

  const int threshold = Threshold(hub->unlockDoodlesCount, index);
  // Reaching the threshold exactly opens the row.
  const bool locked = solvedDoodles < threshold;
  Part(go, "Image")->SetActive(!locked);
  Part(go, "Bar")->SetActive(!locked);
  Part(go, "solvedText")->SetActive(!locked);
  Part(go, "lockImage")->SetActive(locked);
  Part(go, "lockText")->SetActive(locked);

  // Divides just for a locked row; an open one passes 1.
  ShowLockDressing(go, locked, color, locked ? static_cast<float>(solvedDoodles) / static_cast<float>(threshold) : 1);

  auto* button = go->GetComponent<engine::Button>();
  if (!button) throw std::runtime_error("row has no button");
  if (locked) {
    // States what is still missing: 30 solved of 40 leaves 10.
    PartComponent<engine::Text>(go, "lockText")->text = strings::Count("category.locked", threshold - solvedDoodles);
    // The button is the row's own: the row is there whenever it is pressed.
    engine::Ref<engine::Object> row(go);
    button->onClick.AddListener([row] {
      // Finish a shake still under way first, so repeated taps never drift.
      engine::Tween::KillAll(row->GetTransform(), true);
      engine::Tween::ShakeX(row->GetTransform(), 0.3, 0.1f);
      BounceLocks(row.Get());
      StaticBehaviors::VibrateTaptic(platform::HapticNotification::Error, 1);
      MusicManager::Play("wrong");
    });
  } else {
    PartComponent<engine::Text>(go, "solvedText")->text = std::to_string(solved) + "/" + std::to_string(total);
    // The name is captured by value because the listener outlives this call. The hub is looked up
    // at the press, and currentDir is set before the scene loads, since the level grid shows the
    // current category.
    button->onClick.AddListener([dirName] {
      MusicManager::Play("blup");
      if (DataManager* live = DataManager::Instance()) live->currentDir = dirName;
      StaticBehaviors::LoadScene(kPuzzlesScene);
    });
  }
}

// No opened categories counts as completed, and this is tested before the hub, so the answer is
// true even without one.
bool DirectoryPopup::CheckIsCompleted() {
  DataManager* hub = DataManager::Instance();
  if (!openedDirs || openedDirs->empty()) return true;
  if (!hub) return false;
  return hub->AreDirsCompleted(*openedDirs);
}

// With no list of opened categories, nothing is reported as locked. With one, a name that isn't in
// it is locked.
bool DirectoryPopup::CheckIsLocked(const std::string& dirName) const {
  if (!openedDirs) return false;
  return std::find(openedDirs->begin(), openedDirs->end(), dirName) == openedDirs->end();
}

std::optional<std::string> DirectoryPopup::CreateSprite(const std::string& dirName) {
  // Folder and name joined with "/": the resource loader refuses backslashes
  // along with every other way out of the resources folder.
  const std::string sprite = "Thumbnail/" + dirName;
  // The file may be a .png or a .svg, but the name is returned without an extension.
  if (engine::Resources::ResolvePath(sprite, {".png", ".svg"})) return sprite;
  // Worked out for the log message alone, from the row being dressed, so SetDirectoryData must
  // have set currentInfo first.
  const int solved = currentInfo ? SolvedIn(*currentInfo, static_cast<size_t>(std::max(currentTask.dirLength, 0))) : 0;
  engine::Log::Error("No sprite (" + std::to_string(solved) + ") founded in " + dirName);
  return std::nullopt;
}

}  // namespace game
