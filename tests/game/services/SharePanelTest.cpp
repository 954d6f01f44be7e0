/*
 * Checks how a share panel blanks out an answer before a picture of it is shared, and how it puts
 * itself back afterwards. The masking rule is tried alone first, as a table of answers and ranges.
 * The other tests build the real panel in a headless scene, open it, press its buttons or call
 * Share, and step the engine so that delayed work can run. What goes out is read from a fake share
 * sheet, and click sounds are read as a running total.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "backend/headless/Harness.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/data/GameSettings.h"
#include "game/data/MusicManager.h"
#include "game/scenes/SharePanelContent.h"
#include "game/services/SharePanel.h"
#include "platform/Services.h"
#include "platform/share/FakeShareSheet.h"
#include "support/RecordedSounds.h"

namespace game {
namespace {

using Range = std::optional<std::vector<int>>;

// A range is a start and a length, not a start and an end: {3, 3} on "ice cream" leaves positions
// 3 to 5, which are " cr". Spaces outside the range become underscores too. Counting bytes instead
// would cut "ß" or "日" in half and give "日" three underscores instead of one.
TEST(SharePanelTest, TheMaskedAnswerKeepsOnlyTheOpenRangeCountedInCodePoints) {
  struct Case {
    const char* answer;
    Range range;
    const char* masked;
  };
  // Negative and oversized ranges are cut, not refused: {-1, 2} covers positions -1 and 0, so only
  // "i" shows. Fewer than two numbers open nothing, and a third is ignored. INT_MAX twice guards
  // the sum of start and length, which does not fit an int.
  for (const Case& c : std::vector<Case>{
           {"ice cream", std::vector<int>{0, 3}, "ice______"},
           {"ice cream", std::vector<int>{2, 0}, "_________"},
           {"ice cream", std::nullopt, "_________"},
           {"ice cream", std::vector<int>{3, 3}, "___ cr___"},
           {"crème brûlée", std::vector<int>{0, 5}, "crème_______"},
           {"straße", std::vector<int>{4, 2}, "____ße"},
           {"日本", std::vector<int>{1, 1}, "_本"},
           {"", std::vector<int>{0, 1}, ""},
           // Ranges that do not fit: the part inside the answer shows.
           {"ice", std::vector<int>{}, "___"},
           {"ice", std::vector<int>{0}, "___"},
           {"ice", std::vector<int>{-1, 2}, "i__"},
           {"ice", std::vector<int>{1, 10}, "_ce"},
           {"ice", std::vector<int>{5, 1}, "___"},
           {"ice", std::vector<int>{0, -2}, "___"},
           {"ice", std::vector<int>{INT_MAX, INT_MAX}, "___"},
           {"ice", std::vector<int>{INT_MIN, INT_MAX}, "___"},
           {"ice", std::vector<int>{0, 2, 9}, "ic_"},
       }) {
    EXPECT_EQ(SharePanel::MaskedAnswer(c.answer, c.range), c.masked) << c.answer;
  }
}

headless::HarnessOptions Grid() {
  headless::HarnessOptions options;
  // This only registers a builder; the panel is made when the scene named "Grid" is loaded.
  options.registerScenes = [](engine::Engine& engine) {
    engine.RegisterScene("Grid", [] { BuildSharePanel(engine::UI::CreateCanvas("Canvas")); });
  };
  return options;
}

// The level grid's share panel in a scene of its own, with a fake sheet.
struct PanelScreen {
  // The fake sheet and the settings are in place before the scene loads, so the panel finds them
  // whenever it first looks.
  PanelScreen() : harness(Grid()) {
    platform::Services::SetShareSheet(&sheet);
    // The share message joins these two values into one link, which the sharing test compares in
    // full.
    GameSettings::Set({{"store", {{"webAddress", "https://store.example"}, {"packageIdentifier", "com.example.q"}}}});
    harness.LoadScene("Grid");
    harness.Step();
    panel = harness.Find("Canvas/SharePanel")->GetComponent<SharePanel>();
  }
  // The sheet and the settings are set through static calls and outlive this object. Without the
  // reset, later tests would see a pointer to a destroyed sheet and these store values.
  ~PanelScreen() {
    platform::Services::SetShareSheet(nullptr);
    GameSettings::Set(nlohmann::json::object());
  }
  void Open(const std::string& answer, Range range, std::optional<std::string> riddle) {
    // Closing leaves the panel inactive, so it has to be switched on again before each SetUp.
    panel->Owner()->SetActive(true);
    panel->SetUp(answer, std::move(range), std::move(riddle));
    harness.Step();
  }
  std::string Word() const { return panel->wordText->text; }
  // A total since the recorder was made, so tests compare it before and after a press.
  size_t Clicks() const { return sounds.Total(); }

  // Declared before the harness and so destroyed after it: the engine is gone before the sheet it
  // may still point to.
  platform::FakeShareSheet sheet;
  headless::Harness harness;
  testsupport::RecordedSounds sounds;
  SharePanel* panel = nullptr;
};

TEST(SharePanelTest, SetUpShowsTheAnswerInTitleCaseAndTheRiddleWhenThereIsOne) {
  PanelScreen screen;
  screen.Open("ice cream", std::vector<int>{0, 3}, "Cold and sweet.");
  // Title case is for display only; wordString keeps the answer as it was given, and the mask
  // works on that.
  EXPECT_EQ(screen.Word(), "Ice Cream");
  EXPECT_EQ(screen.panel->wordString, "ice cream");
  EXPECT_EQ(screen.panel->openRange, (std::vector<int>{0, 3}));
  EXPECT_TRUE(screen.panel->imageText->Owner()->ActiveSelf());
  EXPECT_EQ(screen.panel->imageText->text, "Cold and sweet.");
  EXPECT_EQ(screen.panel->messageText->text, "Your Friends will see blanks instead of Correct Answer");
  EXPECT_FALSE(screen.panel->challengePanel->ActiveSelf());

  // Opening the same panel again without a range or riddle must clear both, or the last puzzle's
  // riddle would stay in view.
  screen.Open("sea", std::nullopt, std::nullopt);
  EXPECT_EQ(screen.Word(), "Sea");
  EXPECT_FALSE(screen.panel->openRange.has_value());
  EXPECT_FALSE(screen.panel->imageText->Owner()->ActiveSelf());
}

// Opening three times shows up handlers that pile up: if closing left them attached, the third
// press would click three times.
TEST(SharePanelTest, ItsHandlersAreThereOnlyWhileItIsShownSoEachPressSharesOnce) {
  PanelScreen screen;
  for (int shown = 0; shown < 3; ++shown) {
    screen.Open("sea", std::nullopt, std::nullopt);
    EXPECT_GE(screen.panel->shareBtn->onClick.RuntimeListenerCount(), 1u);
    const size_t clicks = screen.Clicks();
    screen.panel->backBtn->Press();
    EXPECT_EQ(screen.Clicks(), clicks + 1) << "every showing clicks once per press";
    // Closing takes a moment, so the panel is checked as inactive only after a quarter of a
    // second.
    screen.harness.RunFor(0.25);
    EXPECT_FALSE(screen.panel->Owner()->ActiveSelf());
    EXPECT_EQ(screen.panel->shareBtn->onClick.RuntimeListenerCount(), 0u);
    EXPECT_EQ(screen.panel->backBtn->onClick.RuntimeListenerCount(), 0u);
  }
  EXPECT_TRUE(screen.sheet.shares.empty());
  screen.Open("sea", std::nullopt, std::nullopt);
  screen.panel->shareBtn->Press();
  // A full second gives a second, unwanted share time to arrive before the count is checked.
  screen.harness.RunFor(1);
  EXPECT_EQ(screen.sheet.shares.size(), 1u);
}

TEST(SharePanelTest, SharesThePuzzleWithTheAnswerMaskedThenShowsItAgain) {
  PanelScreen screen;
  screen.Open("ice cream", std::vector<int>{0, 3}, "Cold and sweet.");
  // The press changes the look at once, but the share waits for the next frame, so that the
  // picture is drawn with the blanks and not with the answer.
  screen.panel->shareBtn->Press();
  // The picture is of the challenge: blanks, no buttons.
  EXPECT_EQ(screen.Word(), "ice______");
  EXPECT_TRUE(screen.panel->challengePanel->ActiveSelf());
  EXPECT_FALSE(screen.panel->buttonGroup->ActiveSelf());
  EXPECT_EQ(screen.panel->messageText->text, "Puzzle from Wrenfold. Available on AppStore & PlayStore");
  // Nine underscores, one for each character of "ice cream". The panel's own word has only six, so
  // this is the answer logged with nothing open.
  EXPECT_TRUE(screen.harness.Log().Contains("_________"));
  EXPECT_TRUE(screen.sheet.shares.empty());

  screen.harness.Step();
  ASSERT_EQ(screen.sheet.shares.size(), 1u);
  const platform::FakeShareSheet::Share& share = screen.sheet.shares[0];
  EXPECT_EQ(share.fileName, "puzzleScreen");
  EXPECT_EQ(share.message,
            "Can you crack this puzzle!😛🤯\nhttps://store.example/store/apps/details?id=com.example.q");
  EXPECT_EQ(share.subject, "");
  EXPECT_TRUE(share.frameDrawn);
  EXPECT_EQ(screen.Word(), "ice______");

  // The blanks are still there right after the share; the panel gets its usual look back about
  // half a second later.
  screen.harness.RunFor(0.55);
  EXPECT_EQ(screen.Word(), "ice cream");  // as stored, not title case
  EXPECT_FALSE(screen.panel->challengePanel->ActiveSelf());
  EXPECT_TRUE(screen.panel->buttonGroup->ActiveSelf());
  EXPECT_EQ(screen.panel->messageText->text, "Your Friends will see blanks instead of Correct Answer");
  EXPECT_EQ(screen.sheet.shares.size(), 1u);
}

TEST(SharePanelTest, ARangeOutsideTheAnswerIsCutAndNoted) {
  PanelScreen screen;
  // Start 1 and length 10 would end at 11, but the answer has three characters, so only "ce" is
  // left open.
  screen.Open("ice", std::vector<int>{1, 10}, std::nullopt);
  screen.panel->Share();
  EXPECT_EQ(screen.Word(), "_ce");
  EXPECT_TRUE(screen.harness.Log().Contains("The open range of \"ice\" does not fit it; only its part inside shows"));
}

TEST(SharePanelTest, ClosedWhileSharingItLooksAsBeforeWhenOpenedAgain) {
  PanelScreen screen;
  screen.Open("ice cream", std::vector<int>{0, 3}, std::nullopt);
  screen.panel->Share();
  // Closing falls between Share and the frame that would take the picture. The pending share must
  // be dropped, and the blanks undone without waiting for the timed return.
  screen.panel->Owner()->SetActive(false);
  screen.harness.Step();
  EXPECT_TRUE(screen.sheet.shares.empty());
  EXPECT_EQ(screen.Word(), "ice cream");
  EXPECT_FALSE(screen.panel->challengePanel->ActiveSelf());
  EXPECT_TRUE(screen.panel->buttonGroup->ActiveSelf());
  EXPECT_EQ(screen.panel->messageText->text, "Your Friends will see blanks instead of Correct Answer");
}

}  // namespace
}  // namespace game
