// The game's design system in one place: palette, type sizes, radii and
// shadows every screen uses, so the screens read as one game.
#pragma once

#include "engine/core/Math.h"
#include "game/common/Ink.h"
#include "game/data/ReaderChoices.h"

namespace game::theme {

inline constexpr engine::Color kWhite{1, 1, 1, 1};                // text on the colour fills
inline constexpr engine::Color kMint{0.341f, 0.820f, 0.627f, 1};  // #57D1A0 primary action
inline constexpr engine::Color kMintDark{0.235f, 0.659f, 0.490f, 1};
inline constexpr engine::Color kSky{0.353f, 0.663f, 0.902f, 1};        // #5AA9E6
inline constexpr engine::Color kOrange{0.957f, 0.635f, 0.349f, 1};     // #F4A259
inline constexpr engine::Color kCoral{0.898f, 0.420f, 0.435f, 1};      // #E56B6F refusals, wrong
inline constexpr engine::Color kViolet{0.608f, 0.494f, 0.871f, 1};     // #9B7EDE
inline constexpr engine::Color kSunflower{0.969f, 0.773f, 0.282f, 1};  // #F7C548 coins

// Tiles and answer cells keep light faces and dark letters in either
// theme: their letter colours are the game's own signals.
inline constexpr engine::Color kTileFace{1, 1, 1, 1};
inline constexpr engine::Color kTileInk = ink::kDark;                 // #2B2D42
inline constexpr engine::Color kTileEdge{0.529f, 0.541f, 0.616f, 1};  // #878A9D: an empty cell on either paper

// The surfaces and the ink on them, in the player's light or dark colours.
struct Palette {
  engine::Color paper;    // the screen's background
  engine::Color card;     // panels, cards and popups
  engine::Color chip;     // pills, icon buttons and quiet buttons
  engine::Color ink;      // text on those
  engine::Color inkSoft;  // secondary text
  engine::Color edge;     // makes rows and empty cells visible (3:1)
  engine::Color scrim;    // behind popups
  // Beside the play area on tablets and wide windows: the paper a shade
  // deeper, so the page reads as one sheet on a desk.
  engine::Color letterbox;
  engine::Color tray;  // the board the tiles lie on
  // Coral and mint as text on cards: shades of the same hues that read
  // where the fills themselves would not.
  engine::Color coralInk;
  engine::Color mintInk;
  // A control that cannot act yet (no ad is ready) and a day not reached.
  engine::Color unavailable;
  engine::Color offDay;
  // Behind the daily reward's amounts, which take their day's colour.
  engine::Color amountBand;
  const char* logo;  // the word mark drawn for this paper
};

inline constexpr Palette kLight{
    .paper = {1.0f, 0.973f, 0.933f, 1},  // #FFF8EE
    .card = {1, 1, 1, 1},
    .chip = {1, 1, 1, 1},
    .ink = ink::kDark,                    // #2B2D42
    .inkSoft = {0.42f, 0.43f, 0.52f, 1},  // #6B6E85
    .edge = {0.529f, 0.541f, 0.616f, 1},  // #878A9D
    .scrim = {0.10f, 0.10f, 0.16f, 0.55f},
    .letterbox = {0.925f, 0.894f, 0.843f, 1},  // #ECE4D7
    .tray = {1, 1, 1, 0.55f},
    .coralInk = {0.690f, 0.255f, 0.271f, 1},     // #B04145
    .mintInk = {0.153f, 0.494f, 0.357f, 1},      // #277E5B
    .unavailable = {0.749f, 0.792f, 0.839f, 1},  // #BFCAD6
    .offDay = {0.749f, 0.765f, 0.820f, 1},       // #BFC3D1
    .amountBand = ink::kDeep,
    .logo = "UI/logo",
};

inline constexpr Palette kDark{
    .paper = {0.106f, 0.110f, 0.145f, 1},    // #1B1C25
    .card = {0.153f, 0.161f, 0.208f, 1},     // #272935
    .chip = {0.188f, 0.196f, 0.247f, 1},     // #30323F
    .ink = {0.925f, 0.929f, 0.953f, 1},      // #ECEDF3
    .inkSoft = {0.655f, 0.667f, 0.733f, 1},  // #A7AABB
    .edge = {0.486f, 0.502f, 0.580f, 1},     // #7C8094
    .scrim = {0, 0, 0, 0.6f},
    .letterbox = {0.071f, 0.075f, 0.098f, 1},  // #121319
    .tray = {1, 1, 1, 0.06f},
    .coralInk = {0.941f, 0.541f, 0.557f, 1},     // #F08A8E
    .mintInk = {0.435f, 0.867f, 0.690f, 1},      // #6FDDB0
    .unavailable = {0.267f, 0.282f, 0.345f, 1},  // #444858
    .offDay = {0.541f, 0.561f, 0.639f, 1},       // #8A8FA3
    .amountBand = ink::kDeep,
    .logo = "UI/logo_dark",
};

// The palette screens are built in now.
inline const Palette& Colors() { return reader::DarkColours() ? kDark : kLight; }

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
