/*
 * Sizes the grid of tiles from their number and the board's rectangle. Awake makes the first fit,
 * and Update calls Fit again when either value differs from the one Fit last recorded, so tiles
 * may be added or removed at any time. Without a grid or a rectangle Fit records nothing, and
 * Update keeps trying.
 */
#include "game/puzzle/LettersBoard.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/puzzle/Letter.h"

namespace game {

int LettersBoard::Columns(int tiles) {
  if (tiles <= 0) return 1;
  // Both divisions round up: 12 tiles give 2 rows of 6 columns, 20 give 3 rows of 7.
  const int rows = std::max(2, (tiles + maxColumns - 1) / maxColumns);
  return (tiles + rows - 1) / rows;
}

engine::Vec2 LettersBoard::TileSize(int tiles, engine::Vec2 size, float padding) {
  const int columns = Columns(tiles);
  // Counted back from the columns, so a single tile gets one row and the full height.
  const int rows = tiles <= 0 ? 1 : (tiles + columns - 1) / columns;
  const float byWidth =
      (size.x - 2 * padding - spacing * static_cast<float>(columns - 1)) / static_cast<float>(columns);
  const float byHeight =
      (size.y - 2 * padding - spacing * static_cast<float>(rows - 1)) / static_cast<float>(rows) / tileAspect;
  // The tightest limit wins: 12 tiles on 800 by 300 with padding 10 allow 116.7 by width and 132
  // by height, giving 116. The floor of 1 keeps the size positive on a board with no room.
  const float width = std::floor(std::max(1.0f, std::min({maxTile, byWidth, byHeight})));
  return {width, std::floor(width * tileAspect)};
}

// The scaler of the canvas this board is drawn on.
engine::CanvasScaler* LettersBoard::OwnScaler() const {
  engine::CanvasScaler* found = nullptr;
  // The walk goes on to the root, so the outermost scaler is the one used.
  for (engine::Object* o = Owner(); o; o = o->Parent())
    if (auto* scaler = o->GetComponent<engine::CanvasScaler>()) found = scaler;
  return found ? found : engine::Object::FindObjectOfType<engine::CanvasScaler>();
}

void LettersBoard::Awake() {
  const float w = static_cast<float>(engine::Screen::Width());
  const float h = static_cast<float>(engine::Screen::Height());
  // Longer side over shorter, so orientation does not matter; a zero side counts as ratio 1
  // instead of dividing by zero.
  const float r = std::min(w, h) > 0 ? std::max(w, h) / std::min(w, h) : 1;
  ratio2 = r >= 2;
  if (ratio2)
    if (engine::CanvasScaler* scaler = OwnScaler()) scaler->referenceResolution.y += 120;

  const DataManager* hub = DataManager::Instance();
  if (hub && hub->howMuchLettersOnBoard > 0) {
    sizeX = canvasWidth / hub->howMuchLettersOnBoard;
    if (r <= 1.67f) sizeX += 9;
    if (r >= 2) sizeX -= 5;
  }
  Fit();
}

void LettersBoard::Update() {
  auto* rect = dynamic_cast<engine::RectTransform*>(GetTransform());
  const int tiles = static_cast<int>(Owner()->GetComponentsInChildren<Letter>(true).size());
  if (tiles != fittedTiles_ || (rect && !(rect->Size() == fittedSize_))) Fit();
}

void LettersBoard::Fit() {
  auto* grid = GetComponent<engine::GridLayout>();
  auto* rect = dynamic_cast<engine::RectTransform*>(GetTransform());
  if (!grid || !rect) return;
  const std::vector<Letter*> tiles = Owner()->GetComponentsInChildren<Letter>(true);
  fittedTiles_ = static_cast<int>(tiles.size());
  fittedSize_ = rect->Size();
  const engine::Vec2 tile = TileSize(fittedTiles_, fittedSize_, grid->padding.left);
  grid->constraint = engine::GridConstraint::FixedColumnCount;
  grid->constraintCount = Columns(fittedTiles_);
  grid->spacing = {spacing, spacing};
  grid->cellSize = tile;
  grid->childAlignment = engine::TextAnchor::MiddleCenter;
  // Text follows the tile: a height of 116 gives a font size of 60.
  for (Letter* letter : tiles) letter->textField->fontSize = static_cast<int>(tile.y * 0.52f);
}

}  // namespace game
