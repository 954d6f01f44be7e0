// The layout tables place what they name and say what they cannot.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "backend/headless/Harness.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "game/scenes/Layouts.h"
#include "game/screens/MenuScreen.h"
#include "support/TempDir.h"

namespace game {
namespace {

class LayoutsTest : public ::testing::Test {
 protected:
  // The stream is a temporary that closes at the end of its statement, so the text is fully on
  // disk before the layouts are pointed at it.
  void Write(const std::string& text) {
    const std::string path = dir_.path() + "/layouts.json";
    std::ofstream(path) << text;
    layouts::UseFile(path);
  }
  // The chosen file outlives a single test, so the choice is undone here, while the temporary
  // folder still exists.
  ~LayoutsTest() override { layouts::UseFile(""); }

  headless::Harness harness;
  testsupport::TempDir dir_;
};

TEST_F(LayoutsTest, PlacesAndStretchesWhatTheTableNames) {
  // Keys are paths below the object handed to Apply, with a slash between parent and child. An
  // "anchor" sets both anchors to one point, while "stretch" spreads them from 0, 0 to 1, 1.
  Write(R"({"Menu": {"Area/Play": {"anchor": [0.5, 0.3], "at": [0, -20], "size": [680, 190]},
                      "Area": {"stretch": [10, 20, 30, 40]}}})");
  engine::Object* canvas = engine::UI::CreateCanvas("Canvas");
  engine::Object* area = engine::UI::CreateElement("Area", canvas);
  engine::Object* play = engine::UI::CreateElement("Play", area);
  layouts::Apply("Menu", canvas);

  const engine::RectTransform* button = engine::UI::RectOf(play);
  EXPECT_EQ(button->anchorMin, (engine::Vec2{0.5f, 0.3f}));
  EXPECT_EQ(button->anchorMax, (engine::Vec2{0.5f, 0.3f}));
  EXPECT_EQ(button->anchoredPosition, (engine::Vec2{0, -20}));
  EXPECT_EQ(button->sizeDelta, (engine::Vec2{680, 190}));
  const engine::RectTransform* fill = engine::UI::RectOf(area);
  EXPECT_EQ(fill->anchorMin, (engine::Vec2{0, 0}));
  EXPECT_EQ(fill->anchorMax, (engine::Vec2{1, 1}));
  // An empty log shows that both entries were found and could be read.
  EXPECT_TRUE(harness.Log().Lines().empty());
}

TEST_F(LayoutsTest, AMissingObjectTableOrValueIsLoggedAndSkipped) {
  // "Gone" has a complete entry but no object, and "Play" has its object but lacks "at", so the
  // two failures are kept apart.
  Write(R"({"Menu": {"Gone": {"anchor": [0, 0], "at": [0, 0], "size": [1, 1]},
                      "Play": {"anchor": [0, 0], "size": [1, 1]}}})");
  engine::Object* canvas = engine::UI::CreateCanvas("Canvas");
  engine::Object* play = engine::UI::CreateElement("Play", canvas);
  // Kept to show that an incomplete entry is dropped whole: its "size" is readable, yet it must
  // not be applied.
  const engine::Vec2 before = engine::UI::RectOf(play)->sizeDelta;
  layouts::Apply("Menu", canvas);
  layouts::Apply("Nowhere", canvas);
  EXPECT_EQ(engine::UI::RectOf(play)->sizeDelta, before);
  // Must stop the test on a mismatch, since the lines below index into the log.
  ASSERT_EQ(harness.Log().Lines().size(), 3u);
  EXPECT_EQ(harness.Log().Lines()[0].text, "Layout \"Menu\" names \"Gone\", which is not there");
  EXPECT_EQ(harness.Log().Lines()[1].text, "Layout \"Menu\" has an unreadable entry for \"Play\"");
  EXPECT_EQ(harness.Log().Lines()[2].text, "Layouts hold no table \"Nowhere\"; its pieces keep their built-in places");
}

TEST_F(LayoutsTest, AMissingBrokenOrPartialFilePlacesAsTheShippedOne) {
  // Three ways to fail: no file, valid JSON that is not an object, and an object without the table
  // asked for.
  for (const char* text : {"", "[1, 2]", R"({"Other": {}})"}) {
    SCOPED_TRACE(text);
    if (text[0] == '\0')
      layouts::UseFile(dir_.path() + "/none.json");
    else
      Write(text);
    engine::Object* canvas = engine::UI::CreateCanvas("Canvas");
    engine::Object* area = engine::UI::CreateElement("SafeArea", canvas);
    engine::Object* logo = engine::UI::CreateElement("Logo", area);
    layouts::Apply("PrivacyPolicy", canvas);
    // The shipped table's size for the logo, so the fallback reached the object and did not just
    // leave it alone.
    EXPECT_EQ(engine::UI::RectOf(logo)->sizeDelta, (engine::Vec2{900, 240}));
    // The harness is shared by the three rounds, so its log is emptied between them.
    harness.Log().Clear();
  }
}

// Every table of the shipped file names only what its scene builds: the
// menu with its rows, language buttons and switches, the level grid with
// its share panel, the puzzle screen with its popups, and the daily reward.
TEST(ShippedLayoutsTest, NameOnlyObjectsTheScenesHave) {
  menutest::MenuScreen menu({{"kitchen"}, {"animals"}});
  menu.OpenList();
  menu.Tap("Canvas/SafeArea/TopBar/LanguageButton");
  menu.Tap("Canvas/SafeArea/TopBar/SettingsButton");
  menu.harness.LoadScene("PuzzlesScene");
  menu.harness.Step(2);
  // The scene is loaded directly and not by tapping a row, so the category has to be chosen by
  // hand first.
  menu.hub->currentDir = "kitchen";
  menu.harness.LoadScene("GameScene");
  menu.harness.Step(2);
  ASSERT_NE(menu.Find("Canvas/SafeArea/TopBar/Coins/EarnCoins"), nullptr);
  menu.harness.LoadScene("PrivacyPolicy");
  menu.harness.Step(2);
  menu.harness.LoadScene("Loader");
  menu.harness.Step(2);
  // The three complaints checked above begin with this word, so one search catches them all.
  for (const auto& line : menu.harness.Log().Lines())
    EXPECT_EQ(line.text.find("Layout"), std::string::npos) << line.text;
}

}  // namespace
}  // namespace game
