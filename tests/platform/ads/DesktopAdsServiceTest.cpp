// The desktop house advertisements on the headless engine: placements load,
// a show covers the screen with a countdown and ends skipped or finished,
// the banner is a strip along the bottom. Set QUILLMERE_SHOTS to a folder
// to keep the pictures for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "backend/headless/Harness.h"
#include "engine/core/Object.h"
#include "engine/io/FileSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/ads/DesktopAdsService.h"
#include "support/TempDir.h"

namespace platform {
namespace {

using Service = DesktopAdsService;

// Everything the service told its listener, one line each.
class Recorder : public AdsListener {
 public:
  // Tests compare the whole list, so an extra event or a wrong order fails as surely as a missing
  // one.
  std::vector<std::string> heard;
  void OnAdsReady(const std::string& placement) override { heard.push_back("ready " + placement); }
  void OnAdsError(const std::string& message) override { heard.push_back("error " + message); }
  void OnAdsDidStart(const std::string& placement) override { heard.push_back("start " + placement); }
  void OnAdsDidFinish(const std::string& placement, ShowResult result) override {
    heard.push_back("finish " + placement + " " + ShowResultName(result));
  }
};

// The harness comes before the service, so an engine exists for the service's whole life. The
// recorder comes after it and is destroyed first, which is why the destructor takes it off the
// listener list.
class DesktopAdsTest : public ::testing::Test {
 protected:
  DesktopAdsTest() { service.AddListener(&recorder); }
  ~DesktopAdsTest() override { service.RemoveListener(&recorder); }

  engine::Object* Find(const std::string& path) { return harness.Find(path); }
  std::string Text(const std::string& path) { return Find(path)->GetComponent<engine::Text>()->text; }
  // Steps once after the tap so that its effects are in place when the test looks.
  void Tap(const std::string& path) {
    engine::EventSystem::Current().Tap(Find(path));
    harness.Step();
  }
  std::string ShotPath(const std::string& name) {
    // An unset or empty variable falls back to the temporary folder, so pictures are left behind
    // only on request.
    const char* keep = std::getenv("QUILLMERE_SHOTS");
    return engine::FileSystem::Combine(keep && *keep ? keep : temp.path(), name);
  }

