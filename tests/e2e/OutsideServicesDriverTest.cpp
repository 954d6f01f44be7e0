/*
 * Checks the reminders and shares that the game hands to the desktop, by sending JSON commands to
 * a driver and reading its JSON answers. Two of the tests run the engine in this process on a
 * headless harness: one opens a puzzle and follows its reminders through a clock jump, the other
 * shares a solved level from a small stand-alone grid scene. Both rest on a base struct that puts
 * the desktop services into global slots before the engine exists and takes them out after it is
 * gone. The last test asks the real executable the same questions.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/Driver.h"
#include "app/DriverServiceCommands.h"
#include "backend/headless/Harness.h"
#include "engine/core/Object.h"
#include "engine/io/FileSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "game/data/GameSettings.h"
#include "game/puzzle/PuzzleScreen.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/SharePanelContent.h"
#include "game/services/SharePanel.h"
#include "platform/Services.h"
#include "platform/notifications/DesktopLocalNotifications.h"
#include "platform/share/DesktopShareSheet.h"
#include "support/DrivenGame.h"
#include "support/TempDir.h"

namespace app {
namespace {

using Json = nlohmann::json;

// The desktop's reminder and share services, installed for a run and
// outliving its engine.
struct DesktopOutside {
  // The services are members, so they are complete before this body publishes their addresses. The
  // store settings supply the web address and package identifier that the sharing test expects to
  // find in the message's link.
  DesktopOutside() {
    platform::Services::SetLocalNotifications(&notifications);
    platform::Services::SetShareSheet(&shares);
    game::GameSettings::Set(
        {{"store", {{"webAddress", "https://store.example"}, {"packageIdentifier", "com.example.q"}}}});
  }
  // Runs after the derived struct's engine is gone but before the two members are destroyed, so
  // the global pointers are cleared while what they point to is still alive. The settings are
  // global as well and are emptied for the next test.
  ~DesktopOutside() {
    platform::Services::SetShareSheet(nullptr);
    platform::Services::SetLocalNotifications(nullptr);
    game::GameSettings::Set(Json::object());
  }
  platform::DesktopLocalNotifications notifications;
  platform::DesktopShareSheet shares;
};

// The callback keeps a reference to the harness, so the harness must outlive the driver that is
// given this host.
DriverHost Host(headless::Harness& harness) {
  DriverHost host;
  host.logLines = [&harness] { return harness.Log().Lines(); };
  return host;
}

// A path that isn't found gives JSON null. Indexing that temporary with a key gives null again, so
// a check such as Entry(...)["text"] fails on the comparison and doesn't crash.
Json Entry(const Json& tree, const std::string& path) {
  for (const Json& entry : tree["objects"])
    if (entry["path"] == path) return entry;
  return nullptr;
}

// Width and height from a PNG's header; 0 x 0 when it is none.
std::pair<int, int> PngSize(const std::string& path) {
  // A file that is absent or shorter than 24 bytes leaves the stream failed and ends as 0 x 0. The
  // bytes are unsigned so that the first one can equal 0x89.
  std::ifstream in(path, std::ios::binary);
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  if (!in || header[0] != 0x89 || header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return {0, 0};
  // PNG stores numbers with the high byte first, the width at offset 16 and the height at 20. A
  // width of 540 is stored as 0, 0, 2, 28, which gives 2 * 256 + 28.
  auto word = [&](int at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
  return {word(16), word(20)};
}

// A puzzle opened with the desktop services, driven from outside.
struct DrivenPuzzle : DesktopOutside, puzzletest::PuzzleScreen {
  // The order of the bases matters: DesktopOutside comes first, so the services are in place when
  // PuzzleScreen opens the puzzle and its reminders are scheduled. The driver is a member, so it
  // is built after the harness it refers to and destroyed before it.
  DrivenPuzzle() : PuzzleScreen({puzzletest::Level{"ice cream"}}), driver(harness.Engine(), Host(harness)) {
    RegisterServiceCommands(driver, notifications, shares);
    notifications.ShowDueWhileRunning(harness.Engine());
  }
  Json Send(const std::string& line) { return Json::parse(driver.Handle(line)); }
  Driver driver;
};

TEST(OutsideServicesDriverTest, OpeningAPuzzleLeavesSixWeeklyRemindersToRead) {
  DrivenPuzzle puzzle;
  const Json answer = puzzle.Send(R"({"cmd":"notifications"})");
  ASSERT_EQ(answer["ok"], true) << answer;
  const Json& list = answer["notifications"];
  ASSERT_EQ(list.size(), 6u);
  // Days from the opening of the puzzle to each reminder's first showing; the second, for example,
  // is due in 3 * 86400 = 259200 seconds. The second of tolerance leaves room for time passing.
  const std::vector<int> days{1, 3, 5, 7, 10, 14};
  for (size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list[i]["category"], "QuillmereNotification");
    EXPECT_EQ(list[i]["repeat"], "week");
    EXPECT_NEAR(list[i]["due_in_seconds"].get<double>(), days[i] * 86400.0, 1.0);
    EXPECT_EQ(list[i]["title"], i == 0 ? "Just Guessing" : "Quillmere");
  }
  // The puzzle was given "ice cream"; the reminder writes it with capitals.
  EXPECT_EQ(list[0]["body"], "Have you tried Ice Cream 🤔");
  EXPECT_EQ(list[5]["body"], "Hey! I'm missing you 😢");

  // The schedule file says the same, for the next launch.
  const Json file = puzzle.Send(R"({"cmd":"read","file":"notifications.json"})");
  ASSERT_EQ(file["ok"], true) << file;
  const Json stored = Json::parse(file["text"].get<std::string>());
  ASSERT_EQ(stored["notifications"].size(), 6u);
  EXPECT_EQ(stored["notifications"][0]["due"], list[0]["due"]);

  // A day later the first one shows over the puzzle and comes back in a week.
  EXPECT_EQ(puzzle.Send(R"({"cmd":"clock","advance_seconds":86400})")["ok"], true);
  // The clock jump is followed by a frame before the banner is looked for, so the running engine
  // gets a turn to notice what has fallen due.
  EXPECT_EQ(puzzle.Send(R"({"cmd":"frames","n":1})")["ok"], true);
  const Json tree = puzzle.Send(R"({"cmd":"tree"})");
  EXPECT_EQ(Entry(tree, "ReminderBanner/Card/Title")["text"], "Just Guessing");
  EXPECT_EQ(Entry(tree, "ReminderBanner/Card/Body")["text"], "Have you tried Ice Cream 🤔");
  const Json later = puzzle.Send(R"({"cmd":"notifications"})")["notifications"];
  // The first reminder has moved on by its weekly repeat, to 604800 seconds from now. The second
  // has only come a day closer, from three days to two.
  EXPECT_NEAR(later[0]["due_in_seconds"].get<double>(), 7 * 86400.0, 1.0);
  EXPECT_NEAR(later[1]["due_in_seconds"].get<double>(), 2 * 86400.0, 1.0);
}

// The level grid's share panel opened on a solved level, as the grid does.
headless::HarnessOptions Grid() {
  // The scene is registered as a function and built when it is loaded, so nothing here exists
  // before LoadScene.
  headless::HarnessOptions options;
  options.registerScenes = [](engine::Engine& engine) {
    engine.RegisterScene("PuzzlesScene", [] {
      engine::Object* canvas = engine::UI::CreateCanvas("Canvas");
      engine::Object* cell = engine::UI::CreateElement("SolvedLevel", canvas);
      static_cast<engine::RectTransform*>(cell->GetTransform())->Place({0.5f, 0.5f}, {0, 0}, {300, 300});
      cell->AddComponent<engine::Image>();
      game::SharePanel* panel = game::BuildSharePanel(canvas);
      // The click handler outlives this function, so it holds its own Ref to the panel and
      // captures no local by reference.
      engine::Ref<game::SharePanel> ref(panel);
      cell->AddComponent<engine::Button>()->onClick.AddPersistentListener([ref] {
        ref->Owner()->SetActive(true);
        ref->SetUp("ice cream", std::vector<int>{0, 3}, std::string("Cold, sweet and melting."));
      });
    });
  };
  return options;
}

struct DrivenGrid : DesktopOutside {
  // The harness is declared before the driver because the driver is built from its engine and must
  // be destroyed first. The step after loading gives the new scene a frame before the first tap.
  DrivenGrid() : harness(Grid()), driver(harness.Engine(), Host(harness)) {
    RegisterServiceCommands(driver, notifications, shares);
    harness.LoadScene("PuzzlesScene");
    harness.Step();
  }
  Json Send(const std::string& line) { return Json::parse(driver.Handle(line)); }
  headless::Harness harness;
  Driver driver;
};

TEST(OutsideServicesDriverTest, SharingFromTheLevelGridSavesThePictureAndTheMessage) {
  DrivenGrid grid;
  EXPECT_EQ(grid.Send(R"({"cmd":"shares"})")["shares"], Json::array());
  ASSERT_EQ(grid.Send(R"({"cmd":"tap","path":"Canvas/SolvedLevel"})")["ok"], true);
  const Json open = grid.Send(R"({"cmd":"tree"})");
  EXPECT_EQ(Entry(open, "Canvas/SharePanel/Card/WordText")["text"], "Ice Cream");

  const Json tap = grid.Send(R"({"cmd":"tap","path":"Canvas/SharePanel/Card/ButtonGroup/ShareButton"})");
  ASSERT_EQ(tap["ok"], true) << tap;
  // Names the object that took the tap, which shows that nothing lay over the button.
  EXPECT_EQ(tap["hit"], "Canvas/SharePanel/Card/ButtonGroup/ShareButton");
  const Json answer = grid.Send(R"({"cmd":"shares"})");
  ASSERT_EQ(answer["shares"].size(), 1u) << answer;
  const Json& share = answer["shares"][0];
  const std::string message =
      "Can you crack this puzzle!😛🤯\nhttps://store.example/store/apps/details?id=com.example.q";
  EXPECT_EQ(share["file"], "puzzleScreen");
  EXPECT_EQ(share["message"], message);
  EXPECT_EQ(share["subject"], "");
  EXPECT_EQ(share["picture"], "Shared/puzzleScreen.png");
  EXPECT_EQ(share["copied"], true);
  EXPECT_EQ(answer["clipboard"], message);
  EXPECT_EQ(grid.Send(R"({"cmd":"read","file":"Shared/puzzleScreen.txt"})")["text"], message);
  EXPECT_EQ(PngSize(grid.harness.DataDir() + "/Shared/puzzleScreen.png"), std::make_pair(540, 960));

  // The picture was of the challenge; the panel is back as it was after.
  EXPECT_EQ(Entry(grid.Send(R"({"cmd":"tree"})"), "Canvas/SharePanel/Card/WordText")["text"], "ice______");
  grid.Send(R"({"cmd":"wait","seconds":0.6})");
  const Json after = grid.Send(R"({"cmd":"tree"})");
  // The word comes back as it was passed to SetUp, in lower case, and not with the capitals it had
  // when the panel opened.
  EXPECT_EQ(Entry(after, "Canvas/SharePanel/Card/WordText")["text"], "ice cream");
  EXPECT_EQ(Entry(after, "Canvas/SharePanel/Card/ButtonGroup")["active"], true);
  EXPECT_EQ(Entry(after, "Canvas/SharePanel/Card/ChallengePanel")["active"], false);
}

// The real executable has both commands.
TEST(OutsideServicesDriverTest, TheGameAnswersBothCommands) {
  // The folder is new and no puzzle has been opened, so both lists must be there but empty.
  testsupport::TempDir data;
  testsupport::DrivenGame game(QUILLMERE_EXE, {"--seed", "3", "--data-dir", data.path()});
  const Json notifications = game.Send({{"cmd", "notifications"}});
  EXPECT_EQ(notifications["ok"], true);
  EXPECT_EQ(notifications["notifications"], Json::array());
  const Json shares = game.Send({{"cmd", "shares"}});
  EXPECT_EQ(shares["shares"], Json::array());
  EXPECT_EQ(shares["clipboard"], "");
  EXPECT_EQ(game.Finish(), 0);
}

}  // namespace
}  // namespace app
