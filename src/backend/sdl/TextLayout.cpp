/*
 * Breaks styled text into lines and places each same-size stretch as a segment. Flatten turns the
 * runs into one list of code points with sizes, Layouter splits that list into paragraphs and
 * lines as index ranges, and its Finish step turns the ranges into positions using the measurer's
 * widths and font metrics. Lay does this once at the given sizes. Fit repeats it at scaled sizes,
 * searching for the largest that stays within the box without cutting words.
 */
#include "backend/sdl/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "backend/sdl/LineBreaks.h"
#include "engine/core/Utf8.h"

namespace sdl {
namespace {

// One code point, not a font's glyph. `size` is already scaled, and a character with `shown` false
// still takes part in wrapping and measuring.
struct Glyph {
  char32_t codePoint;
  int size;
  bool shown;
};

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

// Characters that end a line and are not drawn: spaces hang past the edge,
// separators are the break itself.
bool Hangs(char32_t c) {
  return IsSpace(c) || c == U'\u2028' || c == U'\u2029' || c == U'\v' || c == U'\f' || c == U'\u0085';
}

// Keeps references to its inputs, which must outlive it, and serves for one Run, since the
// finished block is moved out.
class Layouter {
 public:
  Layouter(const std::vector<Glyph>& glyphs, const TextLayoutOptions& options, TextMeasurer& measurer)
      : glyphs_(glyphs), options_(options), measurer_(measurer) {}

  TextBlock Run() {
    // Paragraphs split at newlines; each is wrapped on its own.
    size_t begin = 0;
    // The index one past the end acts as a final newline. Empty text therefore still gives one
    // line, and text ending in a newline gets an empty line after it.
    for (size_t i = 0; i <= glyphs_.size(); ++i) {
      if (i < glyphs_.size() && glyphs_[i].codePoint != U'\n') continue;
      // An empty line takes its height from the newline that ends it, else from the character
      // before, else from the base size.
      const int size = i < glyphs_.size() ? glyphs_[i].size : (i > 0 ? glyphs_[i - 1].size : options_.baseSize);
      Paragraph(begin, i, size);
      begin = i + 1;
    }
    Finish();
    return std::move(block_);
  }

 private:
  // A half-open range of glyph indices; `emptySize` matters only when the range is empty.
  struct Line {
    size_t begin, end;
    int emptySize;
  };

  // Stretches of equal size are measured as whole strings, so the width matches what Finish later
  // measures for the same stretch.
  float Measure(size_t begin, size_t end) {
    float width = 0;
    for (size_t i = begin; i < end;) {
      size_t j = i;
      while (j < end && glyphs_[j].size == glyphs_[i].size) ++j;
      width += static_cast<float>(measurer_.Width(Text(i, j), glyphs_[i].size));
      i = j;
    }
    return width;
  }

  std::string Text(size_t begin, size_t end) const {
    std::u32string text;
    for (size_t i = begin; i < end; ++i) text.push_back(glyphs_[i].codePoint);
    return engine::Utf8::Encode(text);
  }

