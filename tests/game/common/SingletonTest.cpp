/*
 * Checks what Instance() returns for the two singleton kinds as scenes load. A plain Singleton is
 * looked up among active objects and goes with its scene, while a Singleton_DDOL outlives the
 * scene and removes later copies.
 */
#include <gtest/gtest.h>

#include "backend/headless/Harness.h"
#include "game/common/Singleton.h"
#include "game/common/Singleton_DDOL.h"

namespace game {
namespace {

class Screen : public Singleton<Screen> {};

class Keeper : public Singleton_DDOL<Keeper> {
 public:
  int value = 0;
};

TEST(SingletonTest, LookupFindsTheActiveObjectAndForgetsADestroyedOne) {
  headless::Harness h;
  h.Engine().RegisterScene("A", [] { engine::Object::Create("Screen")->AddComponent<Screen>(); });
  EXPECT_EQ(Screen::Instance(), nullptr);
  h.LoadScene("A");
  Screen* first = Screen::Instance();
  ASSERT_NE(first, nullptr);
  h.LoadScene("A");
  Screen* second = Screen::Instance();
  ASSERT_NE(second, nullptr);
  // Compares scenes rather than the two pointers, because the new object may reuse the address of
  // the destroyed one.
  EXPECT_EQ(second->Owner()->GetScene(), &h.Engine().ActiveScene());
}

TEST(SingletonTest, InactiveObjectIsNotFound) {
  headless::Harness h;
  h.Engine().RegisterScene("A", [] {
    auto* object = engine::Object::Create("Screen");
    object->AddComponent<Screen>();
    object->SetActive(false);
  });
  h.LoadScene("A");
  EXPECT_EQ(Screen::Instance(), nullptr);
}

TEST(SingletonTest, SceneSurvivingCopyDestroysLaterOnes) {
  headless::Harness h;
  h.Engine().RegisterScene("A", [] { engine::Object::Create("Keeper")->AddComponent<Keeper>(); });
  h.LoadScene("A");
  Keeper* first = Keeper::Instance();
  ASSERT_NE(first, nullptr);
  // Marks the first copy, so the checks after the second load can tell that its state survived.
  first->value = 7;
  EXPECT_EQ(h.Log().Count("destroyed"), 0);

  h.LoadScene("A");
  h.Step();
  EXPECT_EQ(h.Log().Count("destroyed"), 1);
  EXPECT_EQ(Keeper::Instance(), first);
  EXPECT_EQ(Keeper::Instance()->value, 7);
  EXPECT_EQ(engine::Object::FindObjectsOfType<Keeper>().size(), 1u);
}

}  // namespace
}  // namespace game
