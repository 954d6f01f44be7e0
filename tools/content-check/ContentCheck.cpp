// Map of this file:
//   Speller        hunspell in its dictionary's encoding (British English first)
//   RiddleBox      the riddle's box on the puzzle screen at 540 x 960, for the fit
//   Checker        File: the rules, names and thumbnails; Level: font, duplicates,
//                  spelling, giveaways, fit, difficulty and rivals; Chart: the ramps
//   Report, allow list and the language of a file's name
#include "content-check/ContentCheck.h"

#include <fmt/format.h>
#include <utf8proc.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <hunspell.hxx>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <tuple>

#include "backend/headless/Harness.h"
#include "backend/sdl/TextPainter.h"
#include "content-check/Difficulty.h"
#include "content-check/Rivals.h"
#include "engine/core/Object.h"
#include "engine/core/Utf8.h"
#include "engine/io/FileSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/ContentFiles.h"
#include "game/data/ContentReader.h"
#include "game/data/ContentRules.h"
#include "game/data/DataManager.h"
#include "game/scenes/GameScenes.h"

namespace contentcheck {
namespace {

namespace fs = std::filesystem;

// In characters; a riddle of exactly 40 is not noted.
constexpr size_t kShortRiddle = 40;
// An answer of 12 letters on 14 tiles leaves 2 decoys and is warned about; 11 letters leave 3 and
// pass.
constexpr int kFewestDecoys = 3;
// A rival spelled on this share of boards is a real doubt.
constexpr double kRivalShare = 0.05;
// Boards drawn for one rival. With a share of 0.05 the warning starts at 20 boards out of 400.
constexpr int kRivalDraws = 400;
// Rivals are everyday words: in English, on the spell-checker lists up to this size.
constexpr int kRivalCommonness = 60;

// The game's English is British; a compound the British list lacks
// ("seesaw") is still a word when the American one has it.
const std::map<std::string, std::string> kDictionaries = {
    {"english", "en_GB"}, {"deutsch", "de_DE"}, {"francais", "fr_FR"}, {"espanol", "es_ES"}};
// Keyed by dictionary, not by language. en_US has no entry of its own, which ends the chain of
// spellers after one step.
const std::map<std::string, std::string> kAlsoDictionaries = {{"en_GB", "en_US"}};

// Relies on utf8proc numbering its five letter categories, from upper case to other letters, in
// one unbroken run.
bool IsLetter(char32_t c) {
  const utf8proc_category_t category = utf8proc_category(static_cast<utf8proc_int32_t>(c));
  return category >= UTF8PROC_CATEGORY_LU && category <= UTF8PROC_CATEGORY_LO;
}

// Plain digits 0 to 9; digits of other scripts do not count.
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// The splitting is the game's own, so the checks here see the same words as the rules do.
std::vector<std::u32string> Words(const std::u32string& text) { return game::content::Words(text); }

// Hunspell reads words in its dictionary's own encoding.
class Speller {
 public:
  explicit Speller(const std::string& dictionary) {
    const std::string base = "/usr/share/hunspell/" + dictionary;
    // With either file missing the speller stays empty and Ready tells so. The second dictionary
    // is not opened in that case.
    if (!fs::exists(base + ".aff") || !fs::exists(base + ".dic")) return;
    hunspell_ = std::make_unique<Hunspell>((base + ".aff").c_str(), (base + ".dic").c_str());
    encoding_ = hunspell_->get_dict_encoding();
    if (const auto also = kAlsoDictionaries.find(dictionary); also != kAlsoDictionaries.end())
      also_ = std::make_unique<Speller>(also->second);
  }
  bool Ready() const { return hunspell_ != nullptr; }
  // Call it only when Ready is true, as hunspell_ is used without a test. A word that cannot be
  // converted to this dictionary's encoding still gets its chance with the second one, which is
  // handed the UTF-8 text and converts it for itself.
  bool Knows(const std::string& utf8) {
    std::optional<std::string> word = Convert(utf8);
    if (word && hunspell_->spell(*word)) return true;
    return also_ && also_->Ready() && also_->Knows(utf8);
  }