  void Paragraph(size_t begin, size_t end, int emptySize) {
    if (!options_.wrap) {
      lines_.push_back({begin, end, emptySize});
      return;
    }
    std::u32string text;
    for (size_t i = begin; i < end; ++i) text.push_back(glyphs_[i].codePoint);
    // Entries are relative to the paragraph, and entry k describes the break before character k.
    const std::vector<LineBreak> breaks = FindLineBreaks(text);
    const size_t linesBefore = lines_.size();
    size_t lineBegin = begin, lineEnd = begin;  // the line so far, without trailing spaces
    bool lineHasText = false;
    // The text between two break opportunities stays together unless it is
    // wider than a whole line.
    for (size_t pieceBegin = begin; pieceBegin < end;) {
      // Starting one further on gives each piece at least one character, so the loop always
      // advances.
      size_t pieceEnd = pieceBegin + 1;
      while (pieceEnd < end && breaks[pieceEnd - begin] == LineBreak::None) ++pieceEnd;
      const bool required = pieceEnd < end && breaks[pieceEnd - begin] == LineBreak::Required;
      // Spaces and separators before a break are not part of the line.
      size_t textEnd = pieceEnd;
      while (textEnd > pieceBegin && Hangs(glyphs_[textEnd - 1].codePoint)) --textEnd;
      size_t textBegin = pieceBegin;
      while (textBegin < textEnd && IsSpace(glyphs_[textBegin].codePoint)) ++textBegin;
      // A piece of nothing but spaces leaves the line's end where it is. If more text follows on
      // the line, its width still counts, as measuring starts from lineBegin.
      if (textBegin < textEnd) {
        // The whole line is measured again with the new piece, allowing half a pixel of tolerance.
        // The line pushed ends at lineEnd, leaving out the spaces before the break.
        if (lineHasText && Measure(lineBegin, textEnd) > options_.width + 0.5f) {
          lines_.push_back({lineBegin, lineEnd, emptySize});
          lineBegin = pieceBegin;
          lineHasText = false;
        }
        // Only the paragraph's first line keeps the spaces it starts with.
        if (!lineHasText && lineBegin != begin) lineBegin = textBegin;
        // A piece wider than a whole line is broken between letters.
        while (Measure(lineBegin, textEnd) > options_.width + 0.5f) {
          // Fit rejects any layout with this flag set.
          block_.brokeWords = true;
          // At least one letter goes on each line, even if it is wider than the line; otherwise
          // the loop would never finish.
          size_t cut = std::max(lineBegin, textBegin) + 1;
          while (cut < textEnd && Measure(lineBegin, cut + 1) <= options_.width + 0.5f) ++cut;
          lines_.push_back({lineBegin, cut, emptySize});
          lineBegin = textBegin = cut;
        }
        lineEnd = textEnd;
        // False when the cut took the piece's last letter, so no empty line is added after it.
        lineHasText = lineBegin != textEnd;
      }
      if (required) {
        lines_.push_back({lineBegin, lineHasText ? lineEnd : lineBegin, emptySize});
        lineBegin = lineEnd = pieceEnd;
        lineHasText = false;
      }
      pieceBegin = pieceEnd;
    }
    // A paragraph that produced no line, such as one of only spaces, still takes up one empty
    // line.
    if (lineHasText || lines_.size() == linesBefore)
      lines_.push_back({lineBegin, lineHasText ? lineEnd : lineBegin, emptySize});
  }

  void Finish() {
    float top = 0;
    bool first = true;
    // Starting with the bounds reversed lets the first line that has width set both of them.
    block_.left = options_.width;
    block_.right = 0;
    for (const Line& line : lines_) {
      FontMetrics metrics{};
      if (line.begin == line.end) {
        metrics = measurer_.Metrics(line.emptySize);
      } else {
        for (size_t i = line.begin; i < line.end; ++i) {
          // Metrics are requested only where the size changes, and the largest ascent and skip
          // decide for the whole line.
          if (i > line.begin && glyphs_[i].size == glyphs_[i - 1].size) continue;
          FontMetrics m = measurer_.Metrics(glyphs_[i].size);
          metrics.ascent = std::max(metrics.ascent, m.ascent);
          metrics.lineSkip = std::max(metrics.lineSkip, m.lineSkip);
        }
      }
      // The advance uses this line's own skip. With ascent 15, skip 20 and spacing 1.5, the second
      // line's top is 30, its baseline 45 and the block's height 50.
      if (!first) top += static_cast<float>(metrics.lineSkip) * options_.lineSpacing;
      first = false;
      const float baseline = top + static_cast<float>(metrics.ascent);

      std::vector<LaidSegment> segments;
      float width = 0;
      for (size_t i = line.begin; i < line.end;) {
        size_t j = i;
        while (j < line.end && glyphs_[j].size == glyphs_[i].size) ++j;
        const std::string whole = Text(i, j);
        const float wholeWidth = static_cast<float>(measurer_.Width(whole, glyphs_[i].size));
        // Hidden characters still take their room: the line is aligned
        // as a whole and the shown part keeps its place in it.
        size_t shownEnd = i;
        while (shownEnd < j && glyphs_[shownEnd].shown) ++shownEnd;
        // The visible limit hides everything after a certain point, so the shown characters of a
        // stretch are always its beginning.
        if (shownEnd > i) {
          LaidSegment segment{shownEnd == j ? whole : Text(i, shownEnd), glyphs_[i].size, width, baseline, wholeWidth};
          if (shownEnd < j) segment.width = static_cast<float>(measurer_.Width(segment.text, segment.size));
          segments.push_back(std::move(segment));
        }
        width += wholeWidth;
        i = j;
      }
      float x = 0;
      switch (options_.alignment) {
        case engine::TextAnchor::UpperCenter:
        case engine::TextAnchor::MiddleCenter:
        case engine::TextAnchor::LowerCenter:
          x = (options_.width - width) / 2;
          break;
        case engine::TextAnchor::UpperRight:
        case engine::TextAnchor::MiddleRight:
        case engine::TextAnchor::LowerRight:
          x = options_.width - width;
          break;
        default:
          break;
      }
      // One rounded shift for the whole line keeps the spacing between its segments: 40 pixels
      // centred in 101 gives 30.5, rounded to 31.
      x = std::round(x);
      for (LaidSegment& segment : segments) {
        segment.x += x;
        block_.segments.push_back(std::move(segment));
      }
      if (width > 0) {
        block_.left = std::min(block_.left, x);
        block_.right = std::max(block_.right, x + width);
      }
      // The block ends one plain line below the last line's top.
      block_.height = top + static_cast<float>(metrics.lineSkip);
      ++block_.lines;
    }
    // Still reversed means that no line had any width.
    if (block_.right < block_.left) block_.left = block_.right = 0;
  }

