/*
 * Combines the settings of the canvas groups on an object and its ancestors: alphas multiply,
 * while the two flags must hold in every group found. With no group above, or a null object, the
 * results are 1 and true.
 */
#include "engine/ui/Graphic.h"

#include <array>

#include "engine/core/Object.h"
#include "engine/ui/Registry.h"

namespace engine {
namespace {

// Groups are few; objects are many and deep. Each group checks whether it
// sits on the object or one of its ancestors.
template <class F>
void ForEachGroupAbove(const Object* object, F&& f) {
  if (!object || Registry<CanvasGroup>::Empty()) return;
  // The ancestors are collected once, then each group's owner is looked up among them. The array
  // bounds the walk to the object and its nearest 63 ancestors.
  std::array<const Object*, 64> chain{};
  size_t depth = 0;
  for (const Object* o = object; o && depth < chain.size(); o = o->Parent()) chain[depth++] = o;
  Registry<CanvasGroup>::ForEach([&](const CanvasGroup& group) {
    const Object* owner = group.Owner();
    for (size_t i = 0; i < depth; ++i)
      if (chain[i] == owner) {
        f(group);
        return;
      }
  });
}

}  // namespace

CanvasGroup::CanvasGroup() { Registry<CanvasGroup>::Add(this); }

float Graphic::EffectiveAlpha() const { return color.a * CanvasGroup::AlphaOf(Owner()); }

float CanvasGroup::AlphaOf(const Object* object) {
  float alpha = 1;
  // Nested fades compound: two groups at 0.5 give 0.25.
  ForEachGroupAbove(object, [&](const CanvasGroup& group) { alpha *= group.alpha; });
  return alpha;
}

bool CanvasGroup::InteractableAt(const Object* object) {
  bool interactable = true;
  ForEachGroupAbove(object, [&](const CanvasGroup& group) { interactable = interactable && group.interactable; });
  return interactable;
}

bool CanvasGroup::BlocksRaycastsAt(const Object* object) {
  bool blocks = true;
  ForEachGroupAbove(object, [&](const CanvasGroup& group) { blocks = blocks && group.blocksRaycasts; });
  return blocks;
}

}  // namespace engine