 private:
  std::optional<std::string> Convert(const std::string& utf8) const {
    return ConvertEncoding(utf8, "UTF-8", encoding_);
  }

  std::unique_ptr<Hunspell> hunspell_;
  std::unique_ptr<Speller> also_;
  std::string encoding_;
};

// The riddle's box on the puzzle screen at 540 x 960, and a text drawn
// as the riddle is (each riddle is measured in it in turn).
struct RiddleBox {
  // Empty while the game is still running; MeasureRiddleBox fills it in at the end.
  std::unique_ptr<engine::Text> text;
  // Width and height are in screen pixels. The scale is screen pixels for one canvas unit.
  float width = 0, height = 0, scale = 1;
};

// Starts the real game without a window, opens a puzzle and reads the size and text settings of
// the object named TaskText. The fit check thus follows the scene's layout instead of a copy of
// its numbers. Without such an object there is no result, and the checker leaves the fit out.
std::optional<RiddleBox> MeasureRiddleBox() {
  std::optional<RiddleBox> box;
  engine::Text style;  // the riddle's text settings, copied out of the run
  {
    headless::HarnessOptions options;
    options.registerScenes = game::RegisterGameScenes;
    options.captureLog = false;
    headless::Harness harness(options);
    harness.Backend().SetScreenSize(540, 960);
    // The smallest content that can open a puzzle: one category with one level. It goes into the
    // harness's data folder before the first scene loads.
    const nlohmann::json content = {
        {"randomLetters", {"a", "b", "c", "d", "e"}},
        {"tasksData",
         {{{"name", "box"}, {"Levels", {{{"number", 1}, {"rightAnswer", "cat"}, {"imageText", "A riddle"}}}}}}}};
    engine::FileSystem::WriteAllText(engine::FileSystem::Combine(harness.DataDir(), "Riddles.json"), content.dump());
    harness.LoadScene("StartMenu");
    harness.Step();
    // The category is chosen before GameScene loads, and its name must match the one in the
    // content above.
    if (game::DataManager* hub = game::DataManager::Instance()) hub->currentDir = "box";
    harness.LoadScene("GameScene");
    harness.Step(2);
    for (engine::Text* text : engine::Object::FindObjectsOfType<engine::Text>()) {
      if (text->Owner()->Name() != "TaskText") continue;
      const auto* rect = dynamic_cast<const engine::RectTransform*>(text->Owner()->GetTransform());
      if (!rect) break;
      const engine::Rect screen = rect->ScreenRect();
      const engine::Rect canvas = rect->CanvasRect();
      // The values are copied one by one because the scene's text does not outlive the harness.
      style.fontSize = text->fontSize;
      style.minSize = text->minSize;
      style.weight = text->weight;
      style.alignment = text->alignment;
      style.wrap = text->wrap;
      style.bestFit = text->bestFit;
      style.lineSpacing = text->lineSpacing;
      // A box 270 pixels wide that measures 540 units on the canvas gives a scale of 0.5. A canvas
      // width of zero falls back to 1 and avoids the division.
      box = RiddleBox{nullptr, screen.width, screen.height, canvas.width > 0 ? screen.width / canvas.width : 1};
      break;
    }
  }
  if (!box) return std::nullopt;
  // Made once the run is over: a measuring text of no scene, which no run
  // may leave behind.
  box->text = std::make_unique<engine::Text>();
  box->text->fontSize = style.fontSize;
  box->text->minSize = style.minSize;
  box->text->weight = style.weight;
  box->text->alignment = style.alignment;
  box->text->wrap = style.wrap;
  box->text->bestFit = style.bestFit;
  box->text->lineSpacing = style.lineSpacing;
  return box;
}

// Checks the files of one run and writes into the report it was given. File loads a file and sets
// the name, language, decoy pool and rules that the other methods then read, so Level and its
// helpers work only from within File. Category names, dictionaries and thesauri are kept from file
// to file, which is how a name used in two files is noticed and a dictionary is loaded once.
class Checker {
 public:
  Checker(const Options& options, Report& report) : options_(options), report_(report) {
    std::ifstream settings(options.settingsPath);
    // Parsing does not throw: a missing or broken settings file gives no object, and the board
    // keeps its default of 12 tiles.
    const nlohmann::json parsed = nlohmann::json::parse(settings, nullptr, false);
    if (parsed.is_object() && parsed.contains("dataManager") &&
        parsed["dataManager"].value("howMuchLettersOnBoard", nlohmann::json()).is_number_integer())
      boardTiles_ = parsed["dataManager"]["howMuchLettersOnBoard"].get<int>();
    // Done once here, since it starts a whole game; all riddles are then measured in the same box.
    if (options.fit) box_ = MeasureRiddleBox();
    // The wordplay list is optional. A path that leads nowhere is passed over, while a file that
    // is there but cannot be read as a list is an error.
    if (!options.wordplayPath.empty() && engine::FileSystem::Exists(options.wordplayPath)) {
      std::string error;
      if (!wordplay_.Read(options.wordplayPath, &error)) Add(Tier::Error, "wordplay", {}, 0, {}, error);
    }
  }

