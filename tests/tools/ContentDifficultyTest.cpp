/*
 * Tests how the content checker judges difficulty: the estimate for one level, the falls in a
 * category's ramp, the grading of words and the share of boards that spell a rival answer. The
 * first tests call those functions directly with made-up numbers and letters. The fixture at the
 * end writes a whole riddle file with its own settings and runs Check, to show that the same
 * judgements come out as warnings and as a chart. Tests that rest on installed word lists or a
 * thesaurus are skipped where there are none.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "content-check/ContentCheck.h"
#include "content-check/Difficulty.h"
#include "content-check/Rivals.h"
#include "engine/io/FileSystem.h"
#include "support/TempDir.h"

namespace contentcheck {
namespace {

using engine::FileSystem;

// A made-up category: one estimate for each level, in order, and the levels where a fall must be
// reported. An empty list means that the ramp is accepted.
struct Ramp {
  const char* name;
  std::vector<double> estimates;
  std::vector<int> fallsAt;  // levels, from 1
};

// Lets GoogleTest print the row's name when a case fails.
void PrintTo(const Ramp& ramp, std::ostream* out) { *out << ramp.name; }

class RampFallTest : public ::testing::TestWithParam<Ramp> {};

// The complete list of levels is compared, so a fall reported again at the next level would fail
// as well.
TEST_P(RampFallTest, FindsEachFallOnce) {
  std::vector<int> levels;
  for (const RampFall& fall : RampFalls(GetParam().estimates)) levels.push_back(fall.level);
  EXPECT_EQ(levels, GetParam().fallsAt);
}

// In "Sawtooth" the tenth level stands at 6 and the eleventh at 2, so the fall belongs to level
// 11. "TwoFalls" drops from 6 to 2 at level 8 and, after climbing again, from 8 to 2 at level 18.
// "NoisyButRising" shows that single steps down are not falls, and six levels are too few to judge
// even a drop from 6 to 1.
INSTANTIATE_TEST_SUITE_P(
    Ramps, RampFallTest,
    ::testing::Values(Ramp{"Rising", {1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5, 5.5, 6, 6.5}, {}},
                      Ramp{"NoisyButRising", {1, 2.2, 1.4, 2.6, 2.1, 3.3, 2.8, 3.9, 3.1, 4.4, 3.8, 4.9}, {}},
                      // The shipped kitchen's old shape: hard at 8 to 10, then easy words again from 11.
                      Ramp{"Sawtooth", {1, 1, 1.5, 1.5, 2, 2, 2.5, 5.5, 5.5, 6, 2, 2, 2, 2, 2.5, 3, 3, 3.5}, {11}},
                      Ramp{"TwoFalls", {1, 2, 3, 6, 6, 6, 6, 2, 2, 2, 2, 6, 6, 7, 7, 8, 8, 2, 2, 2, 2, 2}, {8, 18}},
                      Ramp{"TooShortToJudge", {6, 6, 6, 1, 1, 1}, {}}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// Letters and decoys add up to 14 on each rung, as on a board of 14 tiles. The middle rungs change
// one fact at a time: no letters given, then a rarer word, then wordplay, so a failing rung points
// at the fact that carries too little weight.
TEST(DifficultyTest, HarderPuzzlesEstimateHigher) {
  // Each a little harder than the one before it.
  const std::vector<LevelFacts> ladder = {
      {.letters = 3, .decoys = 11, .prefilled = 0, .commonness = 10, .wordplay = false},
      {.letters = 7, .decoys = 7, .prefilled = 2, .commonness = 10, .wordplay = false},
      {.letters = 7, .decoys = 7, .prefilled = 0, .commonness = 10, .wordplay = false},
      {.letters = 7, .decoys = 7, .prefilled = 0, .commonness = 70, .wordplay = false},
      {.letters = 7, .decoys = 7, .prefilled = 0, .commonness = 70, .wordplay = true},
      {.letters = 11, .decoys = 3, .prefilled = 0, .commonness = 95, .wordplay = true},
  };
  // The comparison is strict: two rungs with equal estimates fail too.
  for (size_t i = 1; i < ladder.size(); ++i) EXPECT_LT(Estimate(ladder[i - 1]), Estimate(ladder[i])) << "rung " << i;
  // With the ladder rising throughout, checking its two ends against 0 and 10 keeps the rungs
  // between them in range as well.
  EXPECT_GE(Estimate(ladder.front()), 0.0);
  EXPECT_LE(Estimate(ladder.back()), 10.0);
}

// A lower grade means a more common word, so "water" must come out below "theodolite".
TEST(DifficultyTest, EnglishWordsAreGradedByTheListsAndOtherLanguagesAreNot) {
  const Commonness lists;
  if (!lists.Ready()) GTEST_SKIP() << "no graded word lists installed";
  // Both words must be on the lists before their grades are read below, since reading an empty
  // optional is undefined.
  ASSERT_TRUE(lists.Of("english", U"water").has_value());
  ASSERT_TRUE(lists.Of("english", U"theodolite").has_value());
  EXPECT_LT(*lists.Of("english", U"water"), *lists.Of("english", U"theodolite"));
  // Capitals must not change the grade.
  EXPECT_EQ(lists.Of("english", U"Water"), lists.Of("english", U"water"));
  EXPECT_FALSE(lists.Of("deutsch", U"wasser").has_value());
}

TEST(RivalTest, TheBoardShareCountsTheBoardsThatSpellTheRival) {
  // A fixed seed makes repeated runs draw the same boards, so the test does not fail by chance.
  std::mt19937 random(7);
  // An anagram is on every board; a letter the pool lacks on none.
  EXPECT_EQ(BoardShare(U"listen", U"silent", {U'a', U'b'}, 14, 200, random), 1.0);
  // Five tiles less the three letters of "cat" leave two decoys. The rival needs an "o", which
  // neither the answer nor the pool has.
  EXPECT_EQ(BoardShare(U"cat", U"cot", {U'a', U'b', U'c'}, 5, 200, random), 0.0);
  // One decoy from ten letters, one of them the "o" the rival needs: one board in ten.
  const std::vector<char32_t> pool = {U'o', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j'};
  // Four tiles leave one decoy, and one letter in ten is the "o", hence 0.1. Over 4000 boards the
  // usual spread is about 0.005, so 0.02 leaves ample room.
  EXPECT_NEAR(BoardShare(U"cat", U"cot", pool, 4, 4000, random), 0.1, 0.02);
  // Capitals on the board spell lower-case rivals.
  EXPECT_EQ(BoardShare(U"Listen", U"silent", {}, 6, 10, random), 1.0);
}

// Runs the whole checker on a category called kitchen. The options are a member so that a test can
// set more of them, such as the chart folder, before it calls Lines.
class CheckerRampTest : public ::testing::Test {
 protected:
  std::vector<std::string> Lines(const std::string& levels, const std::string& letters = R"("a", "b")") {
    const std::string path = FileSystem::Combine(dir.path(), "Riddles.json");
    std::ofstream(path, std::ios::binary) << R"({"randomLetters": [)" << letters
                                          << R"(], "tasksData": [{"name": "kitchen", "localizedName": "In the )"
                                             R"(kitchen", "orderNumber": 1, "Levels": [)"
                                          << levels << "]}]}";
    // The board size comes from a settings file written here, so the expected numbers do not move
    // when the game's own settings change.
    const std::string settings = FileSystem::Combine(dir.path(), "settings.json");
    std::ofstream(settings) << R"({"dataManager": {"howMuchLettersOnBoard": 14}})";
    options.settingsPath = settings;
    options.spelling = false;
    options.fit = false;
    std::vector<std::string> lines;
    for (const Finding& finding : Check({path}, options).findings) lines.push_back(finding.Line());
    return lines;
  }
  static std::string Level(int number, const std::string& answer, const std::string& riddle) {
    return R"({"number": )" + std::to_string(number) + R"(, "rightAnswer": ")" + answer + R"(", "imageText": ")" +
           riddle + R"(", "cost": 0})";
  }
  Options options;
  testsupport::TempDir dir;
};

// "Ironing board" has 7 and 5 letters, so 14 tiles leave 2 decoys, one short of the 3 that are
// wanted. "Sieve" leaves 9 and passes with the same riddle.
TEST_F(CheckerRampTest, ALongAnswerThatLeavesTooFewDecoysIsWarnedAbout) {
  const std::string riddle = "Flat and padded, I stand on folding legs while shirts are pressed on me.";
  EXPECT_EQ(Lines(Level(1, "Ironing board", riddle)),
            std::vector<std::string>{"Riddles.json: warning: kitchen #1 rightAnswer: the board of 14 tiles leaves 2 "
                                     "decoys beside the answer's 12 letters (at least 3 make a puzzle)"});
  EXPECT_TRUE(Lines(Level(1, "Sieve", riddle)).empty());
}

TEST_F(CheckerRampTest, ACategoryWhoseRampFallsBackIsWarnedAboutAndCharted) {
  // Four long rare words, then four short everyday ones.
  std::string levels;
  // The long words have ten letters each and so leave four decoys, enough to keep the warning
  // about few decoys out of the list.
  const char* answers[] = {"Theodolite", "Quadrangle", "Syllabuses", "Chrysalids", "Cat", "Dog", "Sun", "Hat"};
  // A different first word for each riddle avoids the note about riddles that open alike, which
  // would add a second line.
  const char* openings[] = {"One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight"};
  for (int i = 0; i < 8; ++i)
    levels += (i ? "," : "") +
              Level(i + 1, answers[i], std::string(openings[i]) + " riddle long enough to read as one, about a thing.");
  options.chartDir = FileSystem::Combine(dir.path(), "charts");
  const std::vector<std::string> lines = Lines(levels);
  ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
  EXPECT_NE(lines[0].find("Riddles.json: warning: kitchen #5: the ramp falls back here: levels 5 to 8 average"),
            std::string::npos)
      << lines[0];
  // The chart is named after the file's language. If it was not written, the empty text makes the
  // searches below fail instead of ending the test run.
  const std::string chart = FileSystem::ReadAllText(FileSystem::Combine(options.chartDir, "english.svg")).value_or("");
  EXPECT_NE(chart.find("<polyline"), std::string::npos);
  EXPECT_NE(chart.find("In the kitchen (8)"), std::string::npos);
  EXPECT_NE(chart.find("stroke-dasharray"), std::string::npos);  // the fall, marked
}

// "Violin" supplies the i and the l of "fiddle"; the f, both d's and the e must come from the
// decoys. The second pool has none of those letters, so the same answer and riddle pass without a
// warning.
TEST_F(CheckerRampTest, ASynonymTheRiddleFitsAndTheBoardSpellsIsARival) {
  if (!Thesaurus("english").Ready()) GTEST_SKIP() << "no English thesaurus installed";
  const std::string riddle = "Tucked under a chin, I sing when a bow is drawn across my string.";
  // Every decoy the pool can give is a letter "fiddle" needs beside the answer's own.
  EXPECT_EQ(Lines(Level(1, "Violin", riddle), R"("f", "d", "d", "e")"),
            std::vector<std::string>{"Riddles.json: warning: kitchen #1 rightAnswer: \"fiddle\" fits the riddle as "
                                     "well and the board spells it on 100% of boards"});
  // Boards that cannot spell it leave no doubt.
  EXPECT_TRUE(Lines(Level(1, "Violin", riddle), R"("a", "b", "c", "k")").empty());
}

}  // namespace
}  // namespace contentcheck
