/*
 * Builds the level selection screen for the current category: a top bar, title, progress line,
 * scroll view and share panel under one canvas. The category is looked up once and supplies the
 * picture, title and count; without one, the picture falls back to a star and both texts start
 * empty. The pieces are created first, then placed by the layout table, and finally handed to
 * GridLevelPopup. For the cells and their container the popup gets builder functions in place of
 * finished objects.
 */
#include "game/scenes/PuzzlesScene.h"

#include <algorithm>
#include <string>

#include "engine/core/Object.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/data/DataManager.h"
#include "game/data/Strings.h"
#include "game/scenes/Layouts.h"
#include "game/scenes/MenuWidgets.h"
#include "game/scenes/SharePanelContent.h"
#include "game/screens/GridLevelPopup.h"
#include "game/screens/widgets/Theme.h"
#include "game/screens/widgets/Widgets.h"
#include "game/services/SharePanel.h"

namespace game {
namespace {

using widgets::Rect;

constexpr engine::Color kTransparent{0, 0, 0, 0};
constexpr int kColumns = 3;
constexpr float kCellGap = 40;

// One level: the lock (child 0) for later levels, the face with its text
// (child 1) for solved levels and the current one. A locked cell still says
// which level it is: its number, with a small lock beside it.
engine::Object* BuildGridCell(engine::Object* parent) {
  engine::Object* cell = widgets::Panel(parent, "GridCell", theme::kCoral, 36, 12);
  Rect(cell)->SetSize({279, 190});
  cell->AddComponent<engine::Button>();
  widgets::AddPressedLook(cell, 0.94f, widgets::Click::Silent);
  engine::Object* lock = engine::UI::CreateElement("Lock", cell);
  Rect(lock)->Stretch();
  engine::Text* number =
      widgets::Label(lock, "Number", "", theme::kHeadingSize, engine::FontWeight::Black, theme::kWhite);
  Rect(number->Owner())->Stretch(16, 10, 16, 10);
  engine::Object* icon = widgets::Picture(lock, "Icon", "UI/lock_white", {40, 40});
  // Hangs from the top right corner of the lock, 34 units in and 32 down.
  Rect(icon)->Place({1, 1}, {-34, -32}, {40, 40});
  engine::Object* face = engine::UI::CreateElement("Face", cell);
  Rect(face)->Stretch(16, 10, 16, 10);
  engine::Text* text = widgets::Label(face, "Text", "", theme::kBodySize, engine::FontWeight::Black, theme::kWhite);
  // Best fit lets the text shrink from the body size down to 12, so longer text can fit the face,
  // which is 247 by 170 once the insets are taken off the 279 by 190 cell.
  text->bestFit = true;
  text->minSize = 12;
  text->lineSpacing = 0.95f;
  Rect(text->Owner())->Stretch();
  return cell;
}

// The container the cells go in: three columns, anchored to the top of the
// viewport, as tall as its rows.
engine::Object* BuildGridContainer(engine::Object* parent) {
  engine::Object* grid = engine::UI::CreateElement("Grid", parent);
  auto* rect = Rect(grid);
  // Both anchors sit on the viewport's top edge, one at each side, so a zero sizeDelta means full
  // width and no height yet; with the pivot at the top, added height grows downwards.
  rect->anchorMin = {0, 1};
  rect->anchorMax = {1, 1};
  rect->pivot = {0.5f, 1};
  rect->anchoredPosition = {};
  rect->sizeDelta = {0, 0};
  auto* layout = grid->AddComponent<engine::GridLayout>();
  layout->constraint = engine::GridConstraint::FixedColumnCount;
  layout->constraintCount = kColumns;
  // Three cells of 279 and two gaps of 40 span 3 * 279 + 2 * 40 = 917 units, within the 1080
  // reference width.
  layout->spacing = {kCellGap, kCellGap};
  layout->padding = {0, 0, 30, 60};
  layout->childAlignment = engine::TextAnchor::UpperCenter;
  return grid;
}

// The category's display name, read without resolving it (resolving moves
// the hub's current category).
const TasksDictionary* CurrentCategory() {
  // The result points into the hub's own list, so it is good only while that list is left
  // unchanged. Null means no hub, no loaded levels or no category with the current name.
  const DataManager* hub = DataManager::Instance();
  if (!hub || !hub->levelsData) return nullptr;
  for (const TasksDictionary& category : *hub->levelsData)
    if (category.name == hub->currentDir) return &category;
  return nullptr;
}

// "3 of 10 solved", from the saved record.
std::string Progress(const TasksDictionary* category) {
  DataManager* hub = DataManager::Instance();
  if (!category || !hub || !hub->SaveInstance()) return {};
  const int total = static_cast<int>(category->Levels.size());
  // Levels before the one to play count as solved: with 10 levels, LevelToPlay 4 gives 3 and 11
  // gives 10. The cap keeps a record beyond the list, say 13, from showing 12 of 10.
  const int solved = std::min(total, hub->SaveInstance()->GetDirectoryState(category->name)->LevelToPlay() - 1);
  return strings::Count("grid.progress", total, {{"solved", std::to_string(solved)}});
}

}  // namespace

void BuildPuzzlesScene() {
  engine::Object* canvas = widgets::Canvas("Canvas", theme::Colors().paper);
  if (auto* backdrop = canvas->FindChild("Background")->GetComponent<engine::Image>())
    backdrop->sprite = "Backgrounds/paper";
  engine::Object* area = widgets::SafeArea(canvas);

  const TasksDictionary* category = CurrentCategory();
  engine::Object* bar = engine::UI::CreateElement("TopBar", area);
  engine::Button* back = widgets::IconButton(bar, "BackButton", "UI/back", 124, kTransparent, widgets::Click::Silent);
  engine::Text* coins = menu::CoinChip(bar);
  // The category's picture between the two, as on the puzzle screen.
  engine::Object* badge = widgets::Panel(bar, "Badge", theme::Colors().chip, 66, theme::kShadow * 0.5f);
  // The path is looked up only when there is a category; one with neither a png nor an svg gets
  // the star as well.
  const std::string thumbnail = "Thumbnail/" + (category ? category->name : std::string());
  widgets::Picture(badge, "Picture",
                   category && engine::Resources::ResolvePath(thumbnail, {".png", ".svg"}) ? thumbnail : "UI/star",
                   {108, 108});

  engine::Text* title = widgets::Label(area, "Title", category ? category->localizedName : "", theme::kHeadingSize,
                                       engine::FontWeight::Black, theme::Colors().ink);
  // A long name stays on one line and shrinks to fit, down to size 30.
  title->wrap = false;
  title->bestFit = true;
  title->minSize = 30;
  engine::Text* levelText = widgets::Label(area, "LevelText", Progress(category), theme::kSmallSize,
                                           engine::FontWeight::Regular, theme::Colors().inkSoft);

  engine::ScrollView* scroll = engine::UI::CreateScrollView("ScrollView", area);
  engine::Object* viewport = scroll->Owner()->FindChild("Viewport");
  // The grid brings its own container each time it is shown.
  engine::Object::Destroy(scroll->content.Get()->Owner());
  // Cleared so the scroll view keeps no reference to the content object just destroyed.
  scroll->content = {};

  SharePanel* share = BuildSharePanel(canvas);
  // Runs after the share panel is built too, because paths are resolved below the canvas at this
  // moment; a piece created later would be logged as not there and keep its own place.
  layouts::Apply("PuzzlesScene", canvas);

  auto* grid = area->AddComponent<GridLevelPopup>();
  // Stored as a function, not called here: each call builds a fresh cell under the parent it is
  // given.
  grid->gridCellPrefab = BuildGridCell;
  grid->backBtn = back;
  grid->ScrollView = scroll;
  grid->viewPortTransfrom = viewport;
  grid->container = BuildGridContainer;
  grid->levelText = levelText;
  grid->coinsText = coins;
  grid->sharePanel = share;
}

}  // namespace game
