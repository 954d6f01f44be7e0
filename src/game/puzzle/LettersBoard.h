// Lays the tiles of the letters board out in a grid: two rows (more for
// very long answers) of tiles as large as the board allows. On screens at
// least twice as long as wide it also gives the canvas 120 more reference
// pixels of height, as the puzzle screen was designed for.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class CanvasScaler;
}

namespace game {

class LettersBoard : public engine::Behaviour {
 public:
  static constexpr int canvasWidth = 1330;
  static constexpr float spacing = 16;
  static constexpr float maxTile = 168;
  static constexpr float tileAspect = 1.0f;  // height / width
  static constexpr int maxColumns = 8;

  // Per-tile width of the original sizing rule; kept for reference only,
  // the grid below sizes the tiles.
  int sizeX = 0;
  inline static bool ratio2 = false;

  // Columns and rows for this many tiles.
  static int Columns(int tiles);
  // The tile size that fits `tiles` into a board of `size` (padding included).
  static engine::Vec2 TileSize(int tiles, engine::Vec2 size, float padding);

  // Sizes the grid for the tiles it holds now.
  void Fit();

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::CanvasScaler* OwnScaler() const;

  int fittedTiles_ = -1;
  engine::Vec2 fittedSize_{};
};

}  // namespace game
