/*
 * Buffers input between frames and serves it to whoever polls during one. The Queue functions
 * append to queues and request a frame; BeginFrame, run by the input-phase hook, moves the queues
 * into the frame's own lists, which stay until the next BeginFrame apart from keys taken out.
 * Keyboard queries also depend on a stack of holders: while it isn't empty, only the newest holder
 * can read keys. Pointer queries ignore the holders.
 */
#include "engine/ui/Input.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"

namespace engine {

Input::Input(Engine& engine) : engine_(engine) {
  hook_ = engine_.AddFrameHook(FramePhase::Input, [this] { BeginFrame(); });
}

Input& Input::Current() { return Engine::Current().Module<Input>(); }

void Input::QueuePointerDown(Vec2 screenPosition, int pointerId) {
  Current().queuedPointers_.push_back({PointerPhase::Down, screenPosition, pointerId});
  Current().engine_.RequestFrame();
}

void Input::QueuePointerMove(Vec2 screenPosition, int pointerId) {
  Current().queuedPointers_.push_back({PointerPhase::Move, screenPosition, pointerId});
  Current().engine_.RequestFrame();
}

void Input::QueuePointerUp(Vec2 screenPosition, int pointerId) {
  Current().queuedPointers_.push_back({PointerPhase::Up, screenPosition, pointerId});
  Current().engine_.RequestFrame();
}

// Queued input is for the next frame, which must then run.
void Input::QueueKeyDown(std::string key) {
  Current().queuedKeys_.push_back(std::move(key));
  Current().engine_.RequestFrame();
}

void Input::QueueTextInput(std::string text) {
  Current().queuedText_ += text;
  Current().engine_.RequestFrame();
}

void Input::QueueQuit() {
  Current().quitQueued_ = true;
  Current().engine_.RequestFrame();
}

void Input::BeginFrame() {
  // Releases come first, so a keyboard let go during the last frame is open again for the input
  // delivered now.
  for (const void* holder : releasing_)
    holders_.erase(std::remove(holders_.begin(), holders_.end(), holder), holders_.end());
  releasing_.clear();
  framePointers_ = std::move(queuedPointers_);
  // A moved-from container has an unspecified value; clearing it makes sure that no event is
  // delivered twice.
  queuedPointers_.clear();
  frameKeys_ = std::move(queuedKeys_);
  queuedKeys_.clear();
  frameText_ = std::move(queuedText_);
  queuedText_.clear();
  for (const PointerInput& event : framePointers_) {
    auto it =
        std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == event.pointerId; });
    // A new pointer id starts as not held. Entries stay after the up, so the last position can
    // still be read.
    if (it == pointers_.end()) it = pointers_.insert(pointers_.end(), Pointer{event.pointerId, {}, false});
    it->position = event.position;
    // A down and an up in the same batch leave the pointer not held; such a short press shows only
    // in the event list.
    if (event.phase == PointerPhase::Down) it->held = true;
    if (event.phase == PointerPhase::Up) it->held = false;
  }
  // Asks for one more frame, whose BeginFrame replaces this input; without it the same events
  // would stay readable until something else caused a frame.
  if (!framePointers_.empty() || !frameKeys_.empty() || !frameText_.empty()) engine_.RequestFrame();
  if (std::exchange(quitQueued_, false)) engine_.Quit();  // inside the frame: happens when it ends
}

bool Input::GetKeyDown(std::string_view key) {
  const Input& input = Current();
  if (input.Held()) return false;
  return std::find(input.frameKeys_.begin(), input.frameKeys_.end(), key) != input.frameKeys_.end();
}

bool Input::AnyKeyDown() {
  const Input& input = Current();
  return !input.Held() && !input.frameKeys_.empty();
}

const std::string& Input::TextTyped() {
  static const std::string none;
  const Input& input = Current();
  return input.Held() ? none : input.frameText_;
}

bool Input::TakeKey(std::string_view key) {
  auto it = std::find(frameKeys_.begin(), frameKeys_.end(), key);
  if (it == frameKeys_.end()) return false;
  frameKeys_.erase(it);
  return true;
}

bool Input::UseKeyDown(std::string_view key) {
  Input& input = Current();
  return !input.Held() && input.TakeKey(key);
}

void Input::HoldKeyboard(const void* holder) {
  Input& input = Current();
  auto& releasing = input.releasing_;
  // Holding again cancels a release still waiting, which would otherwise drop the holder at the
  // next BeginFrame.
  releasing.erase(std::remove(releasing.begin(), releasing.end(), holder), releasing.end());
  auto& holders = input.holders_;
  // Removing the old entry first keeps one entry per holder and moves a repeated one to the top.
  holders.erase(std::remove(holders.begin(), holders.end(), holder), holders.end());
  holders.push_back(holder);
}

void Input::ReleaseKeyboard(const void* holder) {
  // The rest of this frame's input still belongs to the holder: a dialog
  // closed by a key must not pass the frame's typed text to the game.
  Input& input = Current();
  if (std::find(input.holders_.begin(), input.holders_.end(), holder) != input.holders_.end())
    input.releasing_.push_back(holder);
}

bool Input::UseKeyDownAs(const void* holder, std::string_view key) {
  Input& input = Current();
  // The order of the tests matters: back() on an empty vector is undefined, and TakeKey erases the
  // key, so it must run only once the caller is known to be the newest holder.
  return input.Held() && input.holders_.back() == holder && input.TakeKey(key);
}

const std::vector<PointerInput>& Input::PointerEvents() { return Current().framePointers_; }

bool Input::GetPointerDown() {
  const auto& events = Current().framePointers_;
  return std::any_of(events.begin(), events.end(), [](const PointerInput& e) { return e.phase == PointerPhase::Down; });
}

Vec2 Input::PointerPosition(int pointerId) {
  for (const Pointer& p : Current().pointers_)
    if (p.id == pointerId) return p.position;
  return {};
}

bool Input::PointerHeld(int pointerId) {
  for (const Pointer& p : Current().pointers_)
    if (p.id == pointerId) return p.held;
  return false;
}

}  // namespace engine
