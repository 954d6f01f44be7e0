/*
 * Arrange settles the column count for the given width, aligns the block of used cells as a whole,
 * then places the children row by row. PreferredSize works out the same block from the child count
 * before a final width is known.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Rounds up for a non-negative a: 7 children over 3 gives 3.
int CeilDiv(int a, int b) { return b <= 0 ? 0 : (a + b - 1) / b; }

}  // namespace

int GridLayout::ColumnCount(int childCount) const {
  const RectTransform* rect = Rect();
  return ColumnCount(childCount, rect ? rect->Size().x : 0);
}

int GridLayout::ColumnCount(int childCount, float width) const {
  const int count = std::max(1, constraintCount);
  switch (constraint) {
    case GridConstraint::FixedColumnCount:
      return count;
    case GridConstraint::FixedRowCount:
      return std::max(1, CeilDiv(childCount, count));
    case GridConstraint::Flexible:
      break;
  }
  // A row of n cells has n - 1 gaps, so one spacing is added to the width before dividing. Cells
  // of 100 with spacing 10 in a width of 320 give 330 / 110 = 3 columns.
  const float step = cellSize.x + spacing.x;
  if (step <= 0) return std::max(1, childCount);
  // The small slack keeps an exact fit from losing a column to rounding.
  return std::max(1, static_cast<int>(std::floor((width - padding.Horizontal() + spacing.x + 0.001f) / step)));
}

Vec2 GridLayout::PreferredSize() const {
  const int n = static_cast<int>(LayoutChildren().size());
  int columns = 0;
  switch (constraint) {
    case GridConstraint::FixedColumnCount:
      columns = std::max(1, constraintCount);
      break;
    case GridConstraint::FixedRowCount:
      columns = CeilDiv(n, std::max(1, constraintCount));
      break;
    case GridConstraint::Flexible:
      // Aims for a roughly square block: 5 children ask for 3 columns. The row count below uses
      // the current width instead, so the preferred height matches the columns really laid out.
      columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
      break;
  }
  const int rows = n == 0 ? 0 : CeilDiv(n, ColumnCount(n));
  // Each cell brings a gap and the last gap is taken off; zero cells take no room.
  auto extent = [](int cells, float cell, float gap) {
    return cells <= 0 ? 0.0f : static_cast<float>(cells) * (cell + gap) - gap;
  };
  return {padding.Horizontal() + extent(columns, cellSize.x, spacing.x),
          padding.Vertical() + extent(rows, cellSize.y, spacing.y)};
}

void GridLayout::Arrange(const std::vector<Child>& children, Vec2 size) {
  const int n = static_cast<int>(children.size());
  if (n == 0) return;
  const int columns = ColumnCount(n, size.x);
  // Only filled columns count towards the block, so 2 children in a 5 column grid are aligned as a
  // block of 2. Placement below still wraps at `columns`.
  const int usedColumns = std::clamp(columns, 1, n);
  const int usedRows = std::max(1, CeilDiv(n, columns));
  const Vec2 required{static_cast<float>(usedColumns) * cellSize.x + static_cast<float>(usedColumns - 1) * spacing.x,
                      static_cast<float>(usedRows) * cellSize.y + static_cast<float>(usedRows - 1) * spacing.y};
  const float startX = StartOffset(0, required.x, size);
  const float startY = StartOffset(1, required.y, size);
  for (int i = 0; i < n; ++i) {
    const int column = i % columns;
    const int row = i / columns;
    RectTransform* rect = children[static_cast<size_t>(i)].rect;
    SetChildAlongAxis(rect, 0, startX + (cellSize.x + spacing.x) * static_cast<float>(column), cellSize.x);
    SetChildAlongAxis(rect, 1, startY + (cellSize.y + spacing.y) * static_cast<float>(row), cellSize.y);
  }
}

// Adds the settings this class declares; the padding and alignment that Arrange also uses are not
// added here.
void GridLayout::AddSettings(std::vector<uint32_t>& signature) const {
  for (float v : {cellSize.x, cellSize.y, spacing.x, spacing.y}) AddFloat(signature, v);
  signature.push_back(static_cast<uint32_t>(constraint));
  signature.push_back(static_cast<uint32_t>(constraintCount));
}

}  // namespace engine
