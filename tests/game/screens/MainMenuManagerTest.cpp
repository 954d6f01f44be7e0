/*
 * Loads the start menu and checks what it does on each load and press: it starts the services
 * once, fills the coin counter, unmutes the music if that is on, and shows or hides the category
 * list. Coins and preferences are set before a load, because the menu takes them up then.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Input.h"
#include "game/screens/MainMenuManager.h"
#include "game/screens/MenuScreen.h"
#include "platform/Services.h"
#include "platform/notifications/FakeLocalNotifications.h"

namespace game {
namespace {

using menutest::MenuScreen;

std::string CoinText(MenuScreen& menu) {
  return MenuScreen::Text(menu.Find("Canvas/SafeArea/TopBar/Coins"), "coinText");
}

TEST(MainMenuManagerTest, ServicesStartOncePerRun) {
  platform::FakeLocalNotifications notifications;
  // Installed before MenuScreen, whose constructor already loads the menu; with the two loads
  // below that makes three, and still one start.
  platform::Services::SetLocalNotifications(&notifications);
  MenuScreen menu({{"cat", 2}});
  menu.harness.LoadScene("StartMenu");
  menu.harness.Step();
  menu.harness.LoadScene("StartMenu");
  menu.harness.Step();
  EXPECT_EQ(menu.harness.Log().Count("Runtime intialize called"), 1);
  EXPECT_EQ(notifications.initializations, 1);
  EXPECT_TRUE(MainMenuManager::RuntimeInitialized());
  // The fake is a local variable, so it is taken out before it is destroyed.
  platform::Services::SetLocalNotifications(nullptr);
}

TEST(MainMenuManagerTest, TheCounterShortensThousands) {
  MenuScreen menu({{"cat", 2}});
  // Thousands are rounded down: 1500 gives 1K and 12345 gives 12K, while 999 stays in full.
  for (const auto& [coins, text] :
       std::vector<std::pair<int, std::string>>{{0, "0"}, {999, "999"}, {1000, "1K"}, {1500, "1K"}, {12345, "12K"}}) {
    menu.hub->Ledger().Set(coins);
    menu.harness.LoadScene("StartMenu");
    menu.harness.Step();
    EXPECT_EQ(CoinText(menu), text) << coins;
  }
}

TEST(MainMenuManagerTest, TheMenuBringsMusicBackOnlyWhenItIsOn) {
  MenuScreen menu({{"cat", 2}});
  // Muted by hand, so only the menu can bring the sound back. With no Music preference stored,
  // music counts as on.
  menu.musicPlayer->SetMute(true);
  menu.harness.LoadScene("StartMenu");
  menu.harness.Step();
  EXPECT_FALSE(menu.musicPlayer->Mute());

  menu.harness.Prefs().SetInt("Music", 0);
  menu.musicPlayer->SetMute(true);
  menu.harness.LoadScene("StartMenu");
  menu.harness.Step();
  EXPECT_TRUE(menu.musicPlayer->Mute());
}

TEST(MainMenuManagerTest, PlayAndBackShowAndHideTheList) {
  MenuScreen menu({{"cat", 2}});
  // The pointer stays good through both presses, as neither loads a scene.
  engine::Object* list = menu.Find("Canvas/SafeArea/Directorys");
  EXPECT_FALSE(list->ActiveSelf());
  menu.Tap("Canvas/SafeArea/Home/PlayButton");
  EXPECT_TRUE(list->ActiveSelf());
  EXPECT_EQ(menu.SoundCount("blup"), 1);
  menu.Tap("Canvas/SafeArea/Directorys/Header/BackButton");
  EXPECT_FALSE(list->ActiveSelf());
  EXPECT_EQ(menu.SoundCount("blup"), 2);
}

TEST(MainMenuManagerTest, TheBackKeyClosesTheCategoryList) {
  MenuScreen menu({{"cat", 2}});
  menu.Tap("Canvas/SafeArea/Home/PlayButton");
  engine::Object* list = menu.Find("Canvas/SafeArea/Directorys");
  ASSERT_TRUE(list->ActiveSelf());
  // With the list open, Escape closes it and goes no further, so the scene stays.
  engine::Input::QueueKeyDown("Escape");
  menu.harness.Step(2);
  EXPECT_FALSE(list->ActiveSelf());
  EXPECT_EQ(menu.harness.Engine().ActiveScene().Name(), "StartMenu");
}

}  // namespace
}  // namespace game
