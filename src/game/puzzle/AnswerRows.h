// The answer area of the puzzle screen: the answer broken into rows of
// cells by the layout rule, the run of cells a level opens, and cell sizes
// that fit the widest row and every row into the area, again whenever the
// area changes size.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace game {

class LetterField;

class AnswerRows {
 public:
  // A template: builds a fresh subtree under the parent and returns its root.
  using Template = std::function<engine::Object*(engine::Object* parent)>;

  // Marks a gap between two words of one row in a layout string; a space
  // starts a new row.
  static constexpr char32_t gapMark = U'_';
  // Cells a row holds before the next letter opens a row of its own.
  static constexpr int rowLength = 9;

  // Answer cells: as wide as the widest row allows, up to a comfortable size.
  static constexpr float maxCellWidth = 116;
  static constexpr float cellAspect = 1.2f;  // height / width
  static constexpr float cellSpacing = 10;
  static constexpr float rowSpacing = 16;

  // The answer (lower case, spaces kept) as rows: words, gapMark between
  // two words that share a row, a space before each further row. Of three
  // or more words the first two share a row when they are short enough,
  // otherwise the last two do; any further words share one more row.
  static std::u32string LayoutString(const std::vector<char32_t>& answer);

  // What the rows are made of and where.
  struct Parts {
    engine::Object* area = nullptr;
    const Template& row;
    const Template& cell;
  };
  // The level's pre-opened run of cells: the first position and how many,
  // positions counting every character of the layout but the gaps.
  struct OpenRange {
    int start = -1;
    int length = -1;
  };

  // Lays `answer` out in rows of cells under the area, in answer order,
  // opens the range locked, takes its letters off `remaining` and fits the
  // rows. With clear buttons each cell gives its letter back when tapped.
  std::vector<engine::Ref<LetterField>> Build(const Parts& parts, const std::vector<char32_t>& answer, OpenRange open,
                                              bool clearButtons, std::vector<char32_t>& remaining);

  // Sizes cells and rows so the widest row fits the answer area.
  void Fit(engine::Object* area);
  // Fits again when the area's size changed since the last fit.
  void FitIfResized(engine::Object* area);

 private:
  engine::Object* MakeRow(const Parts& parts);

  std::vector<engine::Ref<engine::Object>> rows_;
  engine::Vec2 fittedArea_{};
};

}  // namespace game
