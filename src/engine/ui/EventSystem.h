// Turns the frame's raw pointer input into UI events (an engine module that
// runs in the input phase). A pointer hits the topmost raycast-target
// Graphic under it: the last one drawn, among active objects, not under a
// CanvasGroup that lets pointers through, inside the viewports of the
// scroll views around it. Each event goes to the first object from the hit
// one up its parents with a handler of that kind (see EventHandlers.h).
// A press becomes a drag after dragThreshold pixels of movement, if
// something there handles drags; the pressed object then gets its up at
// once and no click. Otherwise the up goes to the pressed object wherever
// the pointer is released, and a click follows when that is over it.
#pragma once

#include <map>

#include "engine/core/FrameHook.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Engine;
class Object;
struct PointerInput;

class EventSystem {
 public:
  explicit EventSystem(Engine& engine);
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  static EventSystem& Current();

  float dragThreshold = 10;  // screen pixels

  // The object a pointer at this screen point would hit, or null.
  Object* Raycast(Vec2 screenPoint) const;
  // Queues a press and a release at the centre of the target's screen
  // rectangle; they are handled in the next frame like any other pointer.
  // True when that point hits the target or something inside it.
  bool Tap(Object* target, int pointerId = 0);

  // The object a held pointer went down on (null when not held).
  Object* PressedObject(int pointerId = 0) const;
  bool IsDragging(int pointerId = 0) const;

 private:
  struct Pointer {
    Ref<Object> hit;  // what the down hit
    Ref<Object> upTarget;
    Ref<Object> clickTarget;
    Ref<Object> dragTarget;
    Vec2 pressPosition;
    Vec2 lastPosition;
    bool dragging = false;
  };

  void ProcessFrame();
  void Handle(const PointerInput& input);
  void Down(int id, Vec2 position);
  void Move(int id, Vec2 position);
  void Up(int id, Vec2 position);

  Engine& engine_;
  FrameHook hook_;
  std::map<int, Pointer> pointers_;
};

}  // namespace engine
