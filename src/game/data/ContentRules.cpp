/*
 * Judges loaded content for playability and collects findings, leaving the data as it is. Judge
 * walks the file: JudgeFile looks at the two root lists, JudgeCategory compares a name with the
 * language, and JudgeLevel measures an answer against the board, using Words and AnswerRows.
 * Findings are appended to a vector the caller owns, so one scope can also be run by itself. The
 * rules do not call BoardTiles: a caller that wants the configured board puts its result into
 * RuleOptions.
 */
#include "game/data/ContentRules.h"

#include <fmt/format.h>
#include <utf8proc.h>

#include <array>
#include <cstdint>
#include <set>
#include <utility>

#include "engine/core/Utf8.h"
#include "game/data/GameSettings.h"

namespace game::content {
namespace {

constexpr int kMaxWords = 3;
constexpr int kMaxRows = 3;   // what the answer area holds above the board
constexpr int kRowCells = 9;  // a row opened by a word holds nine cells, the rows it overflows into ten
constexpr int kShippedBoardTiles = 12;

struct Prefix {
  const char* language;
  const char* prefix;
};
// A language missing here gets "?" from CategoryPrefix, and JudgeCategory then skips its name
// test, so a new language needs an entry before its names are judged.
constexpr std::array<Prefix, 3> kPrefixes = {{{"deutsch", "de-"}, {"francais", "fr-"}, {"espanol", "es-"}}};

// The range covers the letter categories and leaves out marks, so a combining accent stored as its
// own code point ends a word in Words.
bool IsLetter(char32_t c) {
  const utf8proc_category_t category = utf8proc_category(static_cast<utf8proc_int32_t>(c));
  return category >= UTF8PROC_CATEGORY_LU && category <= UTF8PROC_CATEGORY_LO;
}

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// The braces fill RuleFinding by position, so the order here has to follow the order of its
// fields.
void Add(std::vector<RuleFinding>& out, bool blocks, const char* check, const std::string& category, int level,
         const char* field, std::string message) {
  out.push_back({blocks, check, category, level, field, std::move(message)});
}

}  // namespace

int BoardTiles() {
  const nlohmann::json& section = GameSettings::Section("dataManager");
  const auto it = section.find("howMuchLettersOnBoard");
  // Fractions, zero, negatives and numbers from 1000 up give the shipped twelve. The range is
  // tested in 64 bits before the cast, so a huge number cannot shrink into a plausible int.
  if (it != section.end() && it->is_number_integer() && it->get<int64_t>() > 0 && it->get<int64_t>() < 1000)
    return static_cast<int>(it->get<int64_t>());
  return kShippedBoardTiles;
}

// An apostrophe or hyphen splits like a space: "Don't stop" gives don, t and stop, which
// JudgeLevel counts as three words.
std::vector<std::u32string> Words(std::u32string_view text) {
  std::vector<std::u32string> words;
  std::u32string word;
  for (char32_t c : text) {
    if (IsLetter(c) || IsDigit(c)) {
      word.push_back(engine::Utf8::ToLower(c));
    } else if (!word.empty()) {
      words.push_back(std::move(word));
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

// Three words share two rows; a word past nine cells runs into a row of ten more.
int AnswerRows(const std::vector<std::u32string>& words) {
  // Past nine cells the division comes to cells / 10: 10 to 19 cells give two rows, 20 to 29 give
  // three.
  auto rowsOf = [](size_t cells) {
    return cells <= kRowCells ? 1 : 1 + static_cast<int>((cells - kRowCells + 9) / 10);
  };
  std::vector<size_t> rows;
  // The first two words share a row while their letters and one gap fit in eight cells; otherwise
  // the second joins the third. Lengths 3, 4, 5 make rows of 7 and 5; lengths 4, 4, 5 make 4 and
  // 9. Words after the third are not counted, so JudgeLevel tests the word count first.
  if (words.size() >= 3) {
    const size_t a = words[0].size(), b = words[1].size(), c = words[2].size();
    if (a + b + 1 > 8)
      rows = {a, b + c};
    else
      rows = {a + b, c};
  } else {
    for (const auto& w : words) rows.push_back(w.size());
  }
  int total = 0;
  for (size_t cells : rows) total += rowsOf(cells);
  return total;
}

std::string CategoryPrefix(std::string_view language) {
  if (language == kFallbackLanguage) return "";
  for (const Prefix& entry : kPrefixes)
    if (language == entry.language) return entry.prefix;
  return "?";
}

void JudgeFile(const LocalizationData& data, const RuleOptions&, std::vector<RuleFinding>& out) {
  if (data.tasksData.empty()) Add(out, true, "categories", {}, 0, "tasksData", "the file has no categories");
  if (data.randomLetters.empty())
    Add(out, true, "randomLetters", {}, 0, "randomLetters", "there are no decoy letters for the board");
}

void JudgeCategory(const TasksDictionary& category, const RuleOptions& options, std::vector<RuleFinding>& out) {
  // Another language's file under this name would play its riddles here and
  // mix its progress keys with this language's.
  const std::string own = CategoryPrefix(options.language);
  if (own.empty()) {
    for (const Prefix& entry : kPrefixes)
      if (category.name.starts_with(entry.prefix))
        Add(out, true, "language", category.name, 0, "name",
            fmt::format("the name carries the prefix \"{}\" of {}: the file is not {} content", entry.prefix,
                        entry.language, options.language));
  } else if (own != "?" && !category.name.starts_with(own)) {
    Add(out, true, "language", category.name, 0, "name",
        fmt::format("the name lacks the prefix \"{}\" of {}: the file is not {} content", own, options.language,
                    options.language));
  }
  if (category.Levels.empty()) Add(out, true, "levels", category.name, 0, "Levels", "the category has no levels");
}

void JudgeLevel(const TasksDictionary& category, size_t index, const RuleOptions& options,
                std::vector<RuleFinding>& out) {
  const TaskExample& level = category.Levels[index];
  const int n = static_cast<int>(index) + 1;
  if (level.number != n)
    Add(out, false, "number", category.name, n, "number",
        fmt::format("the level is numbered {}, not {} (levels run 1 to n in order)", level.number, n));

  const std::u32string answer = engine::Utf8::Decode(level.rightAnswer);
  const std::vector<std::u32string> words = Words(answer);
  size_t letters = 0;
  for (const auto& w : words) letters += w.size();
  const std::string quoted = "\"" + level.rightAnswer + "\"";
  if (letters == 0) {
    Add(out, true, "answer", category.name, n, "rightAnswer", "the answer " + quoted + " has no letters");
    return;
  }
  const std::string tooLong =
      fmt::format("the answer {} is longer than the board ({} tiles) and the answer rows ({}) can show", quoted,
                  options.boardTiles, kMaxRows);
  // More letters than tiles: the board cannot hold the answer.
  const bool overBoard = static_cast<int>(letters) > options.boardTiles;
  // Whether the finding blocks follows the tiles alone: on twelve tiles, four words of two letters
  // are reported but do not block, while thirteen letters do. The row limit can decide by itself
  // only from twenty tiles up, where two ten-letter words take four rows.
  if (static_cast<int>(words.size()) > kMaxWords)
    Add(out, overBoard, "answer", category.name, n, "rightAnswer",
        fmt::format("the answer {} has {} words; at most {} are laid out", quoted, words.size(), kMaxWords));
  else if (overBoard || AnswerRows(words) > kMaxRows)
    Add(out, overBoard, "answer", category.name, n, "rightAnswer", tooLong);
  if (level.openRange && level.openRange->size() == 2) {
    // The range counts code points of the whole answer, spaces included. For "ab cd", five long,
    // [3, 2] fits and [4, 2] is reported.
    const int start = (*level.openRange)[0], count = (*level.openRange)[1];
    if (start < 0 || count < 0 || start + count > static_cast<int>(answer.size()))
      Add(out, false, "openRange", category.name, n, "openRange",
          fmt::format("the range [{}, {}] lies outside the answer {}", start, count, quoted));
  }
}

std::vector<RuleFinding> Judge(const LocalizationData& data, const RuleOptions& options) {
  std::vector<RuleFinding> out;
  JudgeFile(data, options, out);
  std::set<std::string> names;
  for (const TasksDictionary& category : data.tasksData) {
    if (!names.insert(category.name).second)
      Add(out, false, "duplicate-category", category.name, 0, "name", "the category name is used twice in this file");
    JudgeCategory(category, options, out);
    for (size_t i = 0; i < category.Levels.size(); ++i) JudgeLevel(category, i, options, out);
  }
  return out;
}

std::string Describe(const RuleFinding& finding) {
  std::string place = finding.category;
  if (finding.level > 0) place += " #" + std::to_string(finding.level);
  if (!finding.field.empty()) place += (place.empty() ? "" : " ") + finding.field;
  return place.empty() ? finding.message : place + ": " + finding.message;
}

}  // namespace game::content
