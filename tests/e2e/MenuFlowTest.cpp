// One whole visit through the real executable, driven line by line the way
// a script drives it: consent, the loader, the start menu with its popups,
// a category, its level grid, a solved level, the next level, back out,
// into a second category, and a solved level shared from the grid. Every
// screen and popup is photographed at 9:16 and 9:19.5; set QUILLMERE_SHOTS
// to a folder to keep the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Utf8.h"
#include "support/DrivenGame.h"
#include "support/TempDir.h"

namespace {

using Json = nlohmann::json;

// The real executable under the driver, with the checks this visit uses.
class Game : public testsupport::DrivenGame {
 public:
  // With the empty folder the test passes in, the visit begins at the consent screen and with 100
  // coins; the seed is fixed.
  explicit Game(const std::string& dataDir) : DrivenGame(QUILLMERE_EXE, {"--seed", "5", "--data-dir", dataDir}) {}

  // A command that must succeed.
  Json Do(const Json& command) {
    // EXPECT records a failure and carries on, so the caller gets the answer either way. A missing
    // "ok" counts as a failure, and both the command and its answer are printed, which shows the
    // path of a tap that went wrong.
    Json answer = Send(command);
    EXPECT_TRUE(answer.value("ok", false)) << command.dump() << " -> " << answer.dump();
    return answer;
  }
  void Tap(const std::string& path) { Do({{"cmd", "tap"}, {"path", path}}); }
  void Wait(double seconds) { Do({{"cmd", "wait"}, {"seconds", seconds}}); }
  std::string Scene() { return Do({{"cmd", "scene"}}).value("scene", ""); }
  Json Tree() { return Do({{"cmd", "tree"}})["objects"]; }
  // Reads the whole tree afresh and takes the first object with this path. A path that isn't there
  // gives a marker and not an empty string, so a failed comparison tells a missing object from one
  // without text.
  std::string Text(const std::string& path) {
    for (const Json& object : Tree())
      if (object["path"] == path) return object.value("text", "");
    return "<missing " + path + ">";
  }
};

// The folders belong to the fixture, so they outlast the game, which is a local of the test body.
class MenuFlowTest : public ::testing::Test {
 protected:
  // An empty variable counts as unset; the pictures then go to the temporary folder, apart from
  // the game's own data.
  std::string ShotDir() {
    const char* keep = std::getenv("QUILLMERE_SHOTS");
    return keep && *keep ? keep : shots_.path();
  }
  // The current screen at both phone shapes.
  void Shoot(Game& game, const std::string& name) {
    // At width 1080 one ninth is 120, so 16 of them make 1920 and 19.5 make 2340. A frame runs
    // after each resize so the picture is taken of a screen drawn at the new size.
    for (int height : {1920, 2340}) {
      game.Do({{"cmd", "screen"}, {"width", 1080}, {"height", height}});
      game.Do({{"cmd", "frames"}, {"n", 1}});
      const std::string file = ShotDir() + "/flow-" + name + "-1080x" + std::to_string(height) + ".png";
      game.Do({{"cmd", "screenshot"}, {"file", file}});
      EXPECT_TRUE(std::filesystem::exists(file)) << file;
      ++shots;
    }
    // Later taps and checks expect the first shape again. The loader picture depends on this too:
    // its file name states 1080x1920, but nothing there sets the size.
    game.Do({{"cmd", "screen"}, {"width", 1080}, {"height", 1920}});
    game.Do({{"cmd", "frames"}, {"n", 1}});
  }
  // Taps the free tiles that spell the answer.
  void Spell(Game& game, const std::string& answer) {
    // Goes by code points, so a letter of several bytes still asks for one tile. The answer is put
    // in upper case because it is compared with the tiles' captions; spaces are passed over.
    for (char32_t letter : engine::Utf8::ToUpper(engine::Utf8::Decode(answer))) {
      if (letter == U' ') continue;
      const std::string wanted = engine::Utf8::Encode(letter);
      bool tapped = false;
      // Read again for each letter: a tap can change which tiles are interactable, and a repeated
      // letter has to find a tile that is still free.
      const Json tree = game.Tree();
      for (const Json& object : tree) {
        const std::string path = object["path"];
        // Searching backwards from position 0 is a starts-with test, so Letter, Letter[1] and the
        // rest all pass. The caption sits on a child named Text, which is why a second pass over
        // the same tree follows.
        if (path.rfind("Canvas/SafeArea/LettersBoard/Letter", 0) != 0 || !object.value("interactable", false)) continue;
        for (const Json& child : tree)
          if (child["path"] == path + "/Text" && child.value("text", "") == wanted) {
            game.Tap(path);
            tapped = true;
            break;
          }
        if (tapped) break;
      }
      // ASSERT leaves Spell only; the test that called it runs on.
      ASSERT_TRUE(tapped) << "no free tile for " << wanted;
    }
  }