  void File(const std::string& path) {
    file_ = fs::path(path).filename().string();
    language_ = LanguageOf(path);
    ++report_.files;
    game::ContentReader::FileResult read = game::ContentReader::ReadFile(path);
    // Without data there is nothing to judge, so the file gives one error and the run goes on with
    // the next.
    if (!read.data) {
      Add(Tier::Error, "file", {}, 0, {}, read.unreadable ? "the file cannot be read" : read.error);
      return;
    }
    // What the reader merely warns about counts as an error here.
    for (const std::string& warning : read.warnings) Add(Tier::Error, "value", {}, 0, {}, warning);
    // Must be set before the levels are checked: the rival check draws its boards from this pool.
    pool_ = read.data->randomLetters;
    std::vector<CategoryRamp> ramps;
    rules_.language = language_;
    rules_.boardTiles = boardTiles_;
    std::vector<game::content::RuleFinding> found;
    // Rule findings are gathered in `found` and passed to Add, which empties the list, so the same
    // list can be used again for the categories.
    game::content::JudgeFile(*read.data, rules_, found);
    Add(found);
    std::set<std::string> namesHere;
    std::map<std::u32string, std::string> answers;  // the first place each answer is used
    for (const game::TasksDictionary& category : read.data->tasksData) {
      ++report_.categories;
      // A repeat inside this file is tested first, and the else keeps it from being reported a
      // second time as a clash with another file. For a name shared between files, everyName_
      // holds the file that had it first, and that is the one the message gives.
      if (!namesHere.insert(category.name).second)
        Add(Tier::Error, "duplicate-category", category.name, 0, "name",
            "the category name is used twice in this file");
      else if (auto [it, fresh] = everyName_.emplace(category.name, file_); !fresh)
        Add(Tier::Error, "duplicate-category", category.name, 0, "name",
            "the category name is used in " + it->second + " too");
      if (!Thumbnail(category.name))
        Add(Tier::Warning, "thumbnail", category.name, 0, "name", "there is no thumbnail Thumbnail/" + category.name);
      game::content::JudgeCategory(category, rules_, found);
      Add(found);
      Font(category.name, 0, "localizedName", category.localizedName, engine::FontWeight::Black);
      CheckOpenings(category);
      CategoryRamp& ramp = ramps.emplace_back(CategoryRamp{category.name, category.localizedName, {}});
      // Estimates are stored in level order, also for levels that cannot be judged, so that place
      // i stands for level i + 1 in the ramp and in the chart.
      for (size_t i = 0; i < category.Levels.size(); ++i) ramp.estimates.push_back(Level(category, i, answers));
      for (const RampFall& fall : RampFalls(ramp.estimates))
        Add(Tier::Warning, "ramp", category.name, fall.level, {},
            fmt::format("the ramp falls back here: levels {} to {} average {:.1f}, down from {:.1f} before",
                        fall.windowStart, fall.windowStart + kRampWindow - 1, fall.after, fall.before));
    }
    // Comes last because the chart needs the ramps of the whole file.
    if (!options_.chartDir.empty()) Chart(ramps);
  }

