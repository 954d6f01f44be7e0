// The window opens where it was left, at the size asked for on the command
// line when there is one, and a damaged remembered value is left out.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandLine.h"
#include "app/WindowPlacement.h"
#include "engine/io/PreferenceStore.h"

namespace app {
namespace {

// Puts the program's name in front and parses the rest. The vector is taken by value because the
// insertion changes it, and the pointers are collected only afterwards, since inserting may move
// the strings.
Options Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "quillmere");
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(WindowOptionTest, ReadsASizeAndRefusesOthers) {
  EXPECT_EQ(Parse({"--window", "600x1000"}).windowSize, (std::pair{600, 1000}));
  EXPECT_EQ(Parse({"--window", "600X1000"}).windowSize, (std::pair{600, 1000}));
  // Besides malformed text the list holds sizes out of range: a width of 100 is below 240 and a
  // height of 9000 is above 8192.
  for (const char* bad : {"600", "600x", "x1000", "600x1000x2", "100x1000", "600x9000", "-600x1000", "600 x 1000"}) {
    const Options options = Parse({"--window", bad});
    EXPECT_EQ(options.error, "--window needs a size such as 540x960, 240 to 8192 each way") << bad;
    EXPECT_FALSE(options.windowSize) << bad;
  }
  EXPECT_EQ(Parse({"--window"}).error, "--window needs a value");
}

TEST(WindowPlacementTest, RemembersSizeAndPlaceAndTheCommandLineWins) {
  engine::PreferenceStore prefs;
  // Nothing is remembered yet, so the default size of 540 by 960 applies and the place stays
  // unset.
  const WindowPlacement first = LoadWindowPlacement(prefs, std::nullopt);
  EXPECT_EQ(first.width, 540);
  EXPECT_EQ(first.height, 960);
  EXPECT_FALSE(first.x);

  // A negative coordinate is a valid place and must come back unchanged.
  RememberWindowPlacement(prefs, 480, 900, 30, -20);
  const WindowPlacement again = LoadWindowPlacement(prefs, std::nullopt);
  EXPECT_EQ(again.width, 480);
  EXPECT_EQ(again.height, 900);
  EXPECT_EQ(again.x, 30);
  EXPECT_EQ(again.y, -20);

  // A size from the command line replaces only the remembered size; the remembered place is still
  // used.
  const WindowPlacement asked = LoadWindowPlacement(prefs, std::pair{600, 1000});
  EXPECT_EQ(asked.width, 600);
  EXPECT_EQ(asked.height, 1000);
  EXPECT_EQ(asked.x, 30);
}

// A width of 5 is rejected and the default 540 used instead. The huge x is dropped and takes y
// with it, although 0 alone is a good value: the place is kept or left out as a pair.
TEST(WindowPlacementTest, DamagedValuesAreLeftOut) {
  engine::PreferenceStore prefs;
  prefs.SetInt("Window.width", 5);
  prefs.SetInt("Window.height", 960);
  prefs.SetInt("Window.x", 2000000000);
  prefs.SetInt("Window.y", 0);
  const WindowPlacement placement = LoadWindowPlacement(prefs, std::nullopt);
  EXPECT_EQ(placement.width, 540);
  EXPECT_EQ(placement.height, 960);
  EXPECT_FALSE(placement.x);
  EXPECT_FALSE(placement.y);
}

}  // namespace
}  // namespace app
