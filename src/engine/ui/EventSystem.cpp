/*
 * Turns the frame's queued pointer input into handler calls on UI objects. Once per frame, in the
 * Input phase, ProcessFrame passes the events in order to Down, Move or Up. Down raycasts and
 * stores, per pointer id, the objects that will get the up, the click and the drag; Move and Up
 * work from that stored state, so an id with no press is ignored. A press ends either as a click
 * or as a drag, and the switch to a drag is made in Move.
 */
#include "engine/ui/EventSystem.h"

#include <cmath>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

namespace engine {
namespace {

// A disabled behaviour hears nothing.
bool Listens(const Component* component) {
  // A component that is not a Behaviour has no enabled flag to check, so it listens.
  const auto* behaviour = dynamic_cast<const Behaviour*>(component);
  return !behaviour || behaviour->Enabled();
}

template <class Handler>
bool HasHandler(const Object* object) {
  for (const auto& component : object->Components())
    if (dynamic_cast<Handler*>(component.get()) && Listens(component.get())) return true;
  return false;
}

// The search starts at the object itself, and a null start gives null, so a raycast that hit
// nothing needs no special case.
template <class Handler>
Object* FindHandler(Object* from) {
  for (Object* o = from; o; o = o->Parent())
    if (HasHandler<Handler>(o)) return o;
  return nullptr;
}

// Calls every handler of that kind on the target. A handler may add or
// destroy components, so they are looked up again one by one.
template <class Handler, class Call>
void Send(Object* target, Call&& call) {
  if (!target) return;
  // Ids are gathered without asking Listens; that is asked just before the call, so a component
  // disabled by an earlier handler is skipped.
  std::vector<TrackedId> ids;
  for (const auto& component : target->Components())
    if (dynamic_cast<Handler*>(component.get())) ids.push_back(component->Id());
  for (TrackedId id : ids) {
    auto* component = dynamic_cast<Component*>(Trackable::Lookup(id));
    auto* handler = dynamic_cast<Handler*>(component);
    if (handler && Listens(component)) call(*handler);
  }
}

// An empty clip rectangle lets no point through, not even one on its edge.
bool InClip(const Rect& clip, Vec2 point) { return clip.width > 0 && clip.height > 0 && clip.Contains(point); }

float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine) {
  // The input module must turn the queue into this frame's events first.
  engine_.Module<Input>();
  hook_ = engine_.AddFrameHook(FramePhase::Input, [this] { ProcessFrame(); });
}

EventSystem& EventSystem::Current() { return Engine::Current().Module<EventSystem>(); }

// Keeps overwriting the hit during the walk, so the last match in draw order wins. The clip is
// tested against the point itself, so an enlarged touch area does not reach outside it.
Object* EventSystem::Raycast(Vec2 screenPoint) const {
  Object* hit = nullptr;
  UI::VisitDrawOrder([&](const UI::Node& node) {
    if (!node.blocksRaycasts) return false;
    if (node.clipped && !InClip(node.clip, screenPoint)) return false;
    if (!node.rect) return true;
    for (const auto& component : node.object->Components()) {
      if (component.get() == node.rect) continue;
      auto* graphic = dynamic_cast<const Graphic*>(component.get());
      if (!graphic || !graphic->raycastTarget) continue;
      Rect area = node.screenRect;
      if (graphic->minTouchSize > 0) {
        // The minimum is in reference pixels, hence the scale. With a minimum of 45 at scale 2, a
        // 60 by 100 area needs 90: it grows 15 on each side to 90 by 100, and the height stays.
        const float least = graphic->minTouchSize * node.geometry.fit.scale;
        const float growX = std::max(0.0f, least - area.width) / 2, growY = std::max(0.0f, least - area.height) / 2;
        area = {area.x - growX, area.y - growY, area.width + 2 * growX, area.height + 2 * growY};
      }
      if (area.Contains(screenPoint)) {
        hit = node.object;  // later in draw order is on top
        break;
      }
    }
    return true;
  });
  return hit;
}

// Only queues the down and up; no handler runs inside this call. The result tells whether the
// target or a descendant is on top at its centre now, and the events stay queued even when it is
// false.
bool EventSystem::Tap(Object* target, int pointerId) {
  if (!target) return false;
  auto* rect = dynamic_cast<RectTransform*>(target->GetTransform());
  if (!rect) return false;
  const Vec2 centre = rect->ScreenRect().Center();
  Input::QueuePointerDown(centre, pointerId);
  Input::QueuePointerUp(centre, pointerId);
  for (Object* o = Raycast(centre); o; o = o->Parent())
    if (o == target) return true;
  return false;
}

Object* EventSystem::PressedObject(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : it->second.hit.Get();
}

bool EventSystem::IsDragging(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.dragging;
}

void EventSystem::ProcessFrame() {
  // The loop runs over its own copy, since handlers run inside it and may queue more input.
  const std::vector<PointerInput> events = Input::PointerEvents();
  for (const PointerInput& input : events) Handle(input);
}

void EventSystem::Handle(const PointerInput& input) {
  switch (input.phase) {
    case PointerPhase::Down:
      Down(input.pointerId, input.position);
      break;
    case PointerPhase::Move:
      Move(input.pointerId, input.position);
      break;
    case PointerPhase::Up:
      Up(input.pointerId, input.position);
      break;
  }
}

void EventSystem::Down(int id, Vec2 position) {
  // A second down without an up: the first press ends where it was.
  if (auto it = pointers_.find(id); it != pointers_.end()) Up(id, it->second.lastPosition);
  // Raycast only after the earlier press has ended, because its handlers may have changed the
  // scene.
  Object* hit = Raycast(position);
  Pointer& pointer = pointers_[id];
  pointer.hit = hit;
  pointer.upTarget = FindHandler<IPointerUpHandler>(hit);
  pointer.clickTarget = FindHandler<IPointerClickHandler>(hit);
  pointer.dragTarget = FindHandler<IDragHandler>(hit);
  pointer.pressPosition = position;
  pointer.lastPosition = position;
  const PointerEvent event{position, {}, position, id};
  Send<IPointerDownHandler>(FindHandler<IPointerDownHandler>(hit),
                            [&](IPointerDownHandler& h) { h.OnPointerDown(event); });
}

void EventSystem::Move(int id, Vec2 position) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;  // hovering: nothing listens
  Pointer& pointer = it->second;
  const PointerEvent event{position, position - pointer.lastPosition, pointer.pressPosition, id};
  // Updated before the threshold test, so each delta counts from the previous event even while no
  // drag has begun.
  pointer.lastPosition = position;
  Ref<Object> drag = pointer.dragTarget;
  if (!pointer.dragging) {
    // Without a drag target the press stays a possible click however far the pointer moves.
    if (!drag || Distance(position, pointer.pressPosition) < dragThreshold) return;
    pointer.dragging = true;
    pointer.clickTarget.Reset();
    // The press gives way to the drag: the pressed object is let go now.
    Ref<Object> up = pointer.upTarget;
    // When one object takes both the up and the drag, its up waits for the release.
    if (up.Get() != drag.Get()) {
      pointer.upTarget.Reset();
      Send<IPointerUpHandler>(up.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(event); });
    }
    Send<IBeginDragHandler>(drag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(event); });
    // The first drag step covers the movement below the threshold too.
    PointerEvent first = event;
    // With a threshold of 10, a press at x 100 and moves to 106 and 112 give a first OnDrag delta
    // of 12, while OnBeginDrag gets 6.
    first.delta = position - pointer.pressPosition;
    if (Object* target = drag.Get(); target && target->ActiveInHierarchy())
      Send<IDragHandler>(target, [&](IDragHandler& h) { h.OnDrag(first); });
    return;
  }
  if (Object* target = drag.Get(); target && target->ActiveInHierarchy())
    Send<IDragHandler>(target, [&](IDragHandler& h) { h.OnDrag(event); });
}

void EventSystem::Up(int id, Vec2 position) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  // A release somewhere else moved there first.
  if (!(position == it->second.lastPosition)) {
    // This move may itself start the drag, so a release far from the press ends as a drag and not
    // a click. Handlers may have run, so the entry is looked up again.
    Move(id, position);
    it = pointers_.find(id);
    if (it == pointers_.end()) return;
  }
  // The entry is copied and erased before the handlers run; they already see this pointer as
  // neither pressed nor dragging.
  const Pointer pointer = it->second;
  pointers_.erase(it);
  // Found before OnPointerUp can change the scene. Comparing handlers, not hit objects, lets a
  // press on one child of a button and a release on another still click.
  Object* over = pointer.clickTarget ? FindHandler<IPointerClickHandler>(Raycast(position)) : nullptr;
  const PointerEvent event{position, {}, pointer.pressPosition, id};
  Send<IPointerUpHandler>(pointer.upTarget.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(event); });
  if (!pointer.dragging && over && over == pointer.clickTarget.Get())
    Send<IPointerClickHandler>(over, [&](IPointerClickHandler& h) { h.OnPointerClick(event); });
  if (pointer.dragging)
    Send<IEndDragHandler>(pointer.dragTarget.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(event); });
}

}  // namespace engine