 private:
  void Add(Tier tier, std::string check, std::string category, int level, std::string field, std::string message) {
    // An allow-list entry must agree in file, check, category and level. It covers each finding
    // that shares those four, so one spelling entry for a level accepts two unknown words in its
    // answer. Errors cannot be allowed.
    for (const Allowed& allowed : options_.allowed)
      if (allowed.file == file_ && allowed.check == check && allowed.category == category && allowed.level == level &&
          tier != Tier::Error) {
        ++report_.allowedCount;
        return;
      }
    report_.findings.push_back(
        {tier, std::move(check), file_, std::move(category), level, std::move(field), std::move(message)});
  }

  // The rules the game plays by: each finding is an error here.
  void Add(std::vector<game::content::RuleFinding>& found) {
    for (game::content::RuleFinding& f : found)
      Add(Tier::Error, std::move(f.check), std::move(f.category), f.level, std::move(f.field), std::move(f.message));
    // The strings have been moved out. Clearing keeps the emptied findings from being added again
    // when the caller reuses the list.
    found.clear();
  }

  // One picture in either format is enough.
  bool Thumbnail(const std::string& name) const {
    const std::string folder = engine::FileSystem::Combine(engine::FileSystem::AssetsPath(), "Resources/Thumbnail");
    return std::any_of(std::begin(kPictureTypes), std::end(kPictureTypes), [&](const char* type) {
      return engine::FileSystem::Exists(engine::FileSystem::Combine(folder, name + type));
    });
  }

  void Font(const std::string& category, int level, const std::string& field, const std::string& text,
            engine::FontWeight weight) {
    std::u32string missing;
    for (char32_t c : engine::Utf8::Decode(text)) {
      // Blanks and line breaks need no glyph, so they are not asked of the font.
      if (c == U' ' || c == U'\u00A0' || c == U'\n') continue;
      // A letter is listed once however often it occurs: a riddle with the same missing sign twice
      // names it one time.
      if (!painter_.CanDraw(c, weight) && missing.find(c) == std::u32string::npos) missing.push_back(c);
    }
    if (!missing.empty())
      Add(Tier::Error, "font", category, level, field,
          "letters the font cannot draw: " + engine::Utf8::Encode(missing));
  }

  void CheckOpenings(const game::TasksDictionary& category) {
    // Counts the first word of each riddle; levels without a riddle or without words are left out
    // of the count.
    std::map<std::u32string, int> openings;
    for (const game::TaskExample& level : category.Levels)
      if (level.imageText)
        if (const auto words = Words(engine::Utf8::Decode(*level.imageText)); !words.empty()) ++openings[words[0]];
    // The note needs at least six levels and more than a third of them opening alike. Multiplying
    // by three avoids fractions: of 9 levels, 3 give 9, which is not above 9, while 4 give 12 and
    // are noted.
    for (const auto& [word, count] : openings)
      if (category.Levels.size() >= 6 && count * 3 > static_cast<int>(category.Levels.size()))
        Add(Tier::Note, "openings", category.name, 0, "imageText",
            fmt::format("{} of {} riddles open with \"{}\"", count, category.Levels.size(),
                        engine::Utf8::Encode(word)));
  }

