/*
 * Turns an answer into rows of letter cells under the answer area and sizes them to fit. Build
 * asks LayoutString for a string in which marks stand for gaps and spaces for new rows, walks it
 * once to create the objects, then calls Fit. Fit works on the row list that Build filled and
 * remembers the area size it used, which FitIfResized compares with the current one.
 */
#include "game/puzzle/AnswerRows.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/anim/Animation.h"
#include "engine/core/Object.h"
#include "engine/core/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/common/Clips.h"
#include "game/puzzle/LetterEntry.h"
#include "game/puzzle/LetterField.h"

namespace game {
namespace {

// A gap keeps two words on one row apart; it is no cell and shows nothing.
void MakeGap(engine::Object* gap) {
  // The gap is built from the same template as a letter cell, so Fit gives it a cell's width; only
  // its looks are switched off.
  if (auto* animation = gap->GetComponent<engine::Animation>()) animation->SetEnabled(false);
  if (auto* field = gap->GetComponent<LetterField>()) {
    field->emptyColor = {1, 1, 1, 0};
    field->lockedColor = {1, 1, 1, 0};
  }
  if (auto* image = gap->GetComponentInChildren<engine::Image>(true)) {
    image->color = {1, 1, 1, 0};
    image->shadow = 0;
    image->outlineWidth = 0;
  }
}

void AddClearButton(LetterField* cell) {
  auto* button = cell->Owner()->AddComponent<engine::Button>();
  // The listener keeps a Ref and looks the cell up at the tap, rather than holding a raw pointer
  // that could outlive it.
  engine::Ref<LetterField> target(cell);
  button->onClick.AddListener([target] { LetterEntry::Clear(target.Get()); });
}

}  // namespace

std::u32string AnswerRows::LayoutString(const std::vector<char32_t>& answer) {
  const std::u32string whole(answer.begin(), answer.end());
  std::vector<std::u32string> words(1);
  for (char32_t c : whole) {
    if (c == U' ')
      words.emplace_back();
    else
      words.back().push_back(c);
  }
  // One or two words need no mark, as a space already starts a row. From three on, the first two
  // share a row if they and their gap take at most 8 cells: "out of time" gives 3 + 2 + 1 = 6 and
  // becomes "out_of time", while "break the ice" gives 9 and becomes "break the_ice".
  if (words.size() < 3) return whole;
  std::u32string layout;
  if (words[0].size() + words[1].size() + 1 > 8)
    layout = words[0] + U' ' + words[1] + gapMark + words[2];
  else
    layout = words[0] + gapMark + words[1] + U' ' + words[2];
  // More words than the layout was made for: they share one more row, so
  // every letter still gets its cell.
  for (size_t i = 3; i < words.size(); ++i) layout += (i == 3 ? U' ' : gapMark) + words[i];
  return layout;
}

engine::Object* AnswerRows::MakeRow(const Parts& parts) {
  engine::Object* row = engine::Object::Instantiate(parts.row, parts.area);
  rows_.emplace_back(row);
  return row;
}

std::vector<engine::Ref<LetterField>> AnswerRows::Build(const Parts& parts, const std::vector<char32_t>& answer,
                                                        OpenRange open, bool clearButtons,
                                                        std::vector<char32_t>& remaining) {
  std::vector<engine::Ref<LetterField>> cells;
  // Rows of an earlier build leave the list, so Fit measures only the new ones.
  rows_.clear();
  if (!parts.area || !parts.row || !parts.cell) return cells;

  const int start = open.start;
  const int end = open.start + open.length;
  engine::Object* row = MakeRow(parts);
  int i = 0;  // cells in the current row
  int p = 0;  // position: every character of the layout but the gaps
  int c = 0;  // pre-opened cells
  for (char32_t character : LayoutString(answer)) {
    if (character == gapMark) {
      // A gap advances neither i nor p and is not returned, so it counts towards neither the row
      // limit nor the open range. Fit does count it, as a child of the row.
      MakeGap(engine::Object::Instantiate(parts.cell, row));
      continue;
    }
    if (character == U' ') {
      row = MakeRow(parts);
      i = 0;
      // The space takes a position though it has no cell: in "out_of time" the first letter of
      // "time" is at position 6.
      ++p;
      continue;
    }
    // A full row goes on in a row of its own (which may then hold one more).
    const bool overflow = i >= rowLength;
    if (overflow) row = MakeRow(parts);
    engine::Object* object = engine::Object::Instantiate(parts.cell, row);
    if (LetterField* cell = object->GetComponent<LetterField>()) {
      const bool opened = overflow ? (start <= p && p <= end) : (start <= p && p < end);
      if (opened) {
        clips::Play(object, "FieldFadeIn");
        cell->text->text = engine::Utf8::Encode(engine::Utf8::ToUpper(character));
        cell->isLocked = true;
        cell->isEmpty = false;
        ++c;
      }
      cells.emplace_back(cell);
      if (clearButtons) AddClearButton(cell);
    }
    i = overflow ? 0 : i + 1;
    ++p;
  }
  if (start != -1) {
    const size_t from = static_cast<size_t>(std::max(start, 0));
    if (from < remaining.size()) {
      // The erase is clamped to what is there: with start 2, three opened cells and four letters
      // in `remaining`, only the last two go.
      const size_t count = std::min(static_cast<size_t>(c), remaining.size() - from);
      remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(from),
                      remaining.begin() + static_cast<std::ptrdiff_t>(from + count));
    }
  }
  Fit(parts.area);
  return cells;
}

