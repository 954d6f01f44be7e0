// Lays out a UI text's runs in lines: breaks at "\n", wraps to the
// element's width where the Unicode line breaking rules allow (a piece
// longer than a line is broken between its letters), aligns each line, and places runs of different sizes on a
// shared baseline. A text may be laid out whole and only its first
// characters kept, each where it stands in the whole. Sizes are pixels; fonts are asked for through a
// TextMeasurer so the layout itself needs no font library.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Text.h"

namespace sdl {

struct FontMetrics {
  int ascent = 0;    // baseline below the top of a rendered line
  int lineSkip = 0;  // distance between baselines
};

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  virtual int Width(std::string_view utf8, int size) = 0;
  virtual FontMetrics Metrics(int size) = 0;
};

struct LaidSegment {
  std::string text;
  int size = 0;
  float x = 0;         // from the element's left edge
  float baseline = 0;  // from the block's top
  float width = 0;
};

struct TextBlock {
  std::vector<LaidSegment> segments;
  float left = 0, right = 0;  // horizontal extent of the lines
  float height = 0;
  int lines = 0;
  int baseSize = 0;         // the size chosen by best fit, else the one asked for
  bool brokeWords = false;  // a word wider than a line was broken between its letters
};

struct TextLayoutOptions {
  float width = 0;  // the element's width
  bool wrap = true;
  float lineSpacing = 1;
  engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter;
  int baseSize = 0;  // used for empty lines and best fit
  // The runs' first code points that get segments; the rest are laid out
  // all the same (lines, alignment, best fit) but left out. -1: all.
  int visible = -1;
};

class TextLayout {
 public:
  static TextBlock Lay(const std::vector<engine::TextRun>& runs, const TextLayoutOptions& options,
                       TextMeasurer& measurer);
  // Scales every run down with the base size (from options.baseSize down to
  // minSize) until the block fits width x height without cutting a word
  // between its letters; minSize when nothing fits.
  static TextBlock Fit(const std::vector<engine::TextRun>& runs, const TextLayoutOptions& options, float height,
                       int minSize, TextMeasurer& measurer);
};

}  // namespace sdl
