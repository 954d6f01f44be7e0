/*
 * Keeps the ids of registered layout controllers and updates the live, active ones in a pass,
 * started by the layout-phase hook or by Rebuild. Pass gathers and sorts the due controllers
 * before updating the first, so one registered during a pass waits for the next.
 */
#include "engine/ui/LayoutSystem.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {

LayoutSystem::LayoutSystem(Engine& engine) : engine_(engine) {
  hook_ = engine_.AddFrameHook(FramePhase::Layout, [this] { Pass(static_cast<float>(engine_.DeltaTime())); });
}

LayoutSystem& LayoutSystem::Current() { return Engine::Current().Module<LayoutSystem>(); }

void LayoutSystem::Register(const Trackable* controller) {
  // Only the id is kept, so a controller can be destroyed without signing off; Pass drops dead
  // ids.
  if (controller && Engine::HasCurrent()) Current().controllers_.push_back(controller->Id());
}

void LayoutSystem::Pass(float deltaTime) {
  std::erase_if(controllers_, [](TrackedId id) { return !Trackable::Alive(id); });
  struct Entry {
    size_t depth;
    size_t order;
    TrackedId id;
  };
  std::vector<Entry> due;
  due.reserve(controllers_.size());
  for (size_t i = 0; i < controllers_.size(); ++i) {
    auto* component = dynamic_cast<Component*>(Trackable::Lookup(controllers_[i]));
    Object* owner = component ? component->Owner() : nullptr;
    // Skipped for this pass only: the id stays registered, so the controller is updated again once
    // its owner is active.
    if (!owner || !owner->ActiveInHierarchy() || owner->IsDestroying()) continue;
    size_t depth = 0;
    for (const Object* o = owner->Parent(); o; o = o->Parent()) ++depth;
    due.push_back({depth, i, controllers_[i]});
  }
  // std::sort isn't stable, so registration order settles ties between controllers at the same
  // depth.
  std::sort(due.begin(), due.end(),
            [](const Entry& a, const Entry& b) { return a.depth != b.depth ? a.depth < b.depth : a.order < b.order; });
  // A controller may create or destroy others; each is looked up again.
  for (const Entry& entry : due)
    if (auto* controller = dynamic_cast<ILayoutController*>(Trackable::Lookup(entry.id)))
      controller->UpdateLayout(deltaTime);
}

}  // namespace engine
