// The game's design system in one place: palette, type sizes, radii and
// shadows every screen uses, so the screens read as one game.
#pragma once

#include "engine/core/Math.h"
#include "game/common/Ink.h"

namespace game::theme {

inline constexpr engine::Color kPaper{1.0f, 0.973f, 0.933f, 1};   // #FFF8EE background
inline constexpr engine::Color kInk = ink::kDark;                 // #2B2D42 text
inline constexpr engine::Color kInkSoft{0.42f, 0.43f, 0.52f, 1};  // secondary text
inline constexpr engine::Color kWhite{1, 1, 1, 1};
inline constexpr engine::Color kMint{0.341f, 0.820f, 0.627f, 1};  // #57D1A0 primary action
inline constexpr engine::Color kMintDark{0.235f, 0.659f, 0.490f, 1};
inline constexpr engine::Color kSky{0.353f, 0.663f, 0.902f, 1};        // #5AA9E6
inline constexpr engine::Color kOrange{0.957f, 0.635f, 0.349f, 1};     // #F4A259
inline constexpr engine::Color kCoral{0.898f, 0.420f, 0.435f, 1};      // #E56B6F refusals, wrong
inline constexpr engine::Color kViolet{0.608f, 0.494f, 0.871f, 1};     // #9B7EDE
inline constexpr engine::Color kSunflower{0.969f, 0.773f, 0.282f, 1};  // #F7C548 coins
inline constexpr engine::Color kScrim{0.10f, 0.10f, 0.16f, 0.55f};     // behind popups
inline constexpr engine::Color kCard{1, 1, 1, 1};
// Coral and mint as text on white: darker shades of the same hues, which
// read where the fills themselves would not.
inline constexpr engine::Color kCoralInk{0.690f, 0.255f, 0.271f, 1};  // #B04145
inline constexpr engine::Color kMintInk{0.153f, 0.494f, 0.357f, 1};   // #277E5B
// Edges that make white cells and rows visible on paper and cards (3:1).
inline constexpr engine::Color kEdge{0.529f, 0.541f, 0.616f, 1};  // #878A9D
// Beside the play area on tablets and wide windows: the paper a shade
// deeper, so the page reads as one sheet on a desk.
inline constexpr engine::Color kLetterbox{0.925f, 0.894f, 0.843f, 1};  // #ECE4D7

// Type sizes, reference pixels.
inline constexpr int kTitleSize = 84;
inline constexpr int kHeadingSize = 60;
inline constexpr int kBodySize = 44;
inline constexpr int kButtonSize = 50;
inline constexpr int kSmallSize = 34;

inline constexpr float kPanelRadius = 48;
inline constexpr float kButtonRadius = 40;
inline constexpr float kShadow = 24;
inline constexpr float kButtonHeight = 150;
// 48 dp, at the three reference pixels a dp of a phone 360 dp wide takes.
inline constexpr float kTouchTarget = 144;
// Seconds a popup takes to open, and again to close.
inline constexpr double kPopupTime = 0.2;

}  // namespace game::theme
