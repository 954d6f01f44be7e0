/*
 * Checks the category list of the start menu: which rows are open, what a closed row shows and how
 * it answers a tap, and how titles, colours, thumbnails, order and scrolling come out. The tests
 * set the hub's settings and the saved levels first and then open the list, because the rows are
 * filled from those values as it opens. They then find a row by its index, read its children by
 * name and, for taps and drags, step the harness so that input and animation can run. The reduced
 * motion switch is shared by the whole program and is put back after the tests that change it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Motion.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/screens/DirectoryPopup.h"
#include "game/screens/MenuScreen.h"

namespace game {
namespace {

using menutest::Category;
using menutest::MenuScreen;

// Ten levels each, so a saved level of 11 means finished and the texts read as a share of 10.
std::vector<Category> Three() { return {{"first", 10}, {"second", 10}, {"third", 10}}; }

// What one row must show, given in the order in which the rows stand in the list.
struct RowExpectation {
  bool locked;
  std::string text;  // solvedText when open, lockText when locked
};

// The saved number is the level to play next, so the solved count is one less: a saved 6 reads
// "5/10".
struct LockCase {
  const char* name;
  std::vector<int> savedLevels;  // per category, 1 = never played
  std::vector<RowExpectation> rows;
};

class DirectoryLockTest : public ::testing::TestWithParam<LockCase> {};

TEST_P(DirectoryLockTest, RowsOpenByTheSolvedCountSoFar) {
  const LockCase& c = GetParam();
  MenuScreen menu(Three());
  // Keeps the record of opened categories out of play, so the locks follow from the thresholds and
  // solved counts.
  menu.hub->enableLevelLocking = false;
  // One threshold per row: the second row needs 5 solved puzzles and the third 15, counted across
  // categories.
  menu.hub->unlockDoodlesCount = {0, 5, 15};
  const char* names[] = {"first", "second", "third"};
  for (size_t i = 0; i < c.savedLevels.size(); ++i)
    if (c.savedLevels[i] > 1) menu.SaveLevel(names[i], c.savedLevels[i]);
  menu.OpenList();
  ASSERT_EQ(menu.List()->ChildCount(), 3u);
  for (size_t i = 0; i < c.rows.size(); ++i) {
    engine::Object* row = menu.Row(i);
    SCOPED_TRACE("row " + std::to_string(i));
    // The lock parts and the open parts exclude each other, so both sets are checked; a row
    // showing the two together would fail.
    EXPECT_EQ(row->FindChild("lockImage")->ActiveSelf(), c.rows[i].locked);
    EXPECT_EQ(row->FindChild("lockText")->ActiveSelf(), c.rows[i].locked);
    EXPECT_EQ(row->FindChild("Image")->ActiveSelf(), !c.rows[i].locked);
    EXPECT_EQ(row->FindChild("Bar")->ActiveSelf(), !c.rows[i].locked);
    EXPECT_EQ(row->FindChild("solvedText")->ActiveSelf(), !c.rows[i].locked);
    EXPECT_EQ(MenuScreen::Text(row, c.rows[i].locked ? "lockText" : "solvedText"), c.rows[i].text);
  }
}

// In ownLevelsCount the saved levels 3 and 4 mean 2 + 3 = 5 solved, which just meets the second
// threshold and leaves the third 15 - 5 = 10 short. In twoPastTheEnd each huge number counts as
// 10, so the sum is 20 and the third row opens; added as they stand, the two would not fit in a
// 32-bit integer.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, DirectoryLockTest,
    ::testing::Values(
        LockCase{"fresh", {1, 1, 1}, {{false, "0/10"}, {true, "Solve 5 Puzzles"}, {true, "Solve 15 Puzzles"}}},
        LockCase{"fiveInFirst", {6, 1, 1}, {{false, "5/10"}, {false, "0/10"}, {true, "Solve 10 Puzzles"}}},
        // A row's own solved levels count towards its own lock.
        LockCase{"ownLevelsCount", {3, 4, 1}, {{false, "2/10"}, {false, "3/10"}, {true, "Solve 10 Puzzles"}}},
        LockCase{"finished", {11, 11, 1}, {{false, "10/10"}, {false, "10/10"}, {false, "0/10"}}},
        // A damaged level number past the end counts as the category's end,
        // in its row and in the sum the locks read.
        LockCase{"pastTheEnd", {2147483647, 1, 1}, {{false, "10/10"}, {false, "0/10"}, {true, "Solve 5 Puzzles"}}},
        LockCase{"twoPastTheEnd", {2147483647, 2147483647, 1}, {{false, "10/10"}, {false, "10/10"}, {false, "0/10"}}}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

struct MeterCase {
  const char* name;
  std::vector<int> savedLevels;  // per category, 1 = never played
  std::vector<float> progress;   // per row: the meter's share, -1 for an open row
};

class DirectoryMeterTest : public ::testing::TestWithParam<MeterCase> {};

TEST_P(DirectoryMeterTest, ClosedRowsShowABadgeAndTheirWayToOpening) {
  const MeterCase& c = GetParam();
  MenuScreen menu(Three());
  menu.hub->unlockDoodlesCount = {0, 5, 15};
  const char* names[] = {"first", "second", "third"};
  for (size_t i = 0; i < c.savedLevels.size(); ++i)
    if (c.savedLevels[i] > 1) menu.SaveLevel(names[i], c.savedLevels[i]);
  menu.OpenList();
  for (size_t i = 0; i < c.progress.size(); ++i) {
    engine::Object* row = menu.Row(i);
    SCOPED_TRACE("row " + std::to_string(i));
    // Zero belongs to the closed rows: a meter with nothing in it yet is still a meter, and only
    // the negative value marks an open row.
    const bool locked = c.progress[i] >= 0;
    engine::Object* gradient = row->FindChild("directory_gradient");
    EXPECT_EQ(gradient->FindChild("LockBadge")->ActiveSelf(), locked);
    EXPECT_EQ(gradient->FindChild("Chevron")->ActiveSelf(), !locked);
    // Open rows report -1 themselves, so the one comparison covers both kinds of row.
    EXPECT_NEAR(DirectoryPopup::UnlockProgress(row), c.progress[i], 1e-5);
    // The row's own bar stays hidden on a closed row: the meter is apart from it.
    if (locked) {
      EXPECT_FALSE(row->FindChild("Bar")->ActiveSelf());
    }
  }
}

// The share is the solved count over the row's full threshold, not over the distance from the
// previous one. With 2 solved the rows show 2/5 and 2/15; with 2 + 3 = 5 the second row opens and
// the third shows 5/15.
INSTANTIATE_TEST_SUITE_P(Thresholds, DirectoryMeterTest,
                         ::testing::Values(MeterCase{"fresh", {1, 1, 1}, {-1, 0, 0}},
                                           MeterCase{"twoSolved", {3, 1, 1}, {-1, 2.0f / 5, 2.0f / 15}},
                                           MeterCase{"secondOpen", {3, 4, 1}, {-1, -1, 5.0f / 15}},
                                           MeterCase{"allOpen", {11, 11, 1}, {-1, -1, -1}}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

struct BounceCase {
  const char* name;
  bool reducedMotion;
};

class DirectoryBounceTest : public ::testing::TestWithParam<BounceCase> {
 protected:
  // The switch is static, so leaving it on would take the motion out of whatever test runs next.
  void TearDown() override { engine::Motion::reduced = false; }
};

TEST_P(DirectoryBounceTest, ATapOnAClosedRowBouncesItsLocksUnlessMotionIsDown) {
  const BounceCase& c = GetParam();
  MenuScreen menu(Three());
  menu.hub->unlockDoodlesCount = {0, 5};
  menu.OpenList();
  // Switched after the list is open, so both cases start from a list that opened the same way and
  // differ in the tap alone.
  engine::Motion::reduced = c.reducedMotion;
  engine::Object* row = menu.Row(1);
  // Two separate pieces bounce, the badge on the gradient and the icon inside the lock image, so
  // each is followed by its own transform.
  engine::Transform* badge = row->FindChild("directory_gradient")->FindChild("LockBadge")->GetTransform();
  engine::Transform* lock = row->FindChild("lockImage")->FindChild("Icon")->GetTransform();
  menu.Tap(MenuScreen::RowPath(1));
  // Starts at the resting scale, so a final value of exactly 1 means that the piece did not grow
  // in the frames watched.
  float badgeMost = 1;
  float lockMost = 1;
  // Keeps the largest scale seen over 30 frames, so the test does not depend on the frame in which
  // the bounce peaks.
  for (int frame = 0; frame < 30; ++frame) {
    badgeMost = std::max(badgeMost, badge->localScale.x);
    lockMost = std::max(lockMost, lock->localScale.x);
    menu.harness.Step();
  }
  if (c.reducedMotion) {
    EXPECT_FLOAT_EQ(badgeMost, 1);
    EXPECT_FLOAT_EQ(lockMost, 1);
  } else {
    EXPECT_GT(badgeMost, 1.15f);
    EXPECT_GT(lockMost, 1.15f);
  }
  // A second tap mid-bounce starts over and still comes to rest.
  menu.Tap(MenuScreen::RowPath(1));
  // A single frame between the taps leaves the bounce under way. If the new bounce took the
  // current scale as its resting scale, the lock would settle above 1.
  menu.harness.Step();
  menu.Tap(MenuScreen::RowPath(1));
  menu.harness.RunFor(1);
  EXPECT_FLOAT_EQ(badge->localScale.x, 1);
  EXPECT_FLOAT_EQ(lock->localScale.y, 1);
  // The refusal is the same either way.
  EXPECT_EQ(menu.SoundCount("wrong"), 3);
  // One short effect for each of the three taps, also for the one that interrupts a bounce.
  EXPECT_EQ(menu.vibration.effects, (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(menu.harness.Engine().ActiveScene().Name(), "StartMenu");
}

INSTANTIATE_TEST_SUITE_P(MotionSettings, DirectoryBounceTest,
                         ::testing::Values(BounceCase{"full", false}, BounceCase{"reduced", true}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(DirectoryPopupTest, RowsShowTitleColourGradientAndThumbnail) {
  // The fourth value is the title shown, apart from the name used for files. The second title
  // starts with an accented letter, so upper-casing byte by byte as ASCII would leave it small.
  MenuScreen menu({{"kitchen", 4, 0, "In the kitchen"}, {"Straße", 2, 0, "élan vital"}});
  menu.hub->colors = {engine::Color{0.5f, 0.2f, 0.9f, 1}};
  menu.hub->unlockDoodlesCount = {0, 0};
  menu.OpenList();
  engine::Object* row = menu.Row(0);
  EXPECT_EQ(MenuScreen::Text(row, "Text1"), "IN THE KITCHEN");
  EXPECT_EQ(MenuScreen::Text(menu.Row(1), "Text1"), "ÉLAN VITAL");
  const engine::Color root = row->GetComponent<engine::Image>()->color;
  EXPECT_FLOAT_EQ(root.r, 0.5f);
  const engine::Color gradient = row->FindChild("directory_gradient")->GetComponent<engine::Image>()->color;
  EXPECT_NEAR(gradient.r, 0.1f, 1e-5);
  EXPECT_NEAR(gradient.g, 0.21f, 1e-5);
  EXPECT_NEAR(gradient.b, 0.7f, 1e-5);
  EXPECT_FLOAT_EQ(gradient.a, 1);
  // The sprite path is built from the category's name, not from its title.
  EXPECT_EQ(row->FindChild("Image")->GetComponent<engine::Image>()->sprite, "Thumbnail/kitchen");
  // One colour for two rows: the list starts over rather than failing.
  EXPECT_FLOAT_EQ(menu.Row(1)->GetComponent<engine::Image>()->color.b, 0.9f);
  // The missing picture is reported under the category's name, and just once.
  EXPECT_EQ(menu.harness.Log().Count("No sprite (0) founded in Straße"), 1);
}

TEST(DirectoryPopupTest, ShortSettingsRepeatTheirLastEntry) {
  // With no thresholds at all a row needs 0 solved puzzles; past the end of the list the last
  // entry, here 5, is used.
  EXPECT_EQ(DirectoryPopup::Threshold({}, 3), 0);
  EXPECT_EQ(DirectoryPopup::Threshold({0, 5}, 1), 5);
  EXPECT_EQ(DirectoryPopup::Threshold({0, 5}, 4), 5);
  // The number of colours comes first, then the row. No colours gives slot 0 instead of a division
  // by zero, and row 4 of three colours wraps to 4 - 3 = 1.
  EXPECT_EQ(DirectoryPopup::ColorSlot(0, 2), 0u);
  EXPECT_EQ(DirectoryPopup::ColorSlot(3, 4), 1u);

  MenuScreen menu({{"a", 2}, {"b", 2}, {"c", 2}, {"d", 2}});
  // An empty colour list must still let the list open with its four rows.
  menu.hub->colors.clear();
  menu.hub->unlockDoodlesCount = {0, 1};
  // A saved level of 2 means one solved puzzle, exactly the threshold that the later rows repeat.
  menu.SaveLevel("a", 2);
  menu.OpenList();
  ASSERT_EQ(menu.List()->ChildCount(), 4u);
  EXPECT_EQ(MenuScreen::Text(menu.Row(3), "solvedText"), "0/2");  // 1 solved meets the repeated threshold 1
}

TEST(DirectoryPopupTest, NamesThatLeaveTheFolderFindNoThumbnail) {
  // The first name would lead back to the kitchen picture that another test finds, if its path
  // were followed. An empty sprite therefore shows that the name itself was turned down, not that
  // a file was lacking.
  MenuScreen menu({{"../Thumbnail/kitchen", 1}, {"..\\kitchen", 1}, {"/etc/passwd", 1}});
  menu.hub->unlockDoodlesCount = {0};
  menu.OpenList();
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(menu.Row(i)->FindChild("Image")->GetComponent<engine::Image>()->sprite, "");
  EXPECT_EQ(menu.harness.Log().Count("No sprite (0) founded in ../Thumbnail/kitchen"), 1);
  EXPECT_EQ(menu.harness.Log().Count("No sprite (0) founded in ..\\kitchen"), 1);
  EXPECT_EQ(menu.harness.Log().Count("No sprite (0) founded in /etc/passwd"), 1);
}

TEST(DirectoryPopupTest, EqualOrderNumbersKeepCatalogueOrderAndTheListGrows) {
  // The third value is the order number. The two ties must stay as they were listed, so the sort
  // has to be a stable one.
  MenuScreen menu({{"late", 1, 5}, {"tieA", 1, 2}, {"tieB", 1, 2}, {"early", 1, 1}});
  menu.hub->unlockDoodlesCount = {0};
  // Measured before the rows exist, because the check below is about how much the list grows.
  const float before = static_cast<engine::RectTransform*>(menu.List()->GetTransform())->Size().y;
  menu.OpenList();
  std::vector<std::string> titles;
  for (size_t i = 0; i < 4; ++i) titles.push_back(MenuScreen::Text(menu.Row(i), "Text1"));
  EXPECT_EQ(titles, (std::vector<std::string>{"EARLY", "TIEA", "TIEB", "LATE"}));
  const float row = static_cast<engine::RectTransform*>(menu.Row(0)->GetTransform())->Size().y;
  const float after = static_cast<engine::RectTransform*>(menu.List()->GetTransform())->Size().y;
  // At least four row heights; spacing between the rows may add to that.
  EXPECT_GE(after - before, 4 * row);
  EXPECT_EQ(menu.hub->currentDir, "late");  // every row was resolved, the last one stays current
}

TEST(DirectoryPopupTest, ALongListScrolls) {
  std::vector<Category> many;
  for (int i = 0; i < 40; ++i) many.emplace_back("c" + std::to_string(i), 3);
  MenuScreen menu(many);
  menu.hub->unlockDoodlesCount = {0};
  menu.OpenList();
  auto* scroll = menu.Find("Canvas/SafeArea/Directorys/ScrollView")->GetComponent<engine::ScrollView>();
  ASSERT_NE(scroll, nullptr);
  EXPECT_GT(scroll->ScrollableHeight(), 30 * 236.0f);
  // Position 1 is the top of the list, and the value falls as the rows move up.
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
  const engine::Vec2 from = scroll->ViewportScreenRect().Center();
  engine::Input::QueuePointerDown(from);
  menu.harness.Step();
  // The finger moves up 50 pixels a frame, ten times, so the scroll view sees a drag in progress
  // and not one jump.
  for (int i = 1; i <= 10; ++i) {
    engine::Input::QueuePointerMove({from.x, from.y - 50.0f * static_cast<float>(i)});
    menu.harness.Step();
  }
  engine::Input::QueuePointerUp({from.x, from.y - 500});
  // Leaves time for the release to be handled and for the list to glide on.
  menu.harness.RunFor(1);
  EXPECT_LT(scroll->VerticalNormalizedPosition(), 1);
  // With a single threshold of 0 the rows are open, so a release taken for a tap would have left
  // this scene.
  EXPECT_EQ(menu.harness.Engine().ActiveScene().Name(), "StartMenu") << "a drag is no tap";
}

TEST(DirectoryPopupTest, AnOpenRowOpensItsGridAndALockedOneRefuses) {
  MenuScreen menu(Three());
  menu.hub->unlockDoodlesCount = {0, 5};
  menu.OpenList();
  menu.Tap(MenuScreen::RowPath(1));
  EXPECT_EQ(menu.SoundCount("wrong"), 1);
  EXPECT_EQ(menu.vibration.effects, std::vector<int>{1});
  EXPECT_EQ(menu.harness.Engine().ActiveScene().Name(), "StartMenu");

  menu.Tap(MenuScreen::RowPath(0));
  // Opening the list leaves its last row current, so finding "first" here shows that the tap made
  // the choice.
  EXPECT_EQ(menu.hub->currentDir, "first");
  EXPECT_EQ(menu.harness.Engine().ActiveScene().Name(), "PuzzlesScene");
  EXPECT_GE(menu.SoundCount("blup"), 2);  // play and the row
}

TEST(DirectoryPopupTest, FinishedOpenedCategoriesOpenTheNextOne) {
  MenuScreen menu(Three());
  menu.hub->enableLevelLocking = true;
  menu.hub->unlockDoodlesCount = {0};
  // Eleven is one past the ten levels, so this category and the next count as finished.
  menu.SaveLevel("first", 11);
  menu.SaveLevel("second", 11);
  menu.OpenList();
  const auto* popup = menu.List()->GetComponent<DirectoryPopup>();
  // Must hold before the popup is asked about a category, since with level locking on the answer
  // is meant to come from this record.
  ASSERT_TRUE(popup->openedDirs.has_value());
  EXPECT_FALSE(popup->CheckIsLocked("third"));
  // The third category has no solved level; it is in the save because the two before it are
  // finished.
  EXPECT_EQ(menu.hub->SaveInstance()->GetUnlockedDirectories(), (std::vector<std::string>{"first", "second", "third"}));
}

TEST(DirectoryPopupTest, WithoutLevelLockingNoRecordIsMade) {
  MenuScreen menu(Three());
  menu.hub->enableLevelLocking = false;
  menu.SaveLevel("first", 11);
  menu.SaveLevel("second", 11);
  menu.OpenList();
  const auto* popup = menu.List()->GetComponent<DirectoryPopup>();
  EXPECT_FALSE(popup->openedDirs.has_value());
  // With no record to look in, the check answers that the category is not locked.
  EXPECT_FALSE(popup->CheckIsLocked("third"));
  // Two entries, against three in the test above with the same saved levels: the next category is
  // not added to the save.
  EXPECT_EQ(menu.hub->SaveInstance()->GetUnlockedDirectories().size(), 2u);
}

// An empty catalogue must give an empty list and one line in the log, not a failure while the rows
// are built.
TEST(DirectoryPopupTest, NoCategoriesReportsMissingData) {
  MenuScreen menu({});
  menu.OpenList();
  EXPECT_EQ(menu.List()->ChildCount(), 0u);
  EXPECT_EQ(menu.harness.Log().Count("You should set up Tasks Data in Data Manager"), 1);
}

}  // namespace
}  // namespace game