void AnswerRows::FitIfResized(engine::Object* area) {
  if (engine::RectTransform* rect = engine::UI::RectOf(area); rect && !(rect->Size() == fittedArea_)) Fit(area);
}

void AnswerRows::Fit(engine::Object* area) {
  engine::RectTransform* areaRect = engine::UI::RectOf(area);
  if (!areaRect) return;
  fittedArea_ = areaRect->Size();
  size_t widest = 1;
  size_t rowCount = 0;
  for (const auto& ref : rows_)
    if (engine::Object* row = ref.Get()) {
      widest = std::max(widest, row->ChildCount());
      ++rowCount;
    }
  const float n = static_cast<float>(widest);
  // Width is settled first, then cut if the rows are too tall. For an area of 700 by 200 with 9
  // cells in the widest of 3 rows, width is (700 - 80) / 9 = 68.9 and height 82.7; only (200 - 32)
  // / 3 = 56 fits, so the cells end up 46 by 56.
  float width = std::min(maxCellWidth, (fittedArea_.x - cellSpacing * (n - 1)) / n);
  float height = width * cellAspect;
  if (rowCount > 0) {
    const float rows = static_cast<float>(rowCount);
    const float tallest = (fittedArea_.y - rowSpacing * (rows - 1)) / rows;
    if (height > tallest) {
      height = tallest;
      width = height / cellAspect;
    }
  }
  // Rounding down keeps the row from outgrowing the area, and the floor of 1 keeps sizes positive
  // in a tiny or not yet sized area.
  width = std::floor(std::max(width, 1.0f));
  height = std::floor(std::max(height, 1.0f));

  if (auto* grid = area->GetComponent<engine::GridLayout>()) {
    grid->constraint = engine::GridConstraint::FixedColumnCount;
    grid->constraintCount = 1;
    grid->cellSize = {fittedArea_.x, height};
    grid->spacing = {0, rowSpacing};
  }
  for (const auto& ref : rows_) {
    engine::Object* row = ref.Get();
    if (!row) continue;
    if (auto* layout = row->GetComponent<engine::HorizontalLayout>()) layout->spacing = cellSpacing;
    if (engine::RectTransform* rect = engine::UI::RectOf(row)) rect->SetSize({fittedArea_.x, height});
    for (size_t k = 0; k < row->ChildCount(); ++k) {
      engine::Object* cell = row->Child(k);
      if (engine::RectTransform* rect = engine::UI::RectOf(cell)) rect->SetSize({width, height});
      if (auto* field = cell->GetComponent<LetterField>()) field->text->fontSize = static_cast<int>(height * 0.56f);
    }
  }
}

}  // namespace game
