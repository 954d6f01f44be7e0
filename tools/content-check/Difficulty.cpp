/*
 * Rates a level's difficulty from 0 to 10 and finds where a run of levels turns easier than what
 * came before. Commonness loads graded word lists from a folder and WordplayMarks loads a JSON
 * file; both are filled first and then only looked up. Their answers fit two of the facts Estimate
 * weighs, a word's grade and its wordplay flag. RampFalls works on a category's estimates in level
 * order, and RampChart calls it again while drawing, so the dashed lines in the SVG follow the
 * same rule.
 */
#include "content-check/Difficulty.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Utf8.h"

namespace contentcheck {
namespace {

namespace fs = std::filesystem;

// Must stay in ascending order: the loader keeps the first grade it meets for a word. The ends, 10
// and 95, are also the ends of the scale in Estimate.
constexpr int kListSizes[] = {10, 20, 35, 40, 50, 55, 60, 70, 80, 95};
// The lists of each size that hold everyday English words and names.
constexpr const char* kListKinds[] = {"english-words", "british-words", "english-upper", "british-upper"};

std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

// A list that can't be opened yields no lines and is skipped without an error, so its words simply
// stay ungraded. Keys are stored in lower case, which is why Of lowers its word too.
Commonness::Commonness(const std::string& folder) {
  for (int size : kListSizes)
    for (const char* kind : kListKinds) {
      std::ifstream in(fs::path(folder) / fmt::format("{}.{}", kind, size));
      for (std::string line; std::getline(in, line);) {
        // Entries with an apostrophe, such as possessives, get no grade.
        if (line.empty() || line.find('\'') != std::string::npos) continue;
        levels_.emplace(engine::Utf8::ToLower(engine::Utf8::Decode(line)), size);  // the first, smallest size stays
      }
    }
}

std::optional<int> Commonness::Of(const std::string& language, const std::u32string& word) const {
  if (language != "english") return std::nullopt;
  const auto it = levels_.find(engine::Utf8::ToLower(word));
  if (it == levels_.end()) return std::nullopt;
  return it->second;
}

// Adds to the marks already held, but any failure clears them all, earlier reads included. A
// missing file or broken JSON doesn't throw: parse returns a discarded value, which fails the
// object test.
bool WordplayMarks::Read(const std::string& path, std::string* error) {
  std::ifstream in(path);
  const nlohmann::json marks = nlohmann::json::parse(in, nullptr, false);
  auto fail = [&] {
    if (error) *error = "the wordplay marks " + path + " are not {file: {category: [level, ...]}}";
    marks_.clear();
    return false;
  };
  if (!marks.is_object()) return fail();
  for (const auto& [file, categories] : marks.items()) {
    if (!categories.is_object()) return fail();
    for (const auto& [category, levels] : categories.items()) {
      if (!levels.is_array()) return fail();
      for (const nlohmann::json& level : levels) {
        if (!level.is_number_integer()) return fail();
        marks_[file][category].insert(level.get<int>());
      }
    }
  }
  return true;
}

bool WordplayMarks::Marked(const std::string& file, const std::string& category, int level) const {
  const auto f = marks_.find(file);
  if (f == marks_.end()) return false;
  const auto c = f->second.find(category);
  return c != f->second.end() && c->second.count(level) > 0;
}

// Example: 8 letters with 2 prefilled leave 6 to find, and the first 3 are free, giving 1.65. Six
// decoys add 1.2 * ln 3 = 1.32 and an ungraded word adds 1.18, so the level scores about 4.14, or
// 5.64 with wordplay.
double Estimate(const LevelFacts& facts) {
  // Letters still to find, each a little harder to place in a longer word.
  const int toFind = std::max(0, facts.letters - facts.prefilled);
  double score = 0.55 * std::max(0, toFind - 3);
  // Decoys slow the search, less for each one more.
  score += 1.2 * std::log1p(static_cast<double>(std::max(0, facts.decoys)) / 3.0);
  // A rare word is harder to think of; an ungraded word counts as middling.
  const int common = facts.commonness.value_or(50);
  score += 2.5 * std::clamp((common - 10) / 85.0, 0.0, 1.0);
  if (facts.wordplay) score += 1.5;
  return std::clamp(score, 0.0, 10.0);
}

std::vector<RampFall> RampFalls(const std::vector<double>& estimates, double step, int window) {
  std::vector<RampFall> falls;
  const int n = static_cast<int>(estimates.size());
  // Two full windows are needed for a comparison; this also keeps means[0] and the division below
  // valid.
  if (window <= 0 || n < 2 * window) return falls;
  std::vector<double> means;  // means[i]: levels i+1 .. i+window
  for (int i = 0; i + window <= n; ++i) {
    double sum = 0;
    for (int j = i; j < i + window; ++j) sum += estimates[static_cast<size_t>(j)];
    means.push_back(sum / window);
  }
  // Only ever rises, so a later run is measured against the hardest earlier window, not the latest
  // one.
  double highest = means[0];
  bool falling = false;
  for (size_t i = 1; i < means.size(); ++i) {
    // Compared with the window that ends where this one starts, so a fall
    // is seen once the whole easier run is under way.
    const size_t before = i >= static_cast<size_t>(window) ? i - static_cast<size_t>(window) : 0;
    highest = std::max(highest, means[before]);
    // With window 2 and step 1, estimates 4 4 4 4 1 1 give means 4 4 4 2.5 1. The mean 2.5 is
    // below 3, the scan moves past the fourth level, and one fall is reported at level 5.
    if (means[i] < highest - step) {
      if (!falling) {
        // The fall is where the first easier level of the window stands.
        size_t at = i;
        while (at + 1 < i + static_cast<size_t>(window) && estimates[at] >= highest - step) ++at;
        // The level found may lie too near the end to start a full window, so the last window
        // stands in.
        const size_t from = std::min(at, means.size() - 1);
        falls.push_back({static_cast<int>(at) + 1, static_cast<int>(from) + 1, highest, means[from]});
      }
      falling = true;
    } else if (means[i] >= highest - step / 2) {
      // A new fall can be reported only after the mean climbs back to within half a step of the
      // peak; between the two limits the state holds, so one dip isn't reported twice.
      falling = false;
    }
  }
  return falls;
}

std::string RampChart(const std::string& title, const std::vector<CategoryRamp>& categories) {
  constexpr int kColumns = 5, kCellW = 220, kCellH = 130, kPad = 14, kTop = 48;
  // Rounds up: 11 categories take 3 rows.
  const int rows = (static_cast<int>(categories.size()) + kColumns - 1) / kColumns;
  const int width = kColumns * kCellW, height = kTop + rows * kCellH + kPad;
  std::string svg = fmt::format(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" viewBox=\"0 0 {0} {1}\" "
      "font-family=\"DejaVu Sans, sans-serif\">\n<rect width=\"100%\" height=\"100%\" fill=\"#FBF8F1\"/>\n"
      "<text x=\"{2}\" y=\"30\" font-size=\"20\" font-weight=\"bold\" fill=\"#2D2A32\">{3}</text>\n",
      width, height, kPad, Escape(title));
  for (size_t i = 0; i < categories.size(); ++i) {
    const CategoryRamp& ramp = categories[i];
    const int x0 = static_cast<int>(i % kColumns) * kCellW + kPad;
    const int y0 = kTop + static_cast<int>(i / kColumns) * kCellH;
    const int plotW = kCellW - 2 * kPad, plotH = kCellH - 44;
    const int top = y0 + 24;
    svg += fmt::format("<g>\n<text x=\"{}\" y=\"{}\" font-size=\"12\" fill=\"#2D2A32\">{} ({})</text>\n", x0, y0 + 14,
                       Escape(ramp.shownName), ramp.estimates.size());
    svg += fmt::format("<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"#FFFFFF\" stroke=\"#D9D2C3\"/>\n", x0,
                       top, plotW, plotH);
    for (int mark : {5}) {
      const double y = top + plotH - plotH * mark / 10.0;
      svg += fmt::format("<line x1=\"{}\" y1=\"{:.1f}\" x2=\"{}\" y2=\"{:.1f}\" stroke=\"#EEE8DC\"/>\n", x0, y,
                         x0 + plotW, y);
    }
    const size_t n = ramp.estimates.size();
    std::string points;
    for (size_t j = 0; j < n; ++j) {
      // A single level is centred, which avoids dividing by zero.
      const double x = x0 + (n > 1 ? plotW * static_cast<double>(j) / static_cast<double>(n - 1) : plotW / 2.0);
      // SVG's y grows downward, so the height is subtracted and harder levels plot higher.
      const double y = top + plotH - plotH * ramp.estimates[j] / 10.0;
      points += fmt::format("{:.1f},{:.1f} ", x, y);
    }
    svg += fmt::format("<polyline points=\"{}\" fill=\"none\" stroke=\"#3A7CA5\" stroke-width=\"1.5\"/>\n", points);
    for (const RampFall& fall : RampFalls(ramp.estimates)) {
      const double x =
          x0 + (n > 1 ? plotW * static_cast<double>(fall.level - 1) / static_cast<double>(n - 1) : plotW / 2.0);
      svg += fmt::format(
          "<line x1=\"{0:.1f}\" y1=\"{1}\" x2=\"{0:.1f}\" y2=\"{2}\" stroke=\"#D1495B\" "
          "stroke-dasharray=\"3 2\"/>\n",
          x, top, top + plotH);
    }
    svg += fmt::format("<text x=\"{}\" y=\"{}\" font-size=\"10\" fill=\"#6B6470\">1</text>\n", x0, top + plotH + 12);
    svg += fmt::format("<text x=\"{}\" y=\"{}\" font-size=\"10\" fill=\"#6B6470\" text-anchor=\"end\">{}</text>\n",
                       x0 + plotW, top + plotH + 12, n);
    svg += "</g>\n";
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace contentcheck
