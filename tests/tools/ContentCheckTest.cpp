/*
 * Feeds small riddle files to the content checker and compares the lines it reports. Helpers build
 * the JSON text, the fixture writes it into a temp folder of its own, and Check reads it back from
 * there, so the reader, the rules and the wording of the findings are tested together. The table
 * of broken files covers one fault at a time with spelling and fit switched off; later tests cover
 * file names, emoji, the fit and spelling checks and the allow list.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "backend/sdl/TextPainter.h"
#include "content-check/ContentCheck.h"
#include "engine/io/FileSystem.h"
#include "support/TempDir.h"

namespace contentcheck {
namespace {

using engine::FileSystem;

// One category around the levels given, as a content file's text.
std::string WithLevels(const std::string& levels, const std::string& name = "kitchen") {
  // The levels go in as raw JSON: several must already be joined with commas, and an empty string
  // gives a category without levels.
  return R"({"randomLetters": ["a"], "tasksData": [{"name": ")" + name +
         R"(", "localizedName": "In the kitchen", "orderNumber": 1, "Levels": [)" + levels + "]}]}";
}

// `extra` is pasted straight after the cost, so it has to begin with a comma, as in `,
// "openRange": [2, 2]`. Answer and riddle are not escaped, so they must hold no quotes or
// backslashes.
std::string Level(int number, const std::string& answer, const std::string& riddle, const std::string& extra = "") {
  return R"({"number": )" + std::to_string(number) + R"(, "rightAnswer": ")" + answer + R"(", "imageText": ")" +
         riddle + R"(", "cost": 0)" + extra + "}";
}

// A riddle that raises no finding itself: its 60 characters are above the 40 under which a riddle
// is noted as short, and it contains none of the answers it is paired with.
const std::string kFine = "A round thing found on every breakfast table in the morning.";

// One row of the table below: a file's text and the full report expected for it. An empty list
// means that the file must pass without even a note.
struct BrokenFile {
  const char* name;
  std::string text;
  std::vector<std::string> lines;  // exactly these, in order
};

// GoogleTest finds this by the argument's type and prints the case's name in its messages instead
// of the raw bytes of the struct.
void PrintTo(const BrokenFile& file, std::ostream* out) { *out << file.name; }

class ContentCheckTest : public ::testing::TestWithParam<BrokenFile> {
 protected:
  // Writes the text as Riddles.json, runs the checker on it and gives back the printed lines. The
  // name matters: it makes the file count as English and it opens each expected line.
  std::vector<std::string> Lines(const std::string& text, Options options) {
    const std::string path = FileSystem::Combine(dir.path(), "Riddles.json");
    std::ofstream(path, std::ios::binary) << text;
    // Thumbnails are looked up in the game's assets: name the categories after shipped ones.
    std::vector<std::string> lines;
    for (const Finding& finding : Check({path}, options).findings) lines.push_back(finding.Line());
    return lines;
  }
  testsupport::TempDir dir;
};

// Comparing the whole list makes an extra, a missing or a reordered finding fail, not just a wrong
// wording. Spelling and fit are off, so the outcome needs neither an installed dictionary nor a
// run of the puzzle screen.
TEST_P(ContentCheckTest, EachFaultGivesExactlyItsLine) {
  Options options;
  options.spelling = false;
  options.fit = false;
  EXPECT_EQ(Lines(GetParam().text, options), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Findings, ContentCheckTest,
    ::testing::Values(
        BrokenFile{"Fine", WithLevels(Level(1, "Egg", kFine)), {}},
        BrokenFile{"BadJson",
                   "{\"tasksData\": [",
                   {"Riddles.json: error: not valid JSON: The JSON document has an improper structure: missing or "
                    "superfluous commas, braces, missing keys, etc."}},
        BrokenFile{"WrongType",
                   R"({"randomLetters": ["a"], "tasksData": [{"name": 5, "Levels": []}]})",
                   {"Riddles.json: error: tasksData[0].name: expected a string, found a number"}},
        BrokenFile{
            "Numbering",
            WithLevels(Level(1, "Egg", kFine) + "," + Level(3, "Pan", kFine)),
            {"Riddles.json: error: kitchen #2 number: the level is numbered 3, not 2 (levels run 1 to n in order)"}},
        BrokenFile{"NoLetters",
                   WithLevels(Level(1, " ", kFine)),
                   {"Riddles.json: error: kitchen #1 rightAnswer: the answer \" \" has no letters"}},
        BrokenFile{"FourWords",
                   WithLevels(Level(1, "one two three four", kFine)),
                   {"Riddles.json: error: kitchen #1 rightAnswer: the answer \"one two three four\" has 4 words; at "
                    "most 3 are laid out"}},
        BrokenFile{"TooLong",
                   WithLevels(Level(1, "Refrigerators", kFine)),
                   {"Riddles.json: error: kitchen #1 rightAnswer: the answer \"Refrigerators\" is longer than the "
                    "board (12 tiles) and the answer rows (3) can show"}},
        BrokenFile{"RangeOutside",
                   WithLevels(Level(1, "Egg", kFine, R"(, "openRange": [2, 2])")),
                   {"Riddles.json: error: kitchen #1 openRange: the range [2, 2] lies outside the answer \"Egg\""}},
        BrokenFile{
            "NegativeCost",
            WithLevels(R"({"number": 1, "rightAnswer": "Egg", "imageText": ")" + kFine + R"(", "cost": -4})"),
            {"Riddles.json: error: tasksData[0].Levels[0].cost: -4 is negative; the level pays the default reward"}},
        BrokenFile{"DuplicateCategory",
                   R"({"randomLetters": ["a"], "tasksData": [{"name": "home", "Levels": [)" + Level(1, "Bed", kFine) +
                       R"(]}, {"name": "home", "Levels": [)" + Level(1, "Door", kFine) + "]}]}",
                   {"Riddles.json: error: home name: the category name is used twice in this file"}},
        BrokenFile{
            "NoDecoys",
            R"({"randomLetters": [], "tasksData": [{"name": "kitchen", "Levels": [)" + Level(1, "Egg", kFine) + "]}]}",
            {"Riddles.json: error: randomLetters: there are no decoy letters for the board"}},
        BrokenFile{"NoCategories",
                   R"({"randomLetters": ["a"], "tasksData": []})",
                   {"Riddles.json: error: tasksData: the file has no categories"}},
        BrokenFile{"NoLevels", WithLevels(""), {"Riddles.json: error: kitchen Levels: the category has no levels"}},
        BrokenFile{"AnotherLanguage",
                   WithLevels(Level(1, "Egg", kFine), "de-kueche"),
                   {"Riddles.json: error: de-kueche name: the name carries the prefix \"de-\" of deutsch: the file is "
                    "not english content"}},
        BrokenFile{"AnswerInRiddle",
                   WithLevels(Level(1, "Egg timer", "I count the minutes while your eggs boil.")),
                   {"Riddles.json: warning: kitchen #1 imageText: the riddle gives away \"egg\" of the answer \"Egg "
                    "timer\""}},
        BrokenFile{
            "SameAnswerTwice",
            WithLevels(Level(1, "Egg", kFine) + "," + Level(2, "egg", kFine)),
            {"Riddles.json: warning: kitchen #2 rightAnswer: the answer \"egg\" is also the answer of kitchen #1"}},
        BrokenFile{"NoThumbnail",
                   WithLevels(Level(1, "Egg", kFine), "pantry"),
                   {"Riddles.json: warning: pantry name: there is no thumbnail Thumbnail/pantry"}},
        BrokenFile{"ShortRiddle",
                   WithLevels(Level(1, "Egg", "I am laid.")),
                   {"Riddles.json: note: kitchen #1 imageText: the riddle is very short (10 characters)"}},
        BrokenFile{"FontCannotDraw",
                   WithLevels(Level(1, "Egg", "A round thing found on every table \u6F22\u6F22 of the morning.")),
                   {"Riddles.json: error: kitchen #1 imageText: letters the font cannot draw: \u6F22"}}),
    [](const ::testing::TestParamInfo<BrokenFile>& paramInfo) { return paramInfo.param.name; });

// Every language but english names its categories with its prefix: a
// file without it is another language's.
TEST_F(ContentCheckTest, AnotherLanguagesFileUnderALanguagesNameIsAnError) {
  Options options;
  options.spelling = false;
  options.fit = false;
  // The language is taken from the file's name, so this name alone makes the checker expect German
  // categories.
  const std::string path = FileSystem::Combine(dir.path(), "Riddles.deutsch.json");
  std::ofstream(path, std::ios::binary) << WithLevels(Level(1, "Ei", kFine));
  const Report report = Check({path}, options);
  // Stops the test here if nothing was found, since the next line reads the first element.
  ASSERT_FALSE(report.findings.empty());
  EXPECT_EQ(report.findings[0].Line(),
            "Riddles.deutsch.json: error: kitchen name: the name lacks the prefix \"de-\" of deutsch: the file is not "
            "deutsch content");
}

// An emoji is drawn by the emoji font behind the text's face.
TEST_F(ContentCheckTest, AnEmojiTheEmojiFontDrawsIsNoFault) {
  // Without an emoji font the checker would rightly report the letter as one that cannot be drawn,
  // so the test has nothing to show on such a machine.
  if (sdl::TextPainter::EmojiFontPath().empty())
    GTEST_SKIP()
        << "no colour emoji font found (desktop: Debian's fonts-noto-color-emoji; the browser build carries none)";
  Options options;
  options.spelling = false;
  options.fit = false;
  // The riddle is 45 characters long before the emoji, so no note about its length gets into the
  // list.
  EXPECT_EQ(Lines(WithLevels(Level(1, "Egg", "A round thing found on every breakfast table \U0001F913")), options),
            std::vector<std::string>{});
}

// Here spelling and fit keep their default settings, and both must report. The en_GB dictionary
// has to be installed, or the second line would be about the missing dictionary instead.
TEST(ContentCheckLooksTest, ARiddleTooLongForTheCardAndAnUnknownWordAreWarnedAbout) {
  testsupport::TempDir dir;
  const std::string path = FileSystem::Combine(dir.path(), "Riddles.json");
  std::string endless;
  // Thirty times 20 characters gives 600, far more than the card holds even at the smallest text
  // size.
  for (int i = 0; i < 30; ++i) endless += "and then it goes on ";
  std::ofstream(path) << WithLevels(Level(1, "Egg", "A round thing " + endless) + "," + Level(2, "Eggg", kFine));
  Options options;
  const Report report = Check({path}, options);
  std::vector<std::string> lines;
  for (const Finding& finding : report.findings) lines.push_back(finding.Line());
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Riddles.json: warning: kitchen #1 imageText: the riddle does not fit the card at 540x960 even "
                       "at its smallest size",
                       "Riddles.json: warning: kitchen #2 rightAnswer: the en_GB dictionary does not know \"Eggg\""}));

  // Accepted on purpose, with its reason: left out and counted.
  options.allowed = {{"Riddles.json", "spelling", "kitchen", 2, "a made-up word on purpose"}};
  // The entry matches the spelling warning in file, check, category and level, so that one is
  // counted. The fit warning belongs to level 1 and is not covered by it.
  EXPECT_EQ(Check({path}, options).allowedCount, 1);
  // The folder plays no part, and a name without a language in it means English.
  EXPECT_EQ(LanguageOf("x/Riddles.deutsch.json"), "deutsch");
  EXPECT_EQ(LanguageOf("Riddles.json"), "english");
}

}  // namespace
}  // namespace contentcheck
