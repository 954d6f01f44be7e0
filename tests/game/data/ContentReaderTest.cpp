/*
 * Pins down how riddle JSON becomes LocalizationData, and what the reader says when it cannot.
 * Tests of Read pass text directly and check the data, the exact error with its place in the
 * document, or the warnings for values that were set right. Tests of ReadFile and CheckFile use
 * temporary files and cover sizes around page ends, pipes, and the result a check leaves for the
 * next read. Those last tests rewrite a file so that it looks untouched: cat in the data then
 * proves that the check's result was used, dog that the file was parsed again.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/io/FileSystem.h"
#include "game/data/ContentReader.h"
#include "support/HostOnly.h"
#include "support/TempDir.h"

namespace game {
namespace {

// Mixes full levels with ones that leave keys out or set them to null, and adds two keys the
// reader does not know, extra and note, which must not disturb it. The words and letters go beyond
// ASCII to show that text passes through as UTF-8.
constexpr const char* kSample = R"({
  "tasksData": [
    {"name": "animals", "localizedName": "Animals", "gameType": 0, "orderNumber": 1, "extra": {"a": [1, 2]},
     "Levels": [
       {"number": 1, "rightAnswer": "cat", "imageText": "It purrs", "cost": 0},
       {"number": 2, "rightAnswer": "big dog", "cost": 7, "openRange": [0, 2], "note": "ignored"}
     ]},
    {"name": "words", "localizedName": "Wörter", "orderNumber": 2,
     "Levels": [{"rightAnswer": "Café"}, {"rightAnswer": "ß", "imageText": null, "openRange": null},
                {"rightAnswer": "кот"}]}
  ],
  "randomLetters": ["a", "ß", "é", "ж", "a", "7"]
})";

TEST(ContentReaderTest, ReadsEveryKeyInFileOrder) {
  const ContentReader::Result result = ContentReader::Read(kSample);
  ASSERT_TRUE(result.data) << result.error;
  EXPECT_EQ(result.error, "");
  const LocalizationData& data = *result.data;
  ASSERT_EQ(data.tasksData.size(), 2u);

  const TasksDictionary& animals = data.tasksData[0];
  EXPECT_EQ(animals.name, "animals");
  EXPECT_EQ(animals.localizedName, "Animals");
  EXPECT_EQ(animals.gameType, GameType::Default);
  EXPECT_EQ(animals.orderNumber, 1);
  ASSERT_EQ(animals.Levels.size(), 2u);
  EXPECT_EQ(animals.Levels[0].number, 1);
  EXPECT_EQ(animals.Levels[0].rightAnswer, "cat");
  EXPECT_EQ(animals.Levels[0].imageText, "It purrs");
  EXPECT_EQ(animals.Levels[0].cost, 0);
  // A range that was left out is a null pointer, not an empty list.
  EXPECT_EQ(animals.Levels[0].openRange, nullptr);
  EXPECT_EQ(animals.Levels[1].cost, 7);
  EXPECT_EQ(animals.Levels[1].imageText, std::nullopt);
  ASSERT_NE(animals.Levels[1].openRange, nullptr);
  EXPECT_EQ(*animals.Levels[1].openRange, (std::vector<int>{0, 2}));

  // Left-out optional keys read as zero, empty or absent.
  const TasksDictionary& words = data.tasksData[1];
  EXPECT_EQ(words.localizedName, "Wörter");
  ASSERT_EQ(words.Levels.size(), 3u);
  EXPECT_EQ(words.Levels[0].number, 0);
  EXPECT_EQ(words.Levels[0].cost, 0);
  EXPECT_EQ(words.Levels[0].rightAnswer, "Café");
  EXPECT_EQ(words.Levels[1].rightAnswer, "ß");
  // Null in an optional key reads as if the key were left out. For the required rightAnswer null
  // is an error, as the AnswerNull case shows.
  EXPECT_EQ(words.Levels[1].imageText, std::nullopt);
  EXPECT_EQ(words.Levels[1].openRange, nullptr);
  EXPECT_EQ(words.Levels[2].rightAnswer, "кот");

  // Letters keep their order and their repeats: a stands twice here and is not merged. A digit
  // passes as a letter too.
  EXPECT_EQ(data.randomLetters, (std::vector<char32_t>{U'a', U'ß', U'é', U'ж', U'a', U'7'}));
}

TEST(ContentReaderTest, EmptyListsAndAByteOrderMarkAreFine) {
  // The first three bytes are the UTF-8 byte order mark, which the reader has to skip. Both keys
  // are present but empty, which is valid; leaving either out is an error.
  const auto result = ContentReader::Read("\xEF\xBB\xBF{\"tasksData\": [], \"randomLetters\": []}");
  ASSERT_TRUE(result.data) << result.error;
  EXPECT_TRUE(result.data->tasksData.empty());
  EXPECT_TRUE(result.data->randomLetters.empty());
}

TEST(ContentReaderTest, ARepeatedKeyTakesTheLastValue) {
  const auto result =
      ContentReader::Read(R"({"tasksData": [{"name": "a", "name": "b", "Levels": []}], "randomLetters": []})");
  ASSERT_TRUE(result.data) << result.error;
  // The earlier value a is dropped without making the content invalid.
  EXPECT_EQ(result.data->tasksData[0].name, "b");
}

// One rejected text. The label becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores; the error is the whole expected message, not a part of it.
struct BadContent {
  const char* label;
  std::string text;
  std::string error;
};

// Puts the level behind a good one, so its errors name Levels[1] and show that the index is
// counted. The text is pasted in raw: it may hold several objects parted by commas, which then
// take the indexes 1, 2 and so on. The letters are a raw JSON array as well, by default a valid
// one, so that the level is the only thing wrong.
std::string Wrap(const std::string& level, const std::string& letters = R"(["a"])") {
  return R"({"tasksData": [{"name": "n", "Levels": [{"rightAnswer": "ok"}, )" + level + R"(]}], "randomLetters": )" +
         letters + "}";
}

// A depth of 2 gives [[]]. The brackets always balance, so depth is the only thing for the parser
// to object to.
std::string DeepArrays(int depth) {
  return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

class ContentReaderRejects : public ::testing::TestWithParam<BadContent> {};

// The message is compared in full, so any change to the reader's wording, or to the parser's text
// passed on after "not valid JSON", has to be made in the table too.
TEST_P(ContentReaderRejects, WithAMessageAndNoData) {
  const ContentReader::Result result = ContentReader::Read(GetParam().text);
  EXPECT_FALSE(result.data);
  EXPECT_EQ(result.error, GetParam().error);
}

// The integer cases sit just outside the 32-bit limits: 2147483648 is one above the largest value
// and -2147483649 one below the smallest. NumberHuge is the largest unsigned 64-bit value, which
// does not fit a signed 64-bit integer either, yet must give the same message. In InvalidUtf8, the
// byte C3 opens a two-byte character but 28 cannot continue it. LetterPlusAccent looks like one
// letter but is two code points, e and a combining accent, and is refused; the single code point é
// in the sample is accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentReaderRejects,
    ::testing::Values(
        BadContent{"Empty", "", "the file is empty"}, BadContent{"Blank", " \n\t", "the file is empty"},
        BadContent{
            "Unclosed", "{",
            "not valid JSON: The JSON document has an improper structure: missing or superfluous commas, braces, "
            "missing keys, etc."},
        BadContent{
            "TrailingText", R"({"tasksData": [], "randomLetters": []} x)",
            "not valid JSON: The JSON document has an improper structure: missing or superfluous commas, braces, "
            "missing keys, etc."},
        BadContent{"InvalidUtf8", "{\"tasksData\": [], \"randomLetters\": [\"\xC3\x28\"]}",
                   "not valid JSON: The input is not valid UTF-8"},
        BadContent{"DeepNesting", DeepArrays(5000),
                   "not valid JSON: The JSON document was too deep (too many nested objects and arrays)"},
        BadContent{"RootArray", "[]", "the content must be an object, not an array"},
        BadContent{"NoTasks", R"({"randomLetters": []})", "tasksData is missing"},
        BadContent{"NoLetters", R"({"tasksData": []})", "randomLetters is missing"},
        BadContent{"TasksNotArray", R"({"tasksData": {}, "randomLetters": []})",
                   "tasksData: expected an array, found an object"},
        BadContent{"NoName", R"({"tasksData": [{"Levels": []}], "randomLetters": []})",
                   "tasksData[0]: name is missing"},
        BadContent{"NoLevels", R"({"tasksData": [{"name": "n"}], "randomLetters": []})",
                   "tasksData[0]: Levels is missing"},
        BadContent{"NameNumber", R"({"tasksData": [{"name": 3, "Levels": []}], "randomLetters": []})",
                   "tasksData[0].name: expected a string, found a number"},
        BadContent{"GameTypeString",
                   R"({"tasksData": [{"name": "n", "gameType": "0", "Levels": []}], "randomLetters": []})",
                   "tasksData[0].gameType: expected an integer, found a string"},
        BadContent{"NoAnswer", Wrap(R"({"number": 2, "cost": 3})"), "tasksData[0].Levels[1]: rightAnswer is missing"},
        BadContent{"AnswerNull", Wrap(R"({"rightAnswer": null})"),
                   "tasksData[0].Levels[1].rightAnswer: expected a string, found null"},
        BadContent{"CostString", Wrap(R"({"rightAnswer": "x", "cost": "7"})"),
                   "tasksData[0].Levels[1].cost: expected an integer, found a string"},
        BadContent{"CostFraction", Wrap(R"({"rightAnswer": "x", "cost": 1.5})"),
                   "tasksData[0].Levels[1].cost: expected an integer, found a number"},
        BadContent{"CostTooBig", Wrap(R"({"rightAnswer": "x", "cost": 2147483648})"),
                   "tasksData[0].Levels[1].cost: number out of the 32-bit range"},
        BadContent{"NumberTooSmall", Wrap(R"({"rightAnswer": "x", "number": -2147483649})"),
                   "tasksData[0].Levels[1].number: number out of the 32-bit range"},
        BadContent{"NumberHuge", Wrap(R"({"rightAnswer": "x", "number": 18446744073709551615})"),
                   "tasksData[0].Levels[1].number: number out of the 32-bit range"},
        BadContent{"ImageNumber", Wrap(R"({"rightAnswer": "x", "imageText": 1})"),
                   "tasksData[0].Levels[1].imageText: expected a string, found a number"},
        BadContent{"RangeEntryString", Wrap(R"({"rightAnswer": "x", "openRange": [0, "2"]})"),
                   "tasksData[0].Levels[1].openRange: expected an integer, found a string"},
        BadContent{"RangeNotArray", Wrap(R"({"rightAnswer": "x", "openRange": 2})"),
                   "tasksData[0].Levels[1].openRange: expected an array, found a number"},
        BadContent{"LevelNotObject", Wrap(R"("x")"), "tasksData[0].Levels[1]: expected an object, found a string"},
        BadContent{"TwoLetters", Wrap(R"({"rightAnswer": "x"})", R"(["a", "ab"])"),
                   "randomLetters[1]: \"ab\" is not exactly one letter"},
        BadContent{"EmptyLetter", Wrap(R"({"rightAnswer": "x"})", R"([""])"),
                   "randomLetters[0]: \"\" is not exactly one letter"},
        BadContent{"LetterPlusAccent", Wrap(R"({"rightAnswer": "x"})", "[\"e\xCC\x81\"]"),
                   "randomLetters[0]: \"e\xCC\x81\" is not exactly one letter"},
        BadContent{"LetterNumber", Wrap(R"({"rightAnswer": "x"})", "[7]"),
                   "randomLetters[0]: expected a one-letter string, found a number"}),
    [](const ::testing::TestParamInfo<BadContent>& paramInfo) { return std::string(paramInfo.param.label); });

// Values that read but cannot be meant are set right, each with a warning
// that names its place; the rest of the content stays as written.
TEST(ContentReaderTest, NegativeCostsAndRangesAreMadeHarmlessWithAWarning) {
  // Wrap gets two levels in one string, so they land at indexes 1 and 2 behind its own good level,
  // three in all.
  const ContentReader::Result result = ContentReader::Read(
      Wrap(R"({"rightAnswer": "owl", "cost": -5, "openRange": [0, 2]}, {"rightAnswer": "cat", "openRange": [-1, 2]})"));
  ASSERT_TRUE(result.data) << result.error;
  const std::vector<TaskExample>& levels = result.data->tasksData[0].Levels;
  ASSERT_EQ(levels.size(), 3u);
  EXPECT_EQ(levels[1].cost, 0);
  // A bad cost does not cost the level its good range.
  ASSERT_TRUE(levels[1].openRange);
  EXPECT_EQ(*levels[1].openRange, (std::vector<int>{0, 2}));
  // One negative entry drops the whole range; the valid 2 beside it is not kept.
  EXPECT_FALSE(levels[2].openRange);
  EXPECT_EQ(result.warnings, (std::vector<std::string>{
                                 "tasksData[0].Levels[1].cost: -5 is negative; the level pays the default reward",
                                 "tasksData[0].Levels[2].openRange: holds a negative number; no cells are opened"}));
}

// A file is read in place when its last page has room for the parser's
// padding and copied when it has not: both ways read the same.
TEST(ContentReaderFileTest, FilesEndingAnywhereInTheirLastPageReadAlike) {
  testsupport::TempDir dir;
  const std::string path = dir.path() + "/Riddles.json";
  // Asked from the system because page sizes differ between machines, and the sizes below only
  // mean something relative to it.
  const auto page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
  const std::string body =
      R"({"tasksData": [{"name": "animals", "Levels": [{"rightAnswer": "cat"}]}], "randomLetters": ["a"]})";
  // The first four sizes leave 65, 64, 63 and 1 bytes free in the page, and a full page leaves
  // none. One byte more starts a new page that is almost all free, and the last size leaves 10
  // bytes free in the third page.
  for (size_t size : {page - 65, page - 64, page - 63, page - 1, page, page + 1, 3 * page - 10}) {
    // Spaces after the closing brace are legal JSON, so they change the size and nothing else. The
    // body must stay shorter than the smallest size, or the unsigned subtraction would wrap to a
    // huge count.
    ASSERT_TRUE(engine::FileSystem::WriteAllText(path, body + std::string(size - body.size(), ' ')));
    const ContentReader::FileResult read = ContentReader::ReadFile(path);
    ASSERT_TRUE(read.data) << size << ": " << read.error;
    ASSERT_EQ(read.data->tasksData.size(), 1u) << size;
    EXPECT_EQ(read.data->tasksData[0].Levels[0].rightAnswer, "cat") << size;
  }
}

// Rewrites a file in place with text of the same size and gives it back its
// modification time: to the reader it is the same file (inode, size, time).
// Whether the rewrite could be hidden: some file systems (node's under
// WebAssembly) cannot set a file's time back exactly.
[[nodiscard]] bool RewriteUnnoticed(const std::string& path, const std::string& text) {
  // Taken before the file is touched, as the source of the times to restore and the values to
  // compare with. A false result after the open below still leaves the file changed, so callers
  // skip the test instead of going on.
  struct stat before {};
  if (::stat(path.c_str(), &before) != 0) return false;
  // Truncating the existing file keeps its inode, where replacing it would give a new one.
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC);
  if (fd < 0) return false;
  // A short write counts as failure, since the size would no longer match.
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  // utimensat expects the access time first and the modification time second.
  const struct timespec times[2] = {before.st_atim, before.st_mtim};
  struct stat after {};
  // The order matters: the times are set back after the write, which would change them again, and
  // the second stat follows to see what the file system really stored. Nanoseconds are compared
  // because some systems keep only coarser times. A text of another length fails on the size.
  return written && ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0 && ::stat(path.c_str(), &after) == 0 &&
         after.st_mtim.tv_sec == before.st_mtim.tv_sec && after.st_mtim.tv_nsec == before.st_mtim.tv_nsec &&
         after.st_ino == before.st_ino && after.st_size == before.st_size;
}

// The two texts differ in one three-letter answer, so they have the same length and
// RewriteUnnoticed can swap them. The negative cost makes each parse produce a warning, which
// shows whether warnings travel with the data.
const char* kCat =
    R"({"tasksData": [{"name": "animals", "Levels": [{"rightAnswer": "cat", "cost": -3}]}], "randomLetters": ["a"]})";
const char* kDog =
    R"({"tasksData": [{"name": "animals", "Levels": [{"rightAnswer": "dog", "cost": -3}]}], "randomLetters": ["a"]})";

// Start-up checks the file, then the hub reads it: the read is what the
// check parsed (the file is not parsed twice), warnings and all, once.
// A pipe in the content file's place is no content, and must not hold the start.
TEST(ContentReaderFileTest, ANamedPipeIsRefusedWithoutWaitingForAWriter) {
  // Creating a named pipe needs the host system, so the test is skipped where there is none.
  SKIP_WITHOUT_HOST("named pipes");
  testsupport::TempDir dir;
  const std::string path = dir.path() + "/Riddles.json";
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  // Opening a pipe for reading normally blocks until someone opens it for writing. Nobody does
  // here, so a reader that waited would hang the test instead of failing it.
  EXPECT_NE(ContentReader::CheckFile(path), "");
  const ContentReader::FileResult read = ContentReader::ReadFile(path);
  EXPECT_FALSE(read.data);
  EXPECT_NE(read.error, "");
}

TEST(ContentReaderFileTest, AReadAfterACheckOfTheSameFileTakesWhatTheCheckRead) {
  testsupport::TempDir dir;
  const std::string path = dir.path() + "/Riddles.json";
  ASSERT_TRUE(engine::FileSystem::WriteAllText(path, kCat));
  EXPECT_EQ(ContentReader::CheckFile(path), "");
  // A second parse would read the dog.
  if (!RewriteUnnoticed(path, kDog)) GTEST_SKIP() << "this file system cannot hide a rewrite";
  const ContentReader::FileResult read = ContentReader::ReadFile(path);
  ASSERT_TRUE(read.data) << read.error;
  // The disk holds the dog by now, so the cat can only come from what the check kept.
  EXPECT_EQ(read.data->tasksData[0].Levels[0].rightAnswer, "cat");
  // The warning was found during the check and is handed over with the data, so the caller of
  // ReadFile still gets it.
  EXPECT_EQ(
      read.warnings,
      (std::vector<std::string>{"tasksData[0].Levels[0].cost: -3 is negative; the level pays the default reward"}));
  // Handed over once: the next read parses the file.
  const ContentReader::FileResult again = ContentReader::ReadFile(path);
  ASSERT_TRUE(again.data) << again.error;
  // The kept result was used up by the first read; otherwise this would still be the cat.
  EXPECT_EQ(again.data->tasksData[0].Levels[0].rightAnswer, "dog");
}

// A file that changed after the check is read afresh, and a damaged one
// keeps the check's error for the read.
TEST(ContentReaderFileTest, AFileChangedOrDamagedAfterItsCheckIsReadAfresh) {
  testsupport::TempDir dir;
  const std::string path = dir.path() + "/Riddles.json";
  ASSERT_TRUE(engine::FileSystem::WriteAllText(path, kCat));
  EXPECT_EQ(ContentReader::CheckFile(path), "");
  ASSERT_TRUE(engine::FileSystem::WriteAllText(path, kDog));  // a new file in its place
  // The kept cat no longer matches the file at this path, so it must not be returned.
  ContentReader::FileResult read = ContentReader::ReadFile(path);
  ASSERT_TRUE(read.data) << read.error;
  EXPECT_EQ(read.data->tasksData[0].Levels[0].rightAnswer, "dog");

  // Cut off inside the array, so the parser must refuse it.
  ASSERT_TRUE(engine::FileSystem::WriteAllText(path, "{\"tasksData\": ["));
  const std::string verdict = ContentReader::CheckFile(path);
  EXPECT_NE(verdict, "");
  read = ContentReader::ReadFile(path);
  EXPECT_FALSE(read.data);
  // Compared with the check's own answer and not with a fixed text, so this holds whatever the
  // wording is.
  EXPECT_EQ(read.error, verdict);
}

// Two languages checked (the chosen one and the English one): reading one
// lets go of the other, which a later read parses.
TEST(ContentReaderFileTest, ReadingOneCheckedFileLetsGoOfTheOther) {
  testsupport::TempDir dir;
  const std::string german = dir.path() + "/Riddles.deutsch.json", english = dir.path() + "/Riddles.json";
  ASSERT_TRUE(engine::FileSystem::WriteAllText(german, kCat));
  ASSERT_TRUE(engine::FileSystem::WriteAllText(english, kCat));
  // Both checks come before any read, so two results are waiting when the German file is read.
  EXPECT_EQ(ContentReader::CheckFile(german), "");
  EXPECT_EQ(ContentReader::CheckFile(english), "");
  // Both files now hold the dog behind unchanged inode, size and time. Each read below therefore
  // tells its source: cat from the check, dog from the disk.
  if (!RewriteUnnoticed(german, kDog)) GTEST_SKIP() << "this file system cannot hide a rewrite";
  if (!RewriteUnnoticed(english, kDog)) GTEST_SKIP() << "this file system cannot hide a rewrite";
  // Takes the German result and, by doing so, discards the English one.
  ContentReader::FileResult read = ContentReader::ReadFile(german);
  ASSERT_TRUE(read.data);
  EXPECT_EQ(read.data->tasksData[0].Levels[0].rightAnswer, "cat");
  read = ContentReader::ReadFile(english);
  ASSERT_TRUE(read.data);
  // The English check also saw the cat, so the dog shows that its result was gone and the file was
  // parsed anew.
  EXPECT_EQ(read.data->tasksData[0].Levels[0].rightAnswer, "dog");
}

}  // namespace
}  // namespace game
