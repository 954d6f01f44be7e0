// Whole advertisement flows through the automation driver, with the
// scripted advertising service a driven run uses: a hint and 25 coins for
// watching, a completion reward doubled.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Driver.h"
#include "app/DriverAdsCommands.h"
#include "app/ObjectPath.h"
#include "backend/headless/Harness.h"
#include "engine/core/Object.h"
#include "engine/io/FileSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/data/GameSettings.h"
#include "game/puzzle/HintPopup.h"
#include "game/puzzle/LetterField.h"
#include "game/puzzle/LevelCompletePanel.h"
#include "game/puzzle/UIManager.h"
#include "game/rewards/CoinsPopup.h"
#include "game/scenes/GameScenes.h"
#include "support/DrivenGame.h"
#include "support/TempDir.h"

namespace app {
namespace {

using Json = nlohmann::json;

// The shipped settings, as a driven run reads them before it starts.
headless::HarnessOptions Options() {
  // Load fills settings that outlive this call, so it has to run before the harness is built from
  // the returned options. The fixed seed makes a run's random draws repeat.
  game::GameSettings::Load(game::GameSettings::DefaultPath());
  headless::HarnessOptions options;
  options.seed = 11;
  options.registerScenes = game::RegisterGameScenes;
  return options;
}

// Starts each test on level 1 of a small pack, with the driver steering the real game scenes
// inside this process. Members are built in the order they are declared: the service, then the
// harness, then the driver, which needs the harness's engine.
class AdsFlowTest : public ::testing::Test {
 protected:
  AdsFlowTest() : harness(Options()), driver(harness.Engine()) {
    ads.Register(driver);
    // The numbers in the tests come from here: "sun" gives three answer cells and pays 12, while
    // "moon" only has to exist as the next level.
    nlohmann::json content = {
        {"randomLetters", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "k", "l", "m", "o", "p", "r", "t"}},
        {"tasksData",
         {{{"name", "test"},
           {"localizedName", "Test"},
           {"gameType", 0},
           {"orderNumber", 1},
           {"Levels",
            {{{"number", 1}, {"rightAnswer", "sun"}, {"cost", 12}, {"imageText", "Hot and bright"}},
             {{"number", 2}, {"rightAnswer", "moon"}, {"cost", 0}}}}}}}};
    // Written before the first scene loads, so the game finds this pack in its data folder.
    engine::FileSystem::WriteAllText(engine::FileSystem::Combine(harness.DataDir(), "Riddles.json"), content.dump());
    // The puzzle is opened directly, as the level grid would.
    harness.LoadScene("StartMenu");
    hub = game::DataManager::Instance();
    // Has to match the pack's "name" above, and be set before GameScene loads.
    hub->currentDir = "test";
    Send(R"({"cmd":"frames","n":2})");
    Send(R"({"cmd":"scene","load":"GameScene"})");
    Send(R"({"cmd":"wait","seconds":3})");
  }

  // The settings are shared by the whole process, so they are blanked here to keep them from
  // reaching later tests.
  ~AdsFlowTest() override { game::GameSettings::Set({}); }

  // Expects success, but a failure does not stop the test. A command that should be refused has to
  // go to driver.Handle directly, as the "maybe" result does below.
  Json Send(const std::string& line) {
    Json answer = Json::parse(driver.Handle(line));
    EXPECT_TRUE(answer["ok"].get<bool>()) << line << " -> " << answer;
    return answer;
  }
  Json Tap(const std::string& path) { return Send(Json{{"cmd", "tap"}, {"path", path}}.dump()); }
  std::string PathOf(const engine::Object* object) { return ObjectPath::Of(harness.Engine(), object); }
  game::UIManager* Screen() { return game::UIManager::Instance(); }
  // The answer cells' letters, "." for an empty one.
  std::string Row() {
    // Cells are read in list order and dead references are skipped. An untouched "sun" reads
    // "...", and with its first letter open it would read "S..".
    std::string row;
    for (const auto& ref : Screen()->letterFieldsList)
      if (game::LetterField* cell = ref.Get()) row += cell->isEmpty ? "." : cell->text->text;
    return row;
  }