  // Checks one level and returns its difficulty estimate.
  double Level(const game::TasksDictionary& category, size_t index, std::map<std::u32string, std::string>& answers) {
    const game::TaskExample& level = category.Levels[index];
    // The level's place in the list, not the number written in the file, so a wrongly numbered
    // level is still reported where it stands.
    const int n = static_cast<int>(index) + 1;
    ++report_.levels;
    std::vector<game::content::RuleFinding> found;
    game::content::JudgeLevel(category, index, rules_, found);
    Add(found);

    const std::u32string answer = engine::Utf8::Decode(level.rightAnswer);
    const std::vector<std::u32string> words = Words(answer);
    size_t letters = 0;
    for (const auto& w : words) letters += w.size();
    const std::string quoted = "\"" + level.rightAnswer + "\"";
    // The rules have already reported an answer without letters. The checks below need letters, so
    // the level leaves with an estimate of 0.
    if (letters == 0) return 0;
    const double estimate = Difficulty(category.name, n, level, words, static_cast<int>(letters));
    if (options_.rivals) Rivals(category.name, n, level, words);
    // The answer is tested in capitals, which finds a letter whose capital form the font lacks.
    Font(category.name, n, "rightAnswer", engine::Utf8::ToUpper(level.rightAnswer), engine::FontWeight::Black);

    std::u32string key;
    // The blank after each word keeps the borders between words in the key, so "car pet" and
    // "carpet" are different answers.
    for (const auto& w : words) key += w + U' ';
    // The first place to use an answer stays in the map, so a third use points back to the first
    // and not to the second.
    if (auto [it, fresh] = answers.emplace(key, fmt::format("{} #{}", category.name, n)); !fresh)
      Add(Tier::Warning, "duplicate-answer", category.name, n, "rightAnswer",
          "the answer " + quoted + " is also the answer of " + it->second);

    if (options_.spelling) Spelling(category.name, n, words, level.rightAnswer);

    if (!level.imageText) return estimate;
    const std::string& riddle = *level.imageText;
    // Tested in the weight the puzzle screen uses, or in the regular one when the box was not
    // measured.
    Font(category.name, n, "imageText", riddle, box_ ? box_->text->weight : engine::FontWeight::Regular);
    const std::vector<std::u32string> told = Words(engine::Utf8::Decode(riddle));
    for (const auto& word : words) {
      // Words of one or two letters and plain numbers turn up in riddles by chance, so they do not
      // count as giving the answer away.
      if (word.size() < 3 || std::all_of(word.begin(), word.end(), IsDigit)) continue;
      const bool shown = std::any_of(told.begin(), told.end(), [&](const std::u32string& t) {
        // The word itself, its plural, or (for longer words) a word built on it.
        if (t == word || t == word + U"s" || t == word + U"es") return true;
        // "time" is given away by "timer", but "cat" is not by "catch", because a word of three
        // letters is too short for this test.
        return word.size() >= 4 && t.size() > word.size() && t.compare(0, word.size(), word) == 0;
      });
      if (shown)
        Add(Tier::Warning, "answer-in-riddle", category.name, n, "imageText",
            "the riddle gives away \"" + engine::Utf8::Encode(word) + "\" of the answer " + quoted);
    }
    // Counts characters and not bytes, so accented letters do not make a riddle look longer.
    if (engine::Utf8::Length(riddle) < kShortRiddle)
      Add(Tier::Note, "short-riddle", category.name, n, "imageText",
          fmt::format("the riddle is very short ({} characters)", engine::Utf8::Length(riddle)));
    if (box_) {
      box_->text->text = riddle;
      const sdl::TextBlock block = painter_.Measure(*box_->text, box_->width, box_->height, box_->scale);
      // Half a pixel of tolerance keeps rounding in the measured height from raising a warning.
      if (block.height > box_->height + 0.5f)
        Add(Tier::Warning, "fit", category.name, n, "imageText",
            "the riddle does not fit the card at 540x960 even at its smallest size");
    }
    return estimate;
  }

