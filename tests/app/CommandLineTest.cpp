/*
 * Runs argument lists through the command line parser and compares the options or the error that
 * come back. The table covers good and bad lines one by one, and a separate test covers version,
 * help and the usage text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace app {
namespace {

struct CommandLineCase {
  std::vector<std::string> args;
  std::string error;  // empty when the line is good
  std::string dataDir;
  std::optional<uint32_t> seed;
  bool headless = false;
  bool drive = false;
};

// Prints the row as the line a user would type, so a failing case can be recognised.
void PrintTo(const CommandLineCase& row, std::ostream* out) {
  for (const auto& arg : row.args) *out << arg << ' ';
}

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, ReadsTheOptions) {
  // The parser expects the usual argv layout, with the program's name in front of the options.
  std::vector<std::string> args{"quillmere"};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  // These pointers lead into the strings of args, so args must be complete before they are taken
  // and must outlive the parse.
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  const Options options = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
  EXPECT_EQ(options.error, GetParam().error);
  // For a bad line only the message is compared; the values of the other options are left open.
  if (!GetParam().error.empty()) return;
  EXPECT_EQ(options.dataDir, GetParam().dataDir);
  EXPECT_EQ(options.seed, GetParam().seed);
  EXPECT_EQ(options.headless, GetParam().headless);
  EXPECT_EQ(options.drive, GetParam().drive);
}

const std::optional<uint32_t> noSeed;

// The seed must be digits to its end and without a sign: "4x" and "-1" give the same message. An
// option that lacks its value and an unknown option each have their own, which names the option.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineTest,
    ::testing::Values(
        CommandLineCase{{}, "", "", noSeed, false, false},
        CommandLineCase{
            {"--drive", "--headless", "--data-dir", "/tmp/q", "--seed", "42"}, "", "/tmp/q", 42u, true, true},
        CommandLineCase{{"--seed", "4x"}, "--seed needs a whole number", "", noSeed, false, false},
        CommandLineCase{{"--seed", "-1"}, "--seed needs a whole number", "", noSeed, false, false},
        CommandLineCase{{"--data-dir"}, "--data-dir needs a value", "", noSeed, false, false},
        CommandLineCase{{"--fly"}, "unknown option --fly", "", noSeed, false, false}));

TEST(CommandLineHelpTest, VersionAndHelpAreReadAndEveryOptionIsListed) {
  std::vector<std::string> args{"quillmere", "--version", "-h"};
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  const Options options = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
  EXPECT_TRUE(options.version);
  EXPECT_TRUE(options.help);
  // Searching backwards from position 0 can match only at the start, so a result of 0 means the
  // line begins with the program's name and a space.
  EXPECT_EQ(VersionLine().rfind("quillmere ", 0), 0u);
  for (const char* option : {"--data-dir", "--settings", "--seed", "--headless", "--drive", "--version", "--help"})
    EXPECT_NE(Usage().find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace app
