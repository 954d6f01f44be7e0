// A UI text. The string is UTF-8; the rich-text tag <size=N>...</size>
// changes the font size of a run. Wrapping breaks at spaces to the width of
// the element; without it the text is one line per "\n". A text can show
// only its first characters while it is laid out whole, so the ones shown
// already stand where they will stay as more appear.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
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
  // How many characters show, counted in code points of the text as it
  // reads (tags are not characters); -1 shows them all.
  int visibleCharacters = -1;

  // Every text grows by this factor where its element has room for it,
  // never shrinking below its own size: a reader's choice of larger text.
  inline static float readerScale = 1;

  // The size best fit would give the text in a box of reference pixels
  // (the reader's scale included), for texts that must share one size;
  // whatever paints texts sets it, and it is empty where nothing does.
  inline static std::function<int(const Text& text, Vec2 box)> fitSize;

  // The string split into runs by <size=N> tags (tags removed).
  std::vector<TextRun> Runs() const;
  // The text as it reads on screen, without tags.
  std::string PlainText() const;
  // Code points of PlainText().
  int CharacterCount() const;
  // The characters that show: all of PlainText() or its first visibleCharacters.
  std::string VisibleText() const;
};

}  // namespace engine