  const std::vector<Glyph>& glyphs_;
  const TextLayoutOptions& options_;
  TextMeasurer& measurer_;
  std::vector<Line> lines_;
  TextBlock block_;
};

// `visible` counts code points as the text has them, carriage returns
// included, though those are not laid out.
std::vector<Glyph> Flatten(const std::vector<engine::TextRun>& runs, float scale, int visible) {
  std::vector<Glyph> glyphs;
  size_t count = 0;
  for (const engine::TextRun& run : runs) {
    const int size = std::max(1, static_cast<int>(std::lround(static_cast<float>(run.fontSize) * scale)));
    for (char32_t c : engine::Utf8::Decode(run.text)) {
      // A negative limit shows everything. With a limit of 3, "a\r\nb" spends it on the letter,
      // the carriage return and the newline, so b stays hidden.
      const bool shown = visible < 0 || count++ < static_cast<size_t>(visible);
      if (c != U'\r') glyphs.push_back({c, size, shown});
    }
  }
  return glyphs;
}

}  // namespace

TextBlock TextLayout::Lay(const std::vector<engine::TextRun>& runs, const TextLayoutOptions& options,
                          TextMeasurer& measurer) {
  // The scale of 1 leaves the runs' own sizes alone; the base size here only serves empty text.
  const std::vector<Glyph> glyphs = Flatten(runs, 1, options.visible);
  TextBlock block = Layouter(glyphs, options, measurer).Run();
  block.baseSize = options.baseSize;
  return block;
}

TextBlock TextLayout::Fit(const std::vector<engine::TextRun>& runs, const TextLayoutOptions& options, float height,
                          int minSize, TextMeasurer& measurer) {
  const int maxSize = std::max(1, options.baseSize);
  // A minimum above the base size is lowered to it, in which case the search below has nothing to
  // try.
  minSize = std::clamp(minSize, 1, maxSize);
  // Runs are scaled by the ratio to the base size, so mixed sizes keep their proportions: at 30 of
  // 40, a run of 20 becomes 15.
  auto layAt = [&](int size) {
    TextLayoutOptions scaled = options;
    scaled.baseSize = size;
    const std::vector<Glyph> glyphs =
        Flatten(runs, static_cast<float>(size) / static_cast<float>(maxSize), options.visible);
    TextBlock block = Layouter(glyphs, scaled, measurer).Run();
    block.baseSize = size;
    return block;
  };
  // A word cut between its letters reads wrong: a smaller size is better.
  auto fits = [&](const TextBlock& block) {
    return !block.brokeWords && block.height <= height + 0.5f && block.right - block.left <= options.width + 0.5f;
  };
  TextBlock best = layAt(maxSize);
  if (fits(best)) return best;
  // Binary search for the largest size that fits.
  int low = minSize, high = maxSize - 1;
  // The smallest size is the fallback and is returned even if it doesn't fit.
  best = layAt(minSize);
  while (low <= high) {
    // From 10 to 39 the first try is 24. A fit moves the search to 25 and up, a miss to 23 and
    // down, on the assumption that sizes below a fitting one fit too.
    const int mid = (low + high) / 2;
    TextBlock block = layAt(mid);
    if (fits(block)) {
      best = std::move(block);
      low = mid + 1;
    } else {
      high = mid - 1;
    }
  }
  return best;
}

}  // namespace sdl
