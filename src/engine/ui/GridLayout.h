// Lays its children out in cells of cellSize, `spacing` apart, filling rows
// from the upper-left corner. The column count is fixed (FixedColumnCount),
// follows from a fixed row count, or is as many as fit the width
// (Flexible). childAlignment places the block of cells inside the padding.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayout : public LayoutGroup {
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing{};
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  Vec2 PreferredSize() const override;
  // Rows fill from the top, left to right.
  bool StacksDownward() const override { return true; }
  // Columns used for this many children in the current width.
  int ColumnCount(int childCount) const;

 protected:
  void Arrange(const std::vector<Child>& children, Vec2 size) override;
  void AddSettings(std::vector<uint32_t>& signature) const override;

 private:
  int ColumnCount(int childCount, float width) const;
};

}  // namespace engine
