#include "engine/ui/UI.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Registry.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

void CollectCanvases(Object* object, std::vector<Canvas*>& found) {
  if (!object->ActiveSelf() || object->IsDestroying()) return;
  if (auto* canvas = object->GetComponent<Canvas>()) {
    found.push_back(canvas);
    return;  // canvases further down are parts of this one
  }
  for (size_t i = 0; i < object->ChildCount(); ++i) CollectCanvases(object->Child(i), found);
}

// Edges count: an empty rectangle on the viewport's border still belongs to it.
bool Touches(const Rect& a, const Rect& b) {
  return a.x <= b.XMax() && b.x <= a.XMax() && a.y <= b.YMax() && b.y <= a.YMax();
}

// What the rare components on one object do to the walk.
struct Extras {
  // The defaults are neutral: an object listed only for a pressed button or a scroll view leaves
  // the inherited alpha and flags as they are.
  float alpha = 1;
  bool blocksRaycasts = true;
  bool interactable = true;
  bool pressed = false;
  std::vector<const ScrollView*> scrolls;
};

// Children of one parent from which the walk searches for those in sight.
constexpr size_t kSearchFrom = 64;
// The most children a probe steps over to find one that is laid out.
constexpr size_t kProbeSteps = 16;

struct Walk {
  const std::function<bool(const UI::Node&)>& visit;
  std::unordered_map<const Object*, Extras> extras;
  std::vector<const Object*> pendingViewports;  // viewports below a scroll view, not reached yet

  explicit Walk(const std::function<bool(const UI::Node&)>& visitor) : visit(visitor) {
    Registry<CanvasGroup>::ForEach([&](const CanvasGroup& group) {
      if (!group.Owner()) return;
      Extras& e = extras[group.Owner()];
      e.alpha *= group.alpha;
      e.blocksRaycasts = e.blocksRaycasts && group.blocksRaycasts;
      e.interactable = e.interactable && group.interactable;
    });
    Button::ForEachPressed([&](const Button& button) {
      if (button.Owner()) extras[button.Owner()].pressed = true;
    });
    Registry<ScrollView>::ForEach([&](const ScrollView& scroll) {
      if (scroll.Owner()) extras[scroll.Owner()].scrolls.push_back(&scroll);
    });
  }

  // Narrows [begin, end) to the children of a clipped `object` that may lie
  // in sight, when its layout stacks them downward: a binary search over
  // their screen rectangles, with a viewport's height to spare above and
  // below for a child nudged off its place. Everything else is left as it
  // is (visited, and skipped one by one if out of sight).
  void InSight(const Object* object, const UI::Node& node, size_t& begin, size_t& end) const {
    const auto* group = object->GetComponent<LayoutGroup>();
    if (!group || !group->StacksDownward()) return;
    for (const Object* viewport : pendingViewports)
      if (viewport->Parent() == object) return;  // a child clips further: visit them all
    // The screen rectangle of the first laid-out child at or after i.
    auto probe = [&](size_t i, Rect& out) {
      for (size_t step = 0; i < end && step < kProbeSteps; ++i, ++step) {
        const Object* child = object->Child(i);
        if (!child->ActiveSelf() || child->IsDestroying()) continue;
        const auto* rect = dynamic_cast<const RectTransform*>(child->GetTransform());
        if (!rect) continue;
        out = rect->ResolveIn(node.geometry).ScreenRect();
        return 1;
      }
      return i >= end ? 0 : -1;  // -1: too far to a laid-out child
    };
    const float margin = node.clip.height;
    const float top = node.clip.y - margin, bottom = node.clip.YMax() + margin;
    // The first child whose bottom reaches the top of sight...
    size_t low = 0, high = end;
    while (low < high) {
      const size_t mid = low + (high - low) / 2;
      Rect r;
      const int found = probe(mid, r);
      if (found < 0) return;
      if (found > 0 && r.YMax() < top)
        low = mid + 1;
      else
        high = mid;
    }
    const size_t first = low;
    // ...and the first one past its bottom.
    high = end;
    while (low < high) {
      const size_t mid = low + (high - low) / 2;
      Rect r;
      const int found = probe(mid, r);
      if (found < 0) return;
      if (found > 0 && r.y <= bottom)
        low = mid + 1;
      else
        high = mid;
    }
    begin = first;
    end = low;
  }

