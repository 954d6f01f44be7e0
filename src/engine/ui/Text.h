// A UI text. The string is UTF-8; the rich-text tag <size=N>...</size>
// changes the font size of a run. Wrapping breaks at spaces to the width of
// the element; without it the text is one line per "\n".
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
enum class FontWeight { Regular, Bold, Black };

struct TextRun {
  std::string text;
  int fontSize;
};

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  int fontSize = 48;  // reference pixels
  FontWeight weight = FontWeight::Regular;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;
  bool richText = true;
  // Shrinks the font (down to minSize) until the text fits the element.
  bool bestFit = false;
  int minSize = 16;
  float lineSpacing = 1.0f;

  // The string split into runs by <size=N> tags (tags removed).
  std::vector<TextRun> Runs() const;
  // The text as it reads on screen, without tags.
  std::string PlainText() const;
};

}  // namespace engine