  double Difficulty(const std::string& category, int n, const game::TaskExample& level,
                    const std::vector<std::u32string>& words, int letters) {
    LevelFacts facts;
    facts.letters = letters;
    // Zero when the answer is longer than the board, as a negative number of decoys would mean
    // nothing to the estimate.
    facts.decoys = std::max(0, boardTiles_ - letters);
    // The second number of the range is taken as the count of letters given at the start. A range
    // that is not a pair is ignored here.
    if (level.openRange && level.openRange->size() == 2) facts.prefilled = std::max(0, (*level.openRange)[1]);
    for (const auto& word : words) {
      if (std::all_of(word.begin(), word.end(), IsDigit)) continue;
      // The rarest word decides; a word on no list is graded as the rarest.
      const std::optional<int> common = Common().Of(language_, word);
      // Other languages have no graded lists, so an unknown word there says nothing and the
      // commonness stays unset.
      if (!common && language_ != "english") continue;
      // With words graded 10 and 70 the answer counts as 70. An English word on no list counts as
      // 95.
      facts.commonness = std::max(facts.commonness.value_or(0), common.value_or(95));
    }
    // Whether an answer rests on wordplay cannot be seen from its letters; it is looked up by
    // file, category and level in the marks read at the start.
    facts.wordplay = wordplay_.Marked(file_, category, n);
    // An answer longer than the board is an error of its own.
    if (facts.decoys < kFewestDecoys && letters <= boardTiles_)
      Add(Tier::Warning, "few-decoys", category, n, "rightAnswer",
          fmt::format("the board of {} tiles leaves {} decoys beside the answer's {} letters (at least {} make a "
                      "puzzle)",
                      boardTiles_, facts.decoys, letters, kFewestDecoys));
    return Estimate(facts);
  }

  // A synonym with the answer's letters per word that the board spells.
  void Rivals(const std::string& category, int n, const game::TaskExample& level,
              const std::vector<std::u32string>& words) {
    const std::string& answer = level.rightAnswer;
    // A number's synonyms are numerals, never on a board of digits.
    if (std::all_of(words.begin(), words.end(),
                    [](const std::u32string& w) { return std::all_of(w.begin(), w.end(), IsDigit); }))
      return;
    auto& thesaurus = thesauri_[language_];
    // Made at the first level that needs it and kept even if it is not ready, so a missing
    // thesaurus is looked for once for each language.
    if (!thesaurus) thesaurus = std::make_unique<Thesaurus>(language_);
    if (!thesaurus->Ready()) return;
    std::u32string answerLetters;
    for (const auto& w : words) answerLetters += w;
    for (const std::string& synonym : thesaurus->Synonyms(answer)) {
      const std::vector<std::u32string> rival = Words(engine::Utf8::Decode(synonym));
      // The answer itself can be among its synonyms and is passed over, as is one with another
      // number of words.
      if (rival.size() != words.size() || rival == words) continue;
      bool sameCounts = true;
      // Compared word by word: "fiddle" fits "violin" with six letters each, while a synonym of
      // five letters could not fill the same row of tiles.
      for (size_t i = 0; i < rival.size(); ++i) sameCounts = sameCounts && rival[i].size() == words[i].size();
      // A rival must be a word players know, and the thesaurus must link the two in both
      // directions, which leaves out loose one-way matches.
      if (!sameCounts || !Everyday(rival) || !thesaurus->Mutual(answer, synonym)) continue;
      // The riddle's key words must fit the rival too; a rival the riddle
      // names outright is what the answer is said to be like, not the answer.
      const std::set<std::u32string> related = thesaurus->Related(synonym);
      const std::vector<std::u32string> told = Words(engine::Utf8::Decode(level.imageText.value_or("")));
      if (rival.size() == 1 && std::find(told.begin(), told.end(), rival[0]) != told.end()) continue;
      // At least one word of the riddle has to be related to the rival. A level without a riddle
      // has no words to match and so gets no rival warning.
      if (std::none_of(told.begin(), told.end(), [&](const std::u32string& w) { return related.count(w) > 0; }))
        continue;
      std::u32string rivalLetters;
      for (const auto& w : rival) rivalLetters += w;
      // Each level draws its own boards, so one level's result never moves with another's.
      std::mt19937 random(
          static_cast<uint32_t>(std::hash<std::string>{}(fmt::format("{}#{}:{}", category, n, synonym))));
      // Spaces are gone from both letter rows by now: what counts is whether the tiles hold the
      // rival's letters, not where its words end.
      const double share = BoardShare(answerLetters, rivalLetters, pool_, boardTiles_, kRivalDraws, random);
      if (share >= kRivalShare)
        Add(Tier::Warning, "rival-answer", category, n, "rightAnswer",
            fmt::format("\"{}\" fits the riddle as well and the board spells it on {:.0f}% of boards", synonym,
                        share * 100));
    }
  }

