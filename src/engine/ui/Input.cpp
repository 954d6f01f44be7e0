#include "engine/ui/Input.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"

namespace engine {

Input::Input(Engine& engine) : engine_(engine) {
  engine_.AddFrameHook(FramePhase::Input, [this] { BeginFrame(); });
}

Input& Input::Current() { return Engine::Current().Module<Input>(); }

void Input::QueuePointerDown(Vec2 screenPosition, int pointerId) {
  Current().queuedPointers_.push_back({PointerPhase::Down, screenPosition, pointerId});
}

void Input::QueuePointerMove(Vec2 screenPosition, int pointerId) {
  Current().queuedPointers_.push_back({PointerPhase::Move, screenPosition, pointerId});
}

void Input::QueuePointerUp(Vec2 screenPosition, int pointerId) {
  Current().queuedPointers_.push_back({PointerPhase::Up, screenPosition, pointerId});
}

void Input::QueueKeyDown(std::string key) { Current().queuedKeys_.push_back(std::move(key)); }

void Input::QueueTextInput(std::string text) { Current().queuedText_ += text; }

void Input::QueueQuit() { Current().quitQueued_ = true; }

void Input::BeginFrame() {
  framePointers_ = std::move(queuedPointers_);
  queuedPointers_.clear();
  frameKeys_ = std::move(queuedKeys_);
  queuedKeys_.clear();
  frameText_ = std::move(queuedText_);
  queuedText_.clear();
  for (const PointerInput& event : framePointers_) {
    auto it =
        std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == event.pointerId; });
    if (it == pointers_.end()) it = pointers_.insert(pointers_.end(), Pointer{event.pointerId, {}, false});
    it->position = event.position;
    if (event.phase == PointerPhase::Down) it->held = true;
    if (event.phase == PointerPhase::Up) it->held = false;
  }
  if (std::exchange(quitQueued_, false)) engine_.Quit();  // inside the frame: happens when it ends
}

bool Input::GetKeyDown(std::string_view key) {
  const auto& keys = Current().frameKeys_;
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool Input::AnyKeyDown() { return !Current().frameKeys_.empty(); }

const std::string& Input::TextTyped() { return Current().frameText_; }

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