  // `node` arrives as the parent's.
  void Visit(Object* object, UI::Node node) {
    if (!object->ActiveSelf() || object->IsDestroying()) return;
    const bool parentHasRect = node.rect != nullptr;
    node.object = object;
    node.rect = dynamic_cast<RectTransform*>(object->GetTransform());
    if (node.rect) {
      node.geometry = parentHasRect ? node.rect->ResolveIn(node.geometry) : node.rect->Resolve();
      node.screenRect = node.geometry.ScreenRect();
    }
    const size_t pendingBefore = pendingViewports.size();
    auto clip = [&](Rect r) {
      node.clip = node.clipped ? UI::Intersect(node.clip, r) : r;
      node.clipped = true;
    };
    if (node.rect && std::find(pendingViewports.begin(), pendingViewports.end(), object) != pendingViewports.end())
      clip(node.screenRect);
    // Scrolled out of sight: nothing of it, nor of what it holds, shows or
    // takes a tap, so a long list costs what its viewport shows.
    if (node.clipped && node.rect && !Touches(node.screenRect, node.clip)) return;
    if (auto it = extras.find(object); it != extras.end()) {
      const Extras& e = it->second;
      node.groupAlpha *= e.alpha;
      node.blocksRaycasts = node.blocksRaycasts && e.blocksRaycasts;
      node.interactable = node.interactable && e.interactable;
      node.pressed = node.pressed || e.pressed;
      for (const ScrollView* scroll : e.scrolls) {
        const RectTransform* viewport = scroll->Viewport();
        if (viewport && viewport->Owner() == object)
          clip(node.screenRect);
        else if (viewport)
          pendingViewports.push_back(viewport->Owner());
      }
    }
    if (visit(node)) {
      size_t begin = 0, end = object->ChildCount();
      if (node.clipped && node.rect && end >= kSearchFrom) InSight(object, node, begin, end);
      for (size_t i = begin; i < end; ++i) Visit(object->Child(i), node);
    }
    // This object's scroll views clip nothing outside it.
    pendingViewports.resize(pendingBefore);
  }
};

}  // namespace

Object* UI::CreateElement(std::string name, Object* parent) {
  Object* object = Object::Create(std::move(name), parent);
  object->ReplaceTransform<RectTransform>();
  return object;
}

Text* UI::CreateText(std::string name, Object* parent, std::string text, int size, FontWeight weight, Color color) {
  auto* label = CreateElement(std::move(name), parent)->AddComponent<Text>();
  label->text = std::move(text);
  label->fontSize = size;
  label->weight = weight;
  label->color = color;
  return label;
}

Image* UI::CreateImage(std::string name, Object* parent, Color color, float cornerRadius) {
  auto* image = CreateElement(std::move(name), parent)->AddComponent<Image>();
  image->color = color;
  image->cornerRadius = cornerRadius;
  return image;
}

Image* UI::CreatePicture(std::string name, Object* parent, std::string sprite, Vec2 size) {
  Object* object = CreateElement(std::move(name), parent);
  RectOf(object)->SetSize(size);
  auto* image = object->AddComponent<Image>();
  image->sprite = std::move(sprite);
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

RectTransform* UI::RectOf(Object* object) {
  return object ? dynamic_cast<RectTransform*>(object->GetTransform()) : nullptr;
}

Object* UI::CreateCanvas(std::string name, int sortingOrder) {
  // Needs a running engine, unlike Canvases, which returns an empty list without one.
  Engine& engine = Engine::Current();
  engine.Module<EventSystem>();
  engine.Module<LayoutSystem>();
  Object* object = CreateElement(std::move(name));
  object->AddComponent<Canvas>()->sortingOrder = sortingOrder;
  object->AddComponent<CanvasScaler>();
  return object;
}

ScrollView* UI::CreateScrollView(std::string name, Object* parent) {
  Object* root = CreateElement(std::move(name), parent);
  // The cast needs no check because CreateElement has just put a RectTransform there.
  static_cast<RectTransform*>(root->GetTransform())->Stretch();
  Object* viewport = CreateElement("Viewport", root);
  auto* viewportRect = static_cast<RectTransform*>(viewport->GetTransform());
  viewportRect->Stretch();
  viewport->AddComponent<Image>()->color = {1, 1, 1, 0};
  Object* content = CreateElement("Content", viewport);
  auto* contentRect = static_cast<RectTransform*>(content->GetTransform());
  // Both anchors on the top edge and a pivot at the top make the content as wide as the viewport
  // and let added height extend downwards. The height starts at 0 and is filled in when the scroll
  // view fits its content.
  contentRect->anchorMin = {0, 1};
  contentRect->anchorMax = {1, 1};
  contentRect->pivot = {0.5f, 1};
  contentRect->anchoredPosition = {};
  contentRect->sizeDelta = {0, 0};
  auto* scroll = root->AddComponent<ScrollView>();
  scroll->viewport = viewportRect;
  scroll->content = contentRect;
  scroll->fitContentHeight = true;
  return scroll;
}

std::vector<Canvas*> UI::Canvases() {
  std::vector<Canvas*> found;
  if (!Engine::HasCurrent()) return found;
  Engine& engine = Engine::Current();
  // At equal sortingOrder the active scene's canvases come before the persistent scene's, so the
  // latter are drawn on top; the stable sort below keeps that order.
  for (Scene* scene : {&engine.ActiveScene(), &engine.PersistentScene()})
    for (Object* root : scene->RootObjects()) CollectCanvases(root, found);
  std::stable_sort(found.begin(), found.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return found;
}

void UI::VisitDrawOrder(const std::function<bool(const Node&)>& visit) {
  const std::vector<Canvas*> canvases = Canvases();
  if (canvases.empty()) return;
  Walk walk(visit);
  for (Canvas* canvas : canvases) {
    // A fresh node for each canvas keeps clip, alpha and flags from leaking from one canvas into
    // the next.
    Node node;
    node.canvas = canvas;
    walk.Visit(canvas->Owner(), node);
  }
}

// Rectangles that don't meet give a zero size, not a negative one: x from 0 to 10 and from 20 to
// 30 gives x 20 and width 0.
Rect UI::Intersect(Rect a, Rect b) {
  const float x0 = std::max(a.x, b.x);
  const float y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.XMax(), b.XMax());
  const float y1 = std::min(a.YMax(), b.YMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace engine
