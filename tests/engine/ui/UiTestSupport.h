// Shared pieces of the UI tests: quick builders for boxes placed in canvas
// pixels, screen positions of canvas points, and a handler that notes the
// pointer events it gets.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

namespace uitest {

inline engine::RectTransform* RectOf(engine::Object* object) {
  return static_cast<engine::RectTransform*>(object->GetTransform());
}

// A UI element of `size` centred at `centre` (canvas pixels from the
// parent's centre), with an Image when `image` is set.
inline engine::Object* Box(const std::string& name, engine::Object* parent, engine::Vec2 centre, engine::Vec2 size,
                           bool image = true) {
  engine::Object* object = engine::UI::CreateElement(name, parent);
  RectOf(object)->Place({0.5f, 0.5f}, centre, size);
  if (image) object->AddComponent<engine::Image>();
  return object;
}

// Screen position of a canvas point on the current screen.
inline engine::Vec2 OnScreen(engine::Object* inCanvas, engine::Vec2 canvasPoint) {
  return RectOf(inCanvas)->Fit().ToScreen(canvasPoint);
}

// Writes every pointer event it gets as "<label>.<event>".
class PointerRecorder : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerClickHandler {
 public:
  PointerRecorder(std::vector<std::string>* journal, std::string label) : journal_(journal), label_(std::move(label)) {}
  void OnPointerDown(const engine::PointerEvent&) override { journal_->push_back(label_ + ".down"); }
  void OnPointerUp(const engine::PointerEvent&) override { journal_->push_back(label_ + ".up"); }
  void OnPointerClick(const engine::PointerEvent&) override { journal_->push_back(label_ + ".click"); }

 private:
  std::vector<std::string>* journal_;
  std::string label_;
};

}  // namespace uitest