  headless::Harness harness;
  Service service;
  Recorder recorder;
  testsupport::TempDir temp;
};

TEST_F(DesktopAdsTest, PlacementsAreReadyAfterAShortLoad) {
  EXPECT_FALSE(service.IsReady("rewardedVideo"));
  service.Initialize("game", false);
  EXPECT_TRUE(service.IsInitialized());
  EXPECT_FALSE(service.IsReady("rewardedVideo"));
  // Stops a tenth of a second short of the load time, then goes a tenth past it, so that readiness
  // must come in between and not merely at some point.
  harness.RunFor(Service::kLoadSeconds - 0.1);
  EXPECT_FALSE(service.IsReady("rewardedVideo"));
  harness.RunFor(0.2);
  EXPECT_TRUE(service.IsReady("rewardedVideo"));
  EXPECT_TRUE(service.IsReady("banner"));
  // The banner is ready by now too, but only the rewarded placement is announced after this first
  // load.
  EXPECT_EQ(recorder.heard, std::vector<std::string>{"ready rewardedVideo"});
}

// Nothing is stepped here: in test mode readiness must not wait for a frame.
TEST_F(DesktopAdsTest, TestModeMakesEveryPlacementReadyAtOnce) {
  service.Initialize("game", true);
  EXPECT_TRUE(service.IsReady("rewardedVideo"));
  EXPECT_TRUE(service.IsReady("video"));
}

TEST_F(DesktopAdsTest, ClosingBeforeTheCountdownEndsIsASkip) {
  service.Initialize("game", true);
  harness.Step();
  // Drops what the first load announced, so that the list below starts with the show.
  recorder.heard.clear();
  service.Show("rewardedVideo");
  EXPECT_EQ(service.Showing(), "rewardedVideo");
  EXPECT_TRUE(Find("HouseAds/HouseAd")->ActiveInHierarchy());
  EXPECT_EQ(Text("HouseAds/HouseAd/Countdown"), "5");
  EXPECT_EQ(Text("HouseAds/HouseAd/Skip/Text"), "SKIP");
  EXPECT_FALSE(service.IsReady("rewardedVideo"));
  // Two of the five seconds pass, so the countdown reads 3 and closing still counts as a skip.
  harness.RunFor(2);
  EXPECT_EQ(Text("HouseAds/HouseAd/Countdown"), "3");
  ASSERT_TRUE(harness.Backend().Screenshot(ShotPath("house-ad.png")));
  Tap("HouseAds/HouseAd/Skip");
  // The order matters: the finish is told before the placement is announced as ready again, so a
  // listener hears the end of one show before the offer of the next.
  EXPECT_EQ(recorder.heard,
            (std::vector<std::string>{"start rewardedVideo", "finish rewardedVideo skipped", "ready rewardedVideo"}));
  EXPECT_FALSE(Find("HouseAds/HouseAd")->ActiveInHierarchy());
  EXPECT_EQ(service.Showing(), "");
  EXPECT_TRUE(service.IsReady("rewardedVideo"));  // test mode reloads at once
}

TEST_F(DesktopAdsTest, TheBackKeySkipsAndNoKeyReachesTheGameDuringAShow) {
  service.Initialize("game", true);
  harness.Step();
  service.Show("rewardedVideo");
  harness.Step();
  // Queued input is delivered by the next Step, so the key and the text arrive in one frame. The
  // show must take both, even though the key ends it in that same frame.
  engine::Input::QueueKeyDown("Escape");
  engine::Input::QueueTextInput("a");
  harness.Step();
  EXPECT_EQ(service.Showing(), "");
  EXPECT_FALSE(Find("HouseAds/HouseAd")->ActiveInHierarchy());
  EXPECT_NE(std::find(recorder.heard.begin(), recorder.heard.end(), "finish rewardedVideo skipped"),
            recorder.heard.end());
  // The game heard neither key nor text in that frame; the next one is its own.
  EXPECT_FALSE(engine::Input::GetKeyDown("Escape"));
  EXPECT_TRUE(engine::Input::TextTyped().empty());
  // Pressing the same key again proves that the keyboard is handed back once the show is over.
  engine::Input::QueueKeyDown("Escape");
  harness.Step();
  EXPECT_TRUE(engine::Input::GetKeyDown("Escape"));
}

TEST_F(DesktopAdsTest, ClosingAfterTheCountdownIsAFinishAndThePlacementReloads) {
  // Without test mode the placement must load before it can be shown and again after it was used.
  service.Initialize("game", false);
  harness.RunFor(Service::kLoadSeconds + 0.1);
  recorder.heard.clear();
  service.Show("video");
  // Running out of time does not close the show. It empties the countdown and turns the button to
  // CLOSE, and the tap then reports finished instead of skipped.
  harness.RunFor(Service::kShowSeconds + 0.1);
  EXPECT_EQ(Text("HouseAds/HouseAd/Countdown"), "");
  EXPECT_EQ(Text("HouseAds/HouseAd/Skip/Text"), "CLOSE");
  Tap("HouseAds/HouseAd/Skip");
  EXPECT_EQ(recorder.heard, (std::vector<std::string>{"start video", "finish video finished"}));
  EXPECT_FALSE(service.IsReady("video"));
  harness.RunFor(Service::kLoadSeconds + 0.1);
  EXPECT_TRUE(service.IsReady("video"));
  EXPECT_EQ(recorder.heard.back(), "ready video");
}

TEST_F(DesktopAdsTest, AShowThatCannotPlayFails) {
  service.Show("rewardedVideo");  // not initialised
  service.Initialize("game", true);
  harness.Step();
  service.Show("rewardedVideo");
  service.Show("video");  // one show at a time
  // A refused show still gets an answer, a failed finish, so a caller waiting for a result is not
  // left hanging. The running show is not disturbed: no finish is heard for it.
  EXPECT_EQ(recorder.heard, (std::vector<std::string>{"finish rewardedVideo failed", "ready rewardedVideo",
                                                      "start rewardedVideo", "finish video failed"}));
}

TEST_F(DesktopAdsTest, TheBannerIsAStripAlongTheBottomThatCanComeBack) {
  // Set before the banner is shown, so that the strip is measured against a known width and
  // height.
  harness.Backend().SetScreenSize(1080, 1920);
  service.Initialize("game", true);
  service.SetBannerPosition(BannerPosition::BottomCenter);
  service.ShowBanner("banner");
  harness.Step();
  engine::Object* banner = Find("HouseAds/Banner");
  ASSERT_TRUE(banner->ActiveInHierarchy());
  const engine::Rect rect = static_cast<engine::RectTransform*>(banner->GetTransform())->ScreenRect();
  EXPECT_FLOAT_EQ(rect.x, 0);
  EXPECT_FLOAT_EQ(rect.width, 1080);
  // The vertical axis runs downwards here, so the largest y is the bottom edge of the screen.
  EXPECT_FLOAT_EQ(rect.YMax(), 1920);
  ASSERT_TRUE(harness.Backend().Screenshot(ShotPath("banner.png")));
  // Hiding only switches the object off; the same pointer is used again below, and showing it
  // takes effect without a step.
  service.HideBanner();
  EXPECT_FALSE(banner->ActiveInHierarchy());
  EXPECT_FALSE(service.BannerVisible());
  service.ShowBanner("banner");
  EXPECT_TRUE(banner->ActiveInHierarchy());
}

}  // namespace
}  // namespace platform