  DriverAds ads;  // installed before the run starts
  headless::Harness harness;
  Driver driver;
  game::DataManager* hub = nullptr;
};

TEST_F(AdsFlowTest, WatchingAnAdvertisementRevealsALetter) {
  Json state = Send(R"({"cmd":"ads"})");
  EXPECT_EQ(state["initialized"], true);
  EXPECT_EQ(state["placements"], Json::parse(R"({"banner":false,"rewardedVideo":false,"video":false})"));
  EXPECT_EQ(state["banner"]["shows"], 0);

  // Nothing ready: the watch button does nothing.
  Tap(PathOf(Screen()->buttons[2]->Owner()));
  // The path is taken while the popup is open and used again below, as the first tap leaves the
  // popup where it was.
  const std::string watch = PathOf(Screen()->hintsPanel->GetComponent<game::HintPopup>()->watchAd->Owner());
  Tap(watch);
  EXPECT_EQ(Send(R"({"cmd":"ads"})")["shows"], Json::array());
  EXPECT_EQ(Row(), "...");

  // Setting the result ahead of the show lets it end by itself, with no further command.
  state = Send(R"({"cmd":"ads","ready":true,"result":"finished"})");
  EXPECT_EQ(state["ready"], true);
  EXPECT_EQ(state["result"], "finished");
  // Taken before the tap, to prove that a hint paid for by watching leaves the balance alone.
  const int coins = hub->GetCoinsCount();
  Tap(watch);
  Send(R"({"cmd":"wait","seconds":1})");
  state = Send(R"({"cmd":"ads"})");
  EXPECT_EQ(state["shows"], Json::parse(R"(["rewardedVideo"])"));
  EXPECT_EQ(state["rewarded_loads"], 1);
  EXPECT_FALSE(Screen()->hintsPanel->ActiveSelf());
  const std::string row = Row();
  // Three cells less one revealed leaves two dots. Which cell opens is left unchecked.
  EXPECT_EQ(std::count(row.begin(), row.end(), '.'), 2) << row;
  EXPECT_EQ(hub->GetCoinsCount(), coins);
}

TEST_F(AdsFlowTest, AShowLeftOpenPaysWhenTheScriptEndsIt) {
  // No result is given, so the show stays open until a later command supplies one.
  Send(R"({"cmd":"ads","ready":true})");
  // This button opens the same popup as buttons[2] does, but for the hint that fills in the whole
  // answer.
  Tap(PathOf(Screen()->buttons[0]->Owner()));
  Tap(PathOf(Screen()->hintsPanel->GetComponent<game::HintPopup>()->watchAd->Owner()));
  Json state = Send(R"({"cmd":"ads"})");
  EXPECT_EQ(state["open"], Json::parse(R"(["rewardedVideo"])"));
  EXPECT_EQ(Row(), "...");
  // The result closes the waiting show, and "skipped" still earns the hint, as the full row below
  // proves.
  state = Send(R"({"cmd":"ads","result":"skipped"})");
  EXPECT_EQ(state["open"], Json::array());
  Send(R"({"cmd":"wait","seconds":2})");
  EXPECT_EQ(Row(), "SUN");
  // Goes round Send, which would fail the test on a refused command.
  const Json bad = Json::parse(driver.Handle(R"({"cmd":"ads","result":"maybe"})"));
  EXPECT_EQ(bad["ok"], false);
}

TEST_F(AdsFlowTest, WatchingAnAdvertisementEarnsTwentyFiveCoins) {
  Send(R"({"cmd":"ads","ready":true,"result":"finished"})");
  Tap(PathOf(Screen()->earnCoins->Owner()));
  engine::Object* panel = Screen()->earnCoinsPanel.Get();
  // Fatal, since the lines below tap inside this panel.
  ASSERT_TRUE(panel->ActiveInHierarchy());
  // Read just before watching, so the difference is the reward alone.
  const int coins = hub->GetCoinsCount();
  Tap(PathOf(panel->GetComponent<game::CoinsPopup>()->watchAd->Owner()));
  Send(R"({"cmd":"wait","seconds":3})");
  EXPECT_EQ(hub->GetCoinsCount(), coins + 25);
  EXPECT_FALSE(panel->ActiveInHierarchy());
  EXPECT_EQ(Send(R"({"cmd":"ads"})")["shows"], Json::parse(R"(["rewardedVideo"])"));
}

TEST_F(AdsFlowTest, DoublingACompletionRewardPaysTheLevelsCostAgain) {
  Send(R"({"cmd":"ads","ready":true,"result":"finished"})");
  EXPECT_EQ(Send(R"({"cmd":"ads"})")["banner"]["visible"], false);  // not ready when the screen was made
  // Typing the right answer completes level 1, whose cost is 12.
  Send(R"({"cmd":"key","key":"sun"})");
  Send(R"({"cmd":"wait","seconds":6})");  // the panel and its coin flight
  ASSERT_TRUE(Screen()->levelCompletePanel->ActiveInHierarchy());
  auto* panel = Screen()->levelCompletePanel->GetComponent<game::LevelCompletePanel>();
  engine::Object* button = panel->doubleCoinButton->Owner();
  if (!button->ActiveSelf()) {  // the share offer was drawn instead, in the same place
    // Which offer appears is drawn at random, so the wanted one is forced. The other is hidden
    // because both occupy the same spot and the tap is aimed by position.
    button->SetActive(true);
    panel->shareButton->Owner()->SetActive(false);
  }
  // Read after the completion reward has landed, so the 12 below is the second payment: 24 in all
  // for the level.
  const int coins = hub->GetCoinsCount();
  Tap(PathOf(button));
  Send(R"({"cmd":"wait","seconds":3})");
  EXPECT_EQ(hub->GetCoinsCount(), coins + 12);
  const Json state = Send(R"({"cmd":"ads"})");
  EXPECT_EQ(state["shows"], Json::parse(R"(["rewardedVideo"])"));
  EXPECT_EQ(state["rewarded_loads"], 1);
}

// The real executable: a driven run plays against the scriptable service,
// which the game initialises when its start menu opens.
TEST(AdsDrivenGameTest, TheDrivenGameScriptsTheAdvertisements) {
  testsupport::TempDir data;
  testsupport::DrivenGame game(QUILLMERE_EXE, {"--seed", "5", "--data-dir", data.path()});
  // The first screen is the privacy one, and the service stays uninitialised until the start menu
  // has opened.
  EXPECT_EQ(game.Send({{"cmd", "ads"}})["initialized"], false);
  game.Send({{"cmd", "network"}, {"reachable", false}});
  game.Send({{"cmd", "wait"}, {"seconds", 1}});
  game.TapEnding("AcceptPrivacy");
  game.Send({{"cmd", "wait"}, {"seconds", 4}});
  ASSERT_EQ(game.Send({{"cmd", "scene"}})["scene"], "StartMenu");
  Json state = game.Send({{"cmd", "ads"}, {"ready", true}, {"result", "skipped"}});
  EXPECT_EQ(state["ok"], true);
  EXPECT_EQ(state["initialized"], true);
  EXPECT_EQ(state["game_id"], "quillmere-desktop");
  // One "ready" switch turns on all three placements.
  EXPECT_EQ(state["placements"], Json::parse(R"({"banner":true,"rewardedVideo":true,"video":true})"));
  EXPECT_EQ(state["result"], "skipped");
  // Ends the run and expects a clean exit code of zero.
  EXPECT_EQ(game.Finish(), 0);
}

}  // namespace
}  // namespace app