  // Read once a run: the lists are large.
  static const Commonness& Common() {
    static const Commonness lists;
    return lists;
  }

  // English words are judged by the graded lists. For other languages a spelling dictionary stands
  // in, and where it is not installed no word passes, so no rivals are reported.
  bool Everyday(const std::vector<std::u32string>& words) {
    for (const auto& word : words) {
      if (language_ == "english") {
        const std::optional<int> common = Common().Of(language_, word);
        if (!common || *common > kRivalCommonness) return false;
        continue;
      }
      auto& speller = spellers_[language_];
      const auto dictionary = kDictionaries.find(language_);
      if (!speller && dictionary != kDictionaries.end()) speller = std::make_unique<Speller>(dictionary->second);
      if (!speller || !speller->Ready()) return false;
      const std::string lower = engine::Utf8::Encode(word);
      std::u32string capital = word;
      // Tried with a capital as well because German nouns are in the dictionary in that form:
      // "wasser" fails where "Wasser" is known.
      if (!capital.empty()) capital[0] = engine::Utf8::ToUpper(capital[0]);
      if (!speller->Knows(lower) && !speller->Knows(engine::Utf8::Encode(capital))) return false;
    }
    return true;
  }

  void Chart(const std::vector<CategoryRamp>& ramps) {
    // The result is not looked at: if the folder could not be made, writing the chart fails just
    // after and that is reported.
    std::error_code ignored;
    fs::create_directories(options_.chartDir, ignored);
    const std::string path = (fs::path(options_.chartDir) / (language_ + ".svg")).string();
    const std::string title = fmt::format("{}: difficulty by level, each category (0 to 10; dashes: a fall)", file_);
    if (engine::FileSystem::WriteAllText(path, RampChart(title, ramps)))
      report_.charts.push_back(path);
    else
      Add(Tier::Error, "chart", {}, 0, {}, "the chart " + path + " cannot be written");
  }

  void Spelling(const std::string& category, int n, const std::vector<std::u32string>& words,
                const std::string& answer) {
    const auto dictionary = kDictionaries.find(language_);
    // A language without an entry in the table is not checked for spelling, and no warning is
    // given.
    if (dictionary == kDictionaries.end()) return;
    auto& speller = spellers_[language_];
    if (!speller) speller = std::make_unique<Speller>(dictionary->second);
    if (!speller->Ready()) {
      // The warning about a missing dictionary appears once for a language, however many levels
      // ask for it.
      if (warnedDictionary_.insert(language_).second)
        Add(Tier::Warning, "spelling", {}, 0, {}, "no " + dictionary->second + " dictionary to check the answers with");
      return;
    }
    // Each word as the answer writes it, capitals included.
    std::u32string original = engine::Utf8::Decode(answer);
    // Position in the answer as written. Each word moves it on, so a word that occurs twice is
    // taken from its own place.
    size_t at = 0;
    for (const auto& lower : words) {
      // A number is passed over without moving the position; the loop below steps across its
      // digits, as they are not letters.
      if (std::all_of(lower.begin(), lower.end(), IsDigit)) continue;
      while (at < original.size() && !IsLetter(original[at])) ++at;
      // For "Egg timer" the first word takes 3 letters from 0; the position then skips the blank
      // at 3 and takes 5 letters from 4. The lower-case word supplies just the length here.
      const std::string written = engine::Utf8::Encode(std::u32string_view(original).substr(at, lower.size()));
      at += lower.size();
      if (!speller->Knows(written))
        Add(Tier::Warning, "spelling", category, n, "rightAnswer",
            "the " + dictionary->second + " dictionary does not know \"" + written + "\"");
    }
  }

  static constexpr const char* kPictureTypes[] = {".svg", ".png"};

