// How hard a level plays, estimated from what a player meets: the answer's
// length, the decoys left on the board, the letters shown filled, how common
// the answer's words are, and whether the riddle plays on words (a mark the
// content file has no key for, kept in a file of the checker's own). A
// category's estimates make its ramp; the checker warns where a ramp falls
// back and draws each language's ramps as a chart for authors.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace contentcheck {

// How common an English word is: the smallest word-list size (10 the most
// common, 95 the rarest) of the spell-checker word lists that holds it.
// Other languages have no such lists here: their words are not graded.
class Commonness {
 public:
  explicit Commonness(const std::string& folder = "/usr/share/dict/scowl");
  bool Ready() const { return !levels_.empty(); }
  // nullopt for a language without lists or a word in none of them.
  std::optional<int> Of(const std::string& language, const std::u32string& word) const;

 private:
  std::map<std::u32string, int> levels_;
};

// Levels whose riddle plays on words, by file name and category:
// {"Riddles.json": {"kitchen": [12, 30]}}.
class WordplayMarks {
 public:
  bool Read(const std::string& path, std::string* error);
  bool Marked(const std::string& file, const std::string& category, int level) const;

 private:
  std::map<std::string, std::map<std::string, std::set<int>>> marks_;
};

struct LevelFacts {
  int letters = 0;    // without spaces
  int decoys = 0;     // board tiles the answer does not use
  int prefilled = 0;  // answer cells shown filled when the level opens
  std::optional<int> commonness;
  bool wordplay = false;
};

// About 0 (a three-letter everyday word) to 10 (a long rare word in a riddle
// that misleads).
double Estimate(const LevelFacts& facts);

// Where a category's ramp falls back: the level at which the mean of the
// next `window` levels drops more than `step` below the highest mean before
// it, once per fall.
struct RampFall {
  int level = 0;        // the first easier level, from 1
  int windowStart = 0;  // the first level of the easier levels averaged (`after`)
  double before = 0, after = 0;
};
constexpr double kRampStep = 1.5;
constexpr int kRampWindow = 4;
std::vector<RampFall> RampFalls(const std::vector<double>& estimates, double step = kRampStep,
                                int window = kRampWindow);

struct CategoryRamp {
  std::string name, shownName;
  std::vector<double> estimates;
};

// One SVG of small charts, a category each, in the order given.
std::string RampChart(const std::string& title, const std::vector<CategoryRamp>& categories);

}  // namespace contentcheck
