// Opens and closes a popup or panel with a short fade and scale, so nothing
// appears or vanishes at once. Switching the object on opens it: in that
// frame it is painted fully transparent (what is on it may only be filled
// when its behaviours start, next frame), then it fades in while growing to
// full size. Close() fades it out and shrinks it, and switches it off (or
// destroys it) when the fade ends; meanwhile its buttons ignore presses and
// IsOpen() already reads false, so whoever asks "is it up?" gets the answer
// of the moment the close was asked for.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class CanvasGroup;
class Object;

class PopupTransition : public Behaviour {
 public:
  double duration = 0.2;  // seconds, each way
  float closedScale = 0.9f;
  // What grows and shrinks (a card on a dimmed backdrop); the object itself when unset.
  Ref<Object> content;
  // Closing ends by destroying the object rather than switching it off.
  bool destroyWhenClosed = false;

  // Switches `popup` on; one still closing turns round and opens again.
  static void Open(Object* popup);
  // Closes `popup` with its transition, or at once when it has none or is
  // not showing. Asking again while it closes does nothing.
  static void Close(Object* popup);
  // Active and not closing.
  static bool IsOpen(const Object* popup);

  bool Closing() const { return closing_; }
  // 0 closed, 1 fully shown.
  float Shown() const { return shown_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void BeginOpen();
  void BeginClose();
  void Apply(float shown);
  CanvasGroup* Group();

  Ref<Object> scaled_;
  float shown_ = 1;
  bool closing_ = false;
};

}  // namespace engine