  testsupport::TempDir data_;
  testsupport::TempDir shots_;
  int shots = 0;
};

// A path without an index means the first of several siblings with one name. Indices count from
// zero, so [1] is the second row and [2] the third.
constexpr const char* kRows = "Canvas/SafeArea/Directorys/ScrollView/Viewport/Directories/DirectoryButton";
constexpr const char* kCells = "Canvas/SafeArea/ScrollView/Viewport/Grid/GridCell";

TEST_F(MenuFlowTest, FromConsentThroughALevelToASecondCategory) {
  Game game(data_.path());
  ASSERT_TRUE(game.Running());
  game.Do({{"cmd", "network"}, {"reachable", false}});
  game.Wait(1);
  ASSERT_EQ(game.Scene(), "PrivacyPolicy");
  Shoot(game, "consent");
  game.Tap("Canvas/SafeArea/PrivacyPolicy/AcceptPrivacy");
  // Offline the loader shows for a single frame: this one.
  ASSERT_EQ(game.Scene(), "Loader");
  // Uses the bare command because Shoot runs frames, which would carry the game past the loader.
  // This picture is therefore not counted in shots.
  game.Do({{"cmd", "screenshot"}, {"file", ShotDir() + "/flow-loader-1080x1920.png"}});
  game.Wait(4);
  ASSERT_EQ(game.Scene(), "StartMenu");
  Shoot(game, "home");
  EXPECT_EQ(game.Text("Canvas/SafeArea/TopBar/Coins/coinText"), "100");

  game.Tap("Canvas/SafeArea/TopBar/SettingsButton");
  game.Wait(0.3);
  Shoot(game, "settings");
  EXPECT_EQ(game.Text("Canvas/SettingsPopup/Card/Rows/SoundButton/Text"), "SOUND ON");
  game.Tap("Canvas/SettingsPopup/Card/CloseButton");
  game.Tap("Canvas/SafeArea/TopBar/LanguageButton");
  game.Wait(0.3);
  Shoot(game, "language");
  // Escape has to clear the language popup here, since the next tap is on the home screen's Play
  // button; pressed in a puzzle later on, it leads back to the grid.
  game.Do({{"cmd", "key"}, {"key", "Escape"}});

  game.Tap("Canvas/SafeArea/Home/PlayButton");
  game.Wait(0.5);
  Shoot(game, "categories");
  EXPECT_EQ(game.Text(std::string(kRows) + "/Text1"), "IN THE KITCHEN");
  EXPECT_EQ(game.Text(std::string(kRows) + "/solvedText"), "0/40");
  game.Tap(std::string(kRows) + "[2]");  // locked: shakes and stays
  EXPECT_EQ(game.Scene(), "StartMenu");

  game.Tap(kRows);
  game.Wait(0.5);
  ASSERT_EQ(game.Scene(), "PuzzlesScene");
  Shoot(game, "grid");
  EXPECT_EQ(game.Text(std::string(kCells) + "/Face/Text"), "<size=300>?</size>");

  // The command returns the file's content as a string, hence the second parse. Taking the answers
  // from the game's own data keeps them out of the test; only the kitchen's place as first
  // category is fixed.
  const Json riddles = Json::parse(game.Do({{"cmd", "read"}, {"file", "Riddles.json"}})["text"].get<std::string>());
  const Json& kitchen = riddles["tasksData"][0];
  ASSERT_EQ(kitchen["name"], "kitchen");
  game.Tap(kCells);
  game.Wait(3);
  ASSERT_EQ(game.Scene(), "GameScene");
  Shoot(game, "puzzle");
  // Opening the puzzle left six weekly reminders, the first naming its answer.
  const Json reminders = game.Do({{"cmd", "notifications"}})["notifications"];
  ASSERT_EQ(reminders.size(), 6u) << reminders.dump();
  for (const Json& reminder : reminders) EXPECT_EQ(reminder["repeat"], "week") << reminder.dump();
  const std::string answer = kitchen["Levels"][0]["rightAnswer"];
  EXPECT_NE(reminders[0]["body"].get<std::string>().find("Have you tried " + answer), std::string::npos)
      << reminders[0].dump();
  Spell(game, kitchen["Levels"][0]["rightAnswer"]);
  game.Wait(3);
  Shoot(game, "solved");
  game.Tap("Canvas/LevelCompletePanel/Card/ContinueButton");
  game.Wait(3);
  ASSERT_EQ(game.Scene(), "GameScene");
  // Both levels run in GameScene, so the scene's name can't show that Continue moved on; the label
  // can.
  EXPECT_EQ(game.Text("Canvas/SafeArea/TopBar/Level"), "Level 2");
  const Json save = Json::parse(game.Do({{"cmd", "read"}, {"file", "saves.json"}})["text"].get<std::string>());
  // dump() writes compact JSON with no space after the colon, so the search finds the pair at
  // whatever depth the save keeps it.
  EXPECT_NE(save.dump().find("\"currentLevel\":2"), std::string::npos) << save.dump();

  game.Do({{"cmd", "key"}, {"key", "Escape"}});
  game.Wait(0.5);
  ASSERT_EQ(game.Scene(), "PuzzlesScene");
  Shoot(game, "grid-one-solved");
  EXPECT_EQ(game.Text(std::string(kCells) + "/Face/Text"), kitchen["Levels"][0]["rightAnswer"].get<std::string>());
  EXPECT_EQ(game.Text("Canvas/SafeArea/LevelText"), "1 of 40 solved");
  game.Tap("Canvas/SafeArea/TopBar/BackButton");
  game.Wait(0.5);
  ASSERT_EQ(game.Scene(), "StartMenu");
  EXPECT_NE(game.Text("Canvas/SafeArea/TopBar/Coins/coinText"), "100") << "the level paid";

  game.Tap("Canvas/SafeArea/Home/PlayButton");
  game.Wait(0.5);
  EXPECT_EQ(game.Text(std::string(kRows) + "/solvedText"), "1/40");
  game.Tap(std::string(kRows) + "[1]");
  game.Wait(0.5);
  ASSERT_EQ(game.Scene(), "PuzzlesScene");
  EXPECT_EQ(game.Text("Canvas/SafeArea/Title"), "Animals");
  Shoot(game, "second-category");

  // Back to the first category: a solved level opens the share panel.
  game.Tap("Canvas/SafeArea/TopBar/BackButton");
  game.Wait(0.5);
  game.Tap("Canvas/SafeArea/Home/PlayButton");
  game.Wait(0.5);
  game.Tap(kRows);
  game.Wait(0.5);
  game.Tap(kCells);
  game.Wait(0.5);
  // Earlier a tap on this same cell led to GameScene; now that the level is solved the scene must
  // stay.
  EXPECT_EQ(game.Scene(), "PuzzlesScene");
  Shoot(game, "share");

  // Sharing it saves the picture with the message beside it and closes nothing.
  game.Tap("Canvas/SharePanel/Card/ButtonGroup/ShareButton");
  game.Wait(1);
  const Json shares = game.Do({{"cmd", "shares"}});
  ASSERT_EQ(shares["shares"].size(), 1u) << shares.dump();
  const Json& share = shares["shares"][0];
  ASSERT_TRUE(share["picture"].is_string()) << share.dump();
  // The share lists its files relative to the data folder, so the folder is put in front here,
  // while the read command takes the name as it is.
  EXPECT_TRUE(std::filesystem::exists(data_.path() + "/" + share["picture"].get<std::string>()));
  const std::string message = game.Do({{"cmd", "read"}, {"file", share["text"]}})["text"];
  EXPECT_EQ(message, share["message"].get<std::string>());
  EXPECT_NE(message.find("Can you crack this puzzle!"), std::string::npos) << message;
  EXPECT_EQ(shares["clipboard"], share["message"]);
  game.Tap("Canvas/SharePanel/Card/ButtonGroup/BackButton");
  game.Wait(0.5);
  EXPECT_EQ(game.Path("Canvas/SharePanel"), "");

  const Json log = game.Do({{"cmd", "log"}});
  // StartMenu is entered three times on this visit, once from the loader and twice by the back
  // button, yet this line must be logged once. The text is compared whole, letter for letter.
  int menuStarts = 0;
  for (const Json& line : log["lines"]) menuStarts += line["text"] == "Runtime intialize called" ? 1 : 0;
  EXPECT_EQ(menuStarts, 1);
  // Eleven calls to Shoot at two sizes each make 22.
  EXPECT_GE(shots, 22);
  game.Do({{"cmd", "quit"}});
}

}  // namespace
