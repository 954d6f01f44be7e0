// Sizes a layout child asks for when its layout group controls child sizes
// (a child without one asks for nothing and takes only what force-expand
// shares out), or takes the child out of its parent's layout altogether.
// Reference pixels; a negative value means "not set".
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Registry.h"

namespace engine {

class LayoutElement : public Component {
 public:
  LayoutElement() { Registry<LayoutElement>::Add(this); }

  bool ignoreLayout = false;
  float minWidth = -1;
  float minHeight = -1;
  float preferredWidth = -1;
  float preferredHeight = -1;
  float flexibleWidth = -1;
  float flexibleHeight = -1;
};

}  // namespace engine
