// Raw input as the backend collects it, and what the game polls during a
// frame. The backend (and tests and the automation driver) queue pointer,
// key and text events; at the start of the next frame's input phase they
// become that frame's input: GetKeyDown("Escape") holds for that one frame,
// TextTyped() is the text typed in it, and the event system turns the
// pointer events into UI events. One instance per engine.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FrameHook.h"
#include "engine/core/Math.h"

namespace engine {

class Engine;

enum class PointerPhase { Down, Move, Up };

struct PointerInput {
  PointerPhase phase = PointerPhase::Down;
  Vec2 position;  // screen pixels, origin top-left, y down
  int pointerId = 0;
};

class Input {
 public:
  explicit Input(Engine& engine);
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // The current engine's input.
  static Input& Current();

  // Queued for the next frame.
  static void QueuePointerDown(Vec2 screenPosition, int pointerId = 0);
  static void QueuePointerMove(Vec2 screenPosition, int pointerId = 0);
  static void QueuePointerUp(Vec2 screenPosition, int pointerId = 0);
  // Named keys: "Escape" (the back key), "Backspace", "Return"...
  static void QueueKeyDown(std::string key);
  // Typed text, UTF-8 (letters arrive this way, not as keys).
  static void QueueTextInput(std::string text);
  // The window was closed: the application quits at the end of the next frame.
  static void QueueQuit();

  // This frame. While something holds the keyboard (below) these see no keys
  // and no text; a key taken with UseKeyDown is gone for the rest of the frame.
  static bool GetKeyDown(std::string_view key);
  static bool AnyKeyDown();
  static const std::string& TextTyped();
  // GetKeyDown that also takes the key, so one press is handled once: the
  // first handler in the frame's update order wins.
  static bool UseKeyDown(std::string_view key);

  // Something drawn over everything (a dialog, a full-screen advertisement)
  // holds the keyboard while it is up: the game sees no keys, the holder
  // reads them with UseKeyDownAs. Holders stack; the newest reads. A release
  // takes effect when the next frame begins.
  static void HoldKeyboard(const void* holder);
  static void ReleaseKeyboard(const void* holder);
  static bool UseKeyDownAs(const void* holder, std::string_view key);
  static const std::vector<PointerInput>& PointerEvents();
  // A pointer went down somewhere this frame.
  static bool GetPointerDown();
  // Where a pointer was last seen, and whether it is held.
  static Vec2 PointerPosition(int pointerId = 0);
  static bool PointerHeld(int pointerId = 0);

 private:
  void BeginFrame();
  bool Held() const { return !holders_.empty(); }
  bool TakeKey(std::string_view key);

  Engine& engine_;
  FrameHook hook_;
  std::vector<PointerInput> queuedPointers_;
  std::vector<std::string> queuedKeys_;
  std::string queuedText_;
  bool quitQueued_ = false;

  std::vector<PointerInput> framePointers_;
  std::vector<std::string> frameKeys_;  // minus the ones used
  std::string frameText_;
  std::vector<const void*> holders_;
  std::vector<const void*> releasing_;  // let go at the start of the next frame
  struct Pointer {
    int id;
    Vec2 position;
    bool held;
  };
  std::vector<Pointer> pointers_;
};

}  // namespace engine
