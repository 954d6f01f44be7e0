// Lays its children out in a row, left to right, `spacing` apart. Without
// childControlWidth a child keeps its width; with it the child gets its
// LayoutElement's preferred width (none without one). childForceExpandWidth
// shares the room left over equally among the children (their slots, when
// they keep their own widths). Heights work the same way across the row:
// controlled and expanded children fill its height. childAlignment places
// the row, and each child inside its slot, when there is room to spare.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalLayout : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;

  Vec2 PreferredSize() const override;

 protected:
  void Arrange(const std::vector<Child>& children, Vec2 size) override;
  void AddSettings(std::vector<uint32_t>& signature) const override;

 private:
  struct Sizes {
    float min, preferred, flexible;
  };
  Sizes ChildSizes(const Child& child, int axis) const;
};

}  // namespace engine
