// The content checker: reads content files (and the settings they play
// with) and reports, one line per finding, what would keep a level from
// playing (errors), what may mislead a player or flatten a ramp (warnings)
// and matters of style (notes). Every file is checked as the game reads it, with the same
// reader; the riddle's fit is measured on the puzzle screen the game builds
// at 540 x 960.
#pragma once

#include <string>
#include <vector>

namespace contentcheck {

enum class Tier { Error, Warning, Note };

struct Finding {
  Tier tier = Tier::Error;
  std::string check;  // a short name, as the allow list names it
  std::string file;   // the file's name, without folders
  std::string category;
  int level = 0;  // 0: the finding is about the file or the category
  std::string field;
  std::string message;

  // "Riddles.json: warning: kitchen #3 imageText: the answer "Kettle" appears in the riddle"
  std::string Line() const;
};

// A warning accepted on purpose, with its reason.
struct Allowed {
  std::string file, check, category;
  int level = 0;
  std::string reason;
};

struct Options {
  std::string settingsPath;  // the settings file: board size
  bool spelling = true;      // hunspell's dictionaries for the answers
  bool fit = true;           // measure each riddle on the puzzle screen
  bool rivals = true;        // look for rival answers in the thesaurus
  std::string wordplayPath;  // the levels marked as wordplay, for the difficulty estimate
  std::string chartDir;      // when set, an SVG of each language's ramps is written there
  std::vector<Allowed> allowed;
};

struct Report {
  std::vector<Finding> findings;  // in file, category and level order; allowed ones left out
  int files = 0, categories = 0, levels = 0, allowedCount = 0;
  std::vector<std::string> charts;  // the chart files written
  int Count(Tier tier) const;
  std::string Summary() const;
};

// "english" for "Riddles.json", "deutsch" for "Riddles.deutsch.json".
std::string LanguageOf(const std::string& path);

std::vector<Allowed> ReadAllowList(const std::string& path, std::string* error);

Report Check(const std::vector<std::string>& paths, const Options& options);

}  // namespace contentcheck
