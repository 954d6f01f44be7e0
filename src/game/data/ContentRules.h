// What makes content playable, judged on what the reader read. The content
// checker reports every finding as an error; the content refresh drops a
// download with a finding that leaves the game nothing to play (`blocks`)
// and only logs the others, so one set of rules decides for both.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/data/ContentFiles.h"
#include "game/data/LocalizationData.h"

namespace game::content {

struct RuleFinding {
  bool blocks = false;  // the game cannot play the file
  std::string check;    // a short name, as the checker's allow list names it
  std::string category;
  int level = 0;  // 0: about the file or the category
  std::string field;
  std::string message;
};

struct RuleOptions {
  std::string language = kFallbackLanguage;  // whose file it is meant to be
  int boardTiles = 12;
};

// The board size the settings give, else the shipped default.
int BoardTiles();

// The words of an answer or a riddle: runs of letters and digits, lower-cased.
std::vector<std::u32string> Words(std::u32string_view text);
// Rows of answer cells the puzzle screen lays out for those words.
int AnswerRows(const std::vector<std::u32string>& words);

// Every language but english names its categories with its prefix
// ("de-kueche"): "" for english, the prefix for a known language, and
// nothing to go by ("?") for another.
std::string CategoryPrefix(std::string_view language);

// The rules by scope, in the order a file is read.
void JudgeFile(const LocalizationData& data, const RuleOptions& options, std::vector<RuleFinding>& out);
void JudgeCategory(const TasksDictionary& category, const RuleOptions& options, std::vector<RuleFinding>& out);
void JudgeLevel(const TasksDictionary& category, size_t index, const RuleOptions& options,
                std::vector<RuleFinding>& out);
// All of them over a whole file, a category name used twice included.
std::vector<RuleFinding> Judge(const LocalizationData& data, const RuleOptions& options);

// "kitchen #3 rightAnswer: the answer ..." for the log.
std::string Describe(const RuleFinding& finding);

}  // namespace game::content