  // Options and report are held by reference, so both must outlive the checker.
  const Options& options_;
  Report& report_;
  // The board size used when the settings give no whole number for it.
  int boardTiles_ = 12;
  game::content::RuleOptions rules_;
  std::optional<RiddleBox> box_;
  // Made without a renderer: the checker asks which letters can be drawn and how large a text is,
  // but draws nothing.
  sdl::TextPainter painter_{nullptr};
  std::string file_, language_;
  std::map<std::string, std::string> everyName_;  // category name -> the file that has it first
  // One speller for each language, loaded when first needed and shared by the spelling and rival
  // checks.
  std::map<std::string, std::unique_ptr<Speller>> spellers_;
  std::map<std::string, std::unique_ptr<Thesaurus>> thesauri_;
  WordplayMarks wordplay_;
  // The decoy letters of the file being checked, replaced when the next file is read.
  std::vector<char32_t> pool_;
  std::set<std::string> warnedDictionary_;
};

const char* TierName(Tier tier) {
  switch (tier) {
    case Tier::Error:
      return "error";
    case Tier::Warning:
      return "warning";
    case Tier::Note:
      return "note";
  }
  // Reached only by a value outside the three tiers; it also gives the function a result on every
  // path.
  return "?";
}

}  // namespace

// Builds the place from the parts that are set. Category "kitchen", level 1 and field "openRange"
// give "kitchen #1 openRange"; level 0 stands for the category as a whole and leaves the number
// out. A finding about the whole file has no place, and the message follows the tier directly.
std::string Finding::Line() const {
  std::string place = category;
  if (level > 0) place += " #" + std::to_string(level);
  if (!field.empty()) place += (place.empty() ? "" : " ") + field;
  return fmt::format("{}: {}: {}{}", file, TierName(tier), place.empty() ? "" : place + ": ", message);
}

// Counts afresh on each call, so the number fits the findings at that moment. Allowed warnings are
// not among them and have their own counter.
int Report::Count(Tier tier) const {
  return static_cast<int>(
      std::count_if(findings.begin(), findings.end(), [&](const Finding& f) { return f.tier == tier; }));
}

std::string Report::Summary() const {
  return fmt::format("{} files, {} categories, {} levels: {} errors, {} warnings, {} notes ({} warnings allowed)",
                     files, categories, levels, Count(Tier::Error), Count(Tier::Warning), Count(Tier::Note),
                     allowedCount);
}

// Folders are cut off first, so a language in a folder's name has no effect.
std::string LanguageOf(const std::string& path) {
  return game::content::LanguageOfFile(fs::path(path).filename().string());
}

std::vector<Allowed> ReadAllowList(const std::string& path, std::string* error) {
  std::vector<Allowed> allowed;
  std::ifstream in(path);
  const nlohmann::json list = nlohmann::json::parse(in, nullptr, false);
  // A missing or unreadable file ends here too, since parsing it gives a discarded value and not
  // an array.
  if (!list.is_array()) {
    if (error) *error = "the allow list " + path + " is not a JSON array";
    return allowed;
  }
  for (const nlohmann::json& entry : list) {
    if (!entry.is_object() || !entry.value("reason", "").size()) {
      if (error) *error = "every entry of " + path + " needs a file, a check and a reason";
      // One entry without a reason throws away the whole list, including entries already read, so
      // a caller sees either the full list or none of it.
      return {};
    }
    // Category and level may be left out. They become an empty name and 0, the same values that a
    // finding about a whole file carries.
    allowed.push_back({entry.value("file", ""), entry.value("check", ""), entry.value("category", ""),
                       entry.value("level", 0), entry.value("reason", "")});
  }
  return allowed;
}

// One checker handles all the paths in the order given, which lets it compare category names
// between files. The order also decides which of two files is told about a shared name: the later
// one.
Report Check(const std::vector<std::string>& paths, const Options& options) {
  Report report;
  Checker checker(options, report);
  for (const std::string& path : paths) checker.File(path);
  return report;
}

}  // namespace contentcheck
