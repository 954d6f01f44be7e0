// Text that reads on the fills the design and the settings give: the WCAG 2
// contrast of two colours, and the ink chosen for a fill. The fills stay as
// the design has them; the ink adapts.
#pragma once

#include "engine/core/Math.h"

namespace game::ink {

inline constexpr engine::Color kDark{0.169f, 0.176f, 0.259f, 1};  // #2B2D42, the game's text
inline constexpr engine::Color kDeep{0.078f, 0.082f, 0.122f, 1};  // #14151F, for mid-tone fills
inline constexpr engine::Color kLight{1, 1, 1, 1};

// Normal text needs 4.5:1, large text (24 px, or 18.7 px bold) 3:1.
inline constexpr float kNormalText = 4.5f;
inline constexpr float kLargeText = 3.0f;

// 1 (the same) to 21 (black on white); alpha is ignored.
float Contrast(engine::Color a, engine::Color b);
// The game's dark ink where it reads at 4.5:1, else a deeper one, else
// white when white reads better.
engine::Color On(engine::Color fill);
// The colour itself where it reads on `against` at `ratio`, else the
// lightest darker shade of its hue that does.
engine::Color Deepened(engine::Color colour, engine::Color against, float ratio);

}  // namespace game::ink
