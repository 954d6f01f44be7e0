/*
 * Checks that opacity, interaction and raycast state build up from the CanvasGroups above an
 * element. One canvas is built in a headless harness and read two ways: per element through
 * EffectiveAlpha and the CanvasGroup queries, then through the nodes VisitDrawOrder hands out.
 * Both readings must agree, and removing a group must show in the next one.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "backend/headless/Harness.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/UI.h"
#include "engine/ui/UiTestSupport.h"

namespace engine {
namespace {

// Canvas / Panel (group 0.5, not interactable) / Inner (group 0.4) / Icon
// (colour alpha 0.5), and a Side image outside the groups.
TEST(UiGraphicTest, OpacityAndInteractionComeFromEveryEnclosingGroup) {
  headless::Harness harness;
  Object* canvas = UI::CreateCanvas("Canvas");
  Object* panel = uitest::Box("Panel", canvas, {0, 0}, {500, 500}, false);
  auto* outer = panel->AddComponent<CanvasGroup>();
  outer->alpha = 0.5f;
  outer->interactable = false;
  Object* inner = uitest::Box("Inner", panel, {0, 0}, {400, 400}, false);
  inner->AddComponent<CanvasGroup>()->alpha = 0.4f;
  auto* icon = uitest::Box("Icon", inner, {0, 0}, {100, 100})->GetComponent<Image>();
  icon->color.a = 0.5f;
  auto* side = uitest::Box("Side", canvas, {400, 0}, {100, 100})->GetComponent<Image>();

  // The image's own alpha times both groups: 0.5 * 0.5 * 0.4 = 0.1.
  EXPECT_FLOAT_EQ(icon->EffectiveAlpha(), 0.1f);
  EXPECT_FLOAT_EQ(side->EffectiveAlpha(), 1);
  EXPECT_FALSE(CanvasGroup::InteractableAt(icon->Owner()));
  EXPECT_TRUE(CanvasGroup::InteractableAt(side->Owner()));
  EXPECT_TRUE(CanvasGroup::BlocksRaycastsAt(icon->Owner()));

  // The draw-order walk carries the same.
  std::map<std::string, UI::Node> seen;
  UI::VisitDrawOrder([&](const UI::Node& node) {
    seen[node.object->Name()] = node;
    return true;
  });
  // The node holds the product of the groups alone, 0.5 * 0.4 = 0.2, without the image's own 0.5.
  EXPECT_FLOAT_EQ(seen["Icon"].groupAlpha, 0.2f);
  EXPECT_FALSE(seen["Icon"].interactable);
  EXPECT_FLOAT_EQ(seen["Side"].groupAlpha, 1);
  EXPECT_TRUE(seen["Side"].interactable);
  EXPECT_EQ(seen["Icon"].screenRect, uitest::RectOf(icon->Owner())->ScreenRect());
  EXPECT_EQ(seen["Icon"].canvas, canvas->GetComponent<Canvas>());
  EXPECT_FALSE(seen["Icon"].clipped);

  Object::Destroy(inner->GetComponent<CanvasGroup>());
  harness.Step();
  // Without Inner's 0.4, 0.5 * 0.5 is left.
  EXPECT_FLOAT_EQ(icon->EffectiveAlpha(), 0.25f);
}

}  // namespace
}  // namespace engine
